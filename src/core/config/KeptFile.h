// Files the program keeps in its data directory (the lookups' caches): read
// whole within a size limit, and replaced whole so a failed write loses nothing.
#pragma once

#include <wx/string.h>

#include <string>

enum class KeptFileRead
{
    Read,
    Missing,
    Unreadable  // cannot be opened or is larger than the limit
};

KeptFileRead ReadKeptFile(const wxString& wsPath, size_t nMaxBytes, std::string& bytes);
// Written beside the file and renamed over it.
bool ReplaceKeptFile(const wxString& wsPath, const std::string& bytes);
