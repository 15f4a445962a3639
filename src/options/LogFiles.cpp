/*
 * Joins a log's name to the data directory, reads a log's length and empties a log given by its
 * full path.
 */
#include "options/LogFiles.h"

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>

wxString LogFilePath(const wxString& wsDataDir, const wxString& wsName)
{
    return wsDataDir + wxFILE_SEP_PATH + wsName;
}

bool LogFileSize(const wxString& wsDataDir, const wxString& wsName, long& lBytes)
{
    if (wsName.empty())
        return false;
    wxFile file;
    if (!wxFileExists(LogFilePath(wsDataDir, wsName)) || !file.Open(LogFilePath(wsDataDir, wsName), wxFile::read))
        return false;
    lBytes = static_cast<long>(file.Length());
    return true;
}

void EmptyLogFile(const wxString& wsPath)
{
    if (!wxFileExists(wsPath))
        return;
    wxFile file;
    // Opening for writing is what cuts the file to zero length; nothing needs to be written.
    if (file.Open(wsPath, wxFile::write))
        file.Close();
}
