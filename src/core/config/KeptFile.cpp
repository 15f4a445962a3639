#include "core/config/KeptFile.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

KeptFileRead ReadKeptFile(const wxString& wsPath, size_t nMaxBytes, std::string& bytes)
{
    bytes.clear();
    if (!wxFileName::FileExists(wsPath))
        return KeptFileRead::Missing;
    wxFFile file(wsPath, "rb");
    const wxFileOffset length = file.IsOpened() ? file.Length() : -1;
    if (length < 0 || static_cast<size_t>(length) > nMaxBytes)
        return KeptFileRead::Unreadable;
    bytes.resize(static_cast<size_t>(length));
    if (length > 0 && file.Read(bytes.data(), bytes.size()) != bytes.size())
    {
        bytes.clear();
        return KeptFileRead::Unreadable;
    }
    return KeptFileRead::Read;
}

bool ReplaceKeptFile(const wxString& wsPath, const std::string& bytes)
{
    const wxString wsTemp = wsPath + ".new";
    wxFFile file(wsTemp, "wb");
    if (!file.IsOpened() || file.Write(bytes.data(), bytes.size()) != bytes.size() || !file.Close() ||
        !wxRenameFile(wsTemp, wsPath, true))
    {
        if (wxFileExists(wsTemp))
            wxRemoveFile(wsTemp);
        return false;
    }
    return true;
}
