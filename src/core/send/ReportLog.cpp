#include "core/send/ReportLog.h"
#include "core/config/DataDir.h"


#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>

wxString LogFilePath(const wxString& wsName)
{
    if (wsName.empty())
        return wxString();
    return DataDir() + wxFILE_SEP_PATH + wsName;
}

bool AppendToLogFile(const wxString& wsPath, const wxString& wsText)
{
    wxLogNull quiet; // the caller tells the user
    wxFile file;
    if (!file.Open(wsPath, wxFile::write_append))
        return false;
    const wxScopedCharBuffer utf8 = wsText.utf8_str();
    file.Write(utf8.data(), utf8.length());
    return true;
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
