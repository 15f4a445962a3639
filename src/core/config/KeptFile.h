// Files the program keeps in its data directory (the lookups' caches): read
// whole within a size limit, and replaced whole so a failed write loses nothing.
// Plain C streams: a full disk or a read-only folder is a problem told in
// words, never a box or a stream closed twice.
#pragma once

#include <wx/string.h>

#include <string>

// The whole file, or false with why it cannot be read; an absent file reads
// as empty.
bool ReadKeptFile(const wxString& wsPath, size_t nMaxBytes, std::string& bytes, wxString& wsProblem);
// Written beside the file and renamed over it; false with why not.
bool ReplaceKeptFile(const wxString& wsPath, const std::string& bytes, wxString& wsProblem);
