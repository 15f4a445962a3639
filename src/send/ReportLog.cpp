/*
 * Appends report and IP log text to files in the data directory, and report text to the window's
 * log pane as well. WriteLog and WriteIpLog first check the preferences, then get a path from
 * LogFilePath, where an empty path means no log is named. Each write opens the file anew and
 * closes it again, so no handle is kept between writes. A file that can't be opened is reported to
 * the user by the writers, not by the helpers.
 */
#include "send/ReportLog.h"

#include "app/Norvex.h"
#include "config/Preferences.h"
#include "frame/MyFrame.h"

#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

wxString LogFilePath(const wxString& wsName)
{
    if (wsName.empty())
        return wxString();
    return (g_pApp ? g_pApp->wsDataDir : wxString()) + wxFILE_SEP_PATH + wsName;
}

bool AppendToLogFile(const wxString& wsPath, const wxString& wsText)
{
    wxLogNull quiet; // the caller tells the user
    wxFile file;
    if (!file.Open(wsPath, wxFile::write_append))
        return false;
    // Converted first so that the length is in bytes: "é" is one character but two bytes in the
    // file.
    const wxScopedCharBuffer utf8 = wsText.utf8_str();
    file.Write(utf8.data(), utf8.length());
    return true;
}

// A missing file is not created, and one that can't be opened for reading is left as it is.
// Otherwise creating it with overwrite cuts it to zero bytes.
void EmptyLogFile(const wxString& wsPath)
{
    wxLogNull quiet;
    if (!wxFileName::FileExists(wsPath))
        return;
    wxFile file;
    if (file.Open(wsPath, wxFile::read))
    {
        file.Close();
        file.Create(wsPath, true, wxS_DEFAULT);
    }
}

wxFileOffset LogFileSize(const wxString& wsName)
{
    const wxString wsPath = LogFilePath(wsName);
    // -1 keeps "no such log" apart from an existing log of 0 bytes.
    if (wsPath.empty() || !wxFileName::FileExists(wsPath))
        return -1;
    return wxFileName::GetSize(wsPath).GetValue();
}

namespace
{
void ShowCannotOpen(const wxString& wsWhat, const wxString& wsPath)
{
    wxMessageBox(wsWhat + wsPath + _("\nPlease select a valid file name via the\n") + _("'Options -> Vardel' menu"),
                 _("Notice"), wxOK | wxICON_EXCLAMATION);
}
} // namespace

// Pane and file are decided separately, each by its flag and its preference. The pane gets a line
// break added; the file gets the text exactly as passed.
void MyFrame::WriteLog(int iFlags, const wxString& wsText)
{
    const IniPrefEntry* d = g_iniPrefs.data;
    if ((iFlags & LOG_TO_PANE) && d[IE_DISPLAY_SMTP_MESSAGES].dataCurrent.bVal)
        m_textReportLog->AppendText(wsText + "\n");

    if (!(iFlags & LOG_TO_FILE) || !d[IE_LOG_WANTED].dataCurrent.bVal)
        return;
    const wxString wsPath = LogFilePath(d[IE_LOG_NAME].dataCurrent.wsVal);
    if (wsPath.empty())
        return;

    m_wsReportLogPath = wsPath;
    m_bReportLogStatus = AppendToLogFile(wsPath, wsText);
    if (!m_bReportLogStatus)
        ShowCannotOpen(_("Can't find log file: "), wsPath);
}

void MyFrame::WriteIpLog(const wxString& wsRecord)
{
    const IniPrefEntry* d = g_iniPrefs.data;
    if (!d[IE_IPLOG_WANTED].dataCurrent.bVal)
        return;
    const wxString wsPath = LogFilePath(d[IE_IPLOG_NAME].dataCurrent.wsVal);
    if (wsPath.empty())
        return;
    if (!AppendToLogFile(wsPath, wsRecord + "\r\n"))
        ShowCannotOpen(_("Can't find IP log file: "), wsPath);
}
