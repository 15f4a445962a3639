// The main window's report log and IP log: the pane and the files.
#include "frame/MyFrame.h"

#include "app/Norvex.h"
#include "core/config/Preferences.h"
#include "core/send/ReportLog.h"

#include <wx/msgdlg.h>
#include <wx/textctrl.h>

namespace
{
void ShowCannotOpen(const wxString& wsWhat, const wxString& wsPath)
{
    wxMessageBox(wsWhat + wsPath + _("\nPlease select a valid file name via the\n") + _("'Options -> Vardel' menu"),
                 _("Notice"), wxOK | wxICON_EXCLAMATION);
}
} // namespace

void MyFrame::WriteLog(int iFlags, const wxString& wsText)
{
    if ((iFlags & LOG_TO_PANE) && PrefBool(IE_DISPLAY_SMTP_MESSAGES))
        m_textReportLog->AppendText(wsText + "\n");

    if (!(iFlags & LOG_TO_FILE) || !PrefBool(IE_LOG_WANTED))
        return;
    const wxString wsPath = LogFilePath(PrefText(IE_LOG_NAME));
    if (wsPath.empty())
        return;

    m_wsReportLogPath = wsPath;
    m_bReportLogStatus = AppendToLogFile(wsPath, wsText);
    if (!m_bReportLogStatus)
        ShowCannotOpen(_("Can't find log file: "), wsPath);
}

void MyFrame::WriteIpLog(const wxString& wsRecord)
{
    if (!PrefBool(IE_IPLOG_WANTED))
        return;
    const wxString wsPath = LogFilePath(PrefText(IE_IPLOG_NAME));
    if (wsPath.empty())
        return;
    if (!AppendToLogFile(wsPath, wsRecord + "\r\n"))
        ShowCannotOpen(_("Can't find IP log file: "), wsPath);
}
