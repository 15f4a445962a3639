// The question before a relay is reported again to a desk that had its
// report a few days ago.
#include "core/config/Preferences.h"
#include "core/road/ReportAgain.h"
#include "frame/MyFrame.h"

#include <wx/msgdlg.h>

#include <ctime>

MyFrame::Again MyFrame::AskReportAgain(const wxString& wsRelay, const wxArrayString& contacts, bool bInQueue)
{
    std::vector<std::string> addresses;
    for (const wxString& wsContact : contacts)
        addresses.push_back(wsContact.utf8_string());
    const std::optional<EarlierReport> earlier = RecentReportTo(
        m_history, wsRelay.utf8_string(), addresses, m_prefs.Get(Pref::RepeatRelayDays), std::time(nullptr));
    if (!earlier)
        return Again::Send;
    wxString wsText = wxString::Format(_("%s was reported to %s on %s.\nReport it to them again?"), wsRelay,
                                       wxString::FromUTF8(earlier->contact),
                                       wxDateTime(static_cast<time_t>(earlier->iTime)).Format("%Y-%m-%d %H:%M"));
    if (bInQueue)
        wsText += _("\n\nNo skips this relay's messages to them in this run; Cancel stops sending the queue.");
    switch (wxMessageBox(wsText, _("Report again?"), (bInQueue ? wxYES_NO | wxCANCEL : wxYES_NO) | wxICON_QUESTION,
                         this))
    {
    case wxYES:
        return Again::Send;
    case wxNO:
        return Again::Skip;
    default:
        return Again::StopAll;
    }
}
