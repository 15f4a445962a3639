// The help book the build made, for the tests that need a real one.
#pragma once

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <string>

namespace norvex_test
{
// The book lies in the build's help folder, beside the test program's folder.
inline std::string BuiltBook()
{
    const wxFileName exe(wxStandardPaths::Get().GetExecutablePath());
    return (exe.GetPath() + "/../help/NorvexHelp.htb").ToStdString();
}
} // namespace norvex_test
