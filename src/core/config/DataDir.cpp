#include "core/config/DataDir.h"

#include <wx/filefn.h>

namespace
{
wxString& Dir()
{
    static wxString wsDir;
    return wsDir;
}
} // namespace

const wxString& DataDir()
{
    return Dir();
}

void SetDataDir(const wxString& wsDir)
{
    Dir() = wsDir;
}

wxString DataFilePath(const wxString& wsName)
{
    return Dir() + wxFILE_SEP_PATH + wsName;
}
