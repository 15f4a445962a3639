// Files the program keeps in its data directory (the lookups' caches): read
// whole within a size limit, and replaced whole so a failed write loses nothing.
// Plain stdio underneath: no toolkit box comes from here, and a failed close
// is never tried again.
#pragma once

#include <wx/string.h>

#include <string>

enum class KeptFileRead
{
    Read,
    Missing,
    Unreadable  // cannot be opened or read, or is larger than the limit
};

// pwsProblem, when given, gets why the file is unreadable.
KeptFileRead ReadKeptFile(const wxString& wsPath, size_t nMaxBytes, std::string& bytes, wxString* pwsProblem = nullptr);
// Written beside the file and renamed over it; pwsProblem, when given, gets
// the system's reason when it could not be (a full disk, a read-only folder).
bool ReplaceKeptFile(const wxString& wsPath, const std::string& bytes, wxString* pwsProblem = nullptr);
