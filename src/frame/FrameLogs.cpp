// The main window's report log and IP log: the pane and the files.
#include "frame/MyFrame.h"

#include "app/Norvex.h"
#include "core/config/Preferences.h"
#include "core/send/ReportLog.h"

#include <wx/msgdlg.h>
#include <wx/textctrl.h>

namespace
{
// Appends to a log file; a failure is shown (when bTell) with the file, the
// system's reason and what the user can do. False when the text is not in
// the file.
bool AppendOrTell(const wxString& wsPath, const wxString& wsText, const wxString& wsCannotOpen,
                  const wxString& wsCannotWrite, bool bTell = true)
{
    wxString wsReason;
    const LogWrite result = AppendToLogFile(wsPath, wsText, &wsReason);
    if (result == LogWrite::Written)
        return true;
    if (!bTell)
        return false;
    wxMessageBox((result == LogWrite::NotOpened ? wsCannotOpen : wsCannotWrite) + wsPath + "\n" + wsReason +
                     _("\nPlease select a valid file name via the\n") + _("'Options -> Vardel' menu"),
                 _("Notice"), wxOK | wxICON_EXCLAMATION);
    return false;
}
} // namespace

void MyFrame::WriteLog(int iFlags, const wxString& wsText)
{
    if ((iFlags & LOG_TO_PANE) && m_prefs.Get(Pref::DisplaySmtpMessages))
        m_textReportLog->AppendText(wsText + "\n");

    if (!(iFlags & LOG_TO_FILE) || !m_prefs.Get(Pref::LogWanted))
        return;
    const wxString wsPath = LogFilePath(m_prefs.Get(Pref::LogName));
    if (wsPath.empty())
        return;

    m_wsReportLogPath = wsPath;
    // One box until a write works again: a send writes the log many times.
    m_bReportLogStatus = AppendOrTell(wsPath, wsText, _("Can't find log file: "), _("Can't write log file: "),
                                      !m_bReportLogFailing);
    m_bReportLogFailing = !m_bReportLogStatus;
}

void MyFrame::WriteIpLog(const wxString& wsRecord)
{
    if (!m_prefs.Get(Pref::IpLogWanted))
        return;
    const wxString wsPath = LogFilePath(m_prefs.Get(Pref::IpLogName));
    if (wsPath.empty())
        return;
    AppendOrTell(wsPath, wsRecord + "\r\n", _("Can't find IP log file: "), _("Can't write IP log file: "));
}

void MyFrame::SayInPane(const wxString& wsLine)
{
    // Shown whether or not the pane shows the session, and kept in the report log.
    m_textReportLog->AppendText(wsLine + "\n");
    WriteLog(LOG_TO_FILE, wsLine + "\r\n");
}
