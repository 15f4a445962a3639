/*
 * Takes and gives back report numbers, holding the settings lock over both the read and the write
 * so that two copies of the program cannot take the same number.
 */
#include "core/road/RecordReport.h"

#include "core/config/SettingsFile.h"
#include "core/config/SettingsLock.h"
#include "core/send/ReportNumber.h"
#include "core/send/SenderConfig.h"

#include <wx/intl.h>

NumberTake TakeReportNumber(SettingsFile& settings, const wxString& wsSender, wxString& wsTaken, wxString& wsNext,
                            wxString& wsError)
{
    const SettingsLock lock(settings.Path());
    if (!lock.Held())
    {
        wsError = lock.Error();
        return NumberTake::Locked;
    }
    wsTaken = settings.CurrentReportNmbr(wsSender);
    // A number that cannot advance counts as taken without any write.
    if (!AdvanceReportNumber(wsTaken, wsNext) || WriteSenderReportNmbr(settings, wsSender, wsNext))
        return NumberTake::Taken;
    wsError = wxString::Format(_("The next report number %s could not be saved in the settings file %s"), wsNext,
                               settings.Path());
    return NumberTake::NotSaved;
}

void ReturnReportNumber(SettingsFile& settings, const wxString& wsSender, const wxString& wsTaken)
{
    const SettingsLock lock(settings.Path());
    wxString wsNext;
    // With A41 taken, the counter goes back only while it still reads A42; at A43 another report
    // has used A42, and going back would give it out twice.
    if (lock.Held() && AdvanceReportNumber(wsTaken, wsNext) && settings.CurrentReportNmbr(wsSender) == wsNext)
        WriteSenderReportNmbr(settings, wsSender, wsTaken);
}
