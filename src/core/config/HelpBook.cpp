#include "core/config/HelpBook.h"

#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>

bool IsHelpBook(wxInputStream& in)
{
    wxZipInputStream zip(in);
    if (!zip.IsOk())
        return false;
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry()))
        if (!entry->IsDir() && wxFileName(entry->GetName()).GetExt().IsSameAs("hhp", false))
            return true;
    return false;
}

bool IsHelpBookFile(const wxString& path)
{
    wxFFileInputStream file(path);
    return file.IsOk() && IsHelpBook(file);
}
