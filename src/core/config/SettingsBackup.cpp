/*
 * Finds an unused name beside a settings file, tells whether the file has content, and copies it
 * there without overwriting an existing file.
 */
#include "core/config/SettingsBackup.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

wxString FreeBackupPath(const wxString& wsPath)
{
    const wxString wsFirst = wsPath + ".bak";
    std::error_code ec;
    wxString wsCandidate = wsFirst;
    // With ".bak" and ".bak.1" present this ends at ".bak.2"; an error from exists also ends the
    // loop.
    for (int i = 1; fs::exists(fs::path(wsCandidate.utf8_string()), ec); ++i)
        wsCandidate = wxString::Format("%s.%d", wsFirst, i);
    return wsCandidate;
}

bool SettingsWorthKeeping(const wxString& wsPath)
{
    std::error_code ec;
    const auto size = fs::file_size(fs::path(wsPath.utf8_string()), ec);
    // On failure file_size returns the largest value, so the size alone would pass.
    return !ec && size > 0;
}

bool CopySettingsFile(const wxString& wsPath, const wxString& wsBackup, wxString& wsReason)
{
    std::error_code ec;
    fs::copy_file(fs::path(wsPath.utf8_string()), fs::path(wsBackup.utf8_string()), fs::copy_options::none, ec);
    if (ec)
        wsReason = wxString::FromUTF8(ec.message());
    return !ec;
}
