#include "core/send/ReportLog.h"

#include "core/config/DataDir.h"

#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <unistd.h>

wxString LogFilePath(const wxString& wsName)
{
    if (wsName.empty())
        return wxString();
    return DataDir() + wxFILE_SEP_PATH + wsName;
}

LogWrite AppendToLogFile(const wxString& wsPath, const wxString& wsText, wxString* pwsReason)
{
    wxLogNull quiet; // the caller tells the user
    const auto failed = [pwsReason](LogWrite result) {
        if (pwsReason)
            *pwsReason = wxSysErrorMsgStr(wxSysErrorCode());
        return result;
    };
    wxFile file;
    if (!file.Open(wsPath, wxFile::write_append))
        return failed(LogWrite::NotOpened);
    const wxFileOffset llBefore = file.Length();
    const wxScopedCharBuffer utf8 = wsText.utf8_str();
    if (file.Write(utf8.data(), utf8.length()) != utf8.length())
    {
        const LogWrite result = failed(LogWrite::NotWritten);
        // No half record stays behind.
        if (llBefore >= 0 && ftruncate(file.fd(), llBefore) != 0)
            wxLogDebug("could not cut %s back to %lld bytes", wsPath, static_cast<long long>(llBefore));
        return result;
    }
    return file.Close() ? LogWrite::Written : failed(LogWrite::NotWritten);
}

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
    if (wsPath.empty() || !wxFileName::FileExists(wsPath))
        return -1;
    return wxFileName::GetSize(wsPath).GetValue();
}
