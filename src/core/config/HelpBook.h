// A quick look at a help book before the help viewer reads it in full.
#pragma once

#include <wx/stream.h>
#include <wx/string.h>

// True when the stream is a zip archive holding a help project (a ".hhp"
// entry), which is what the help viewer needs to open a book. Only the entry
// names are read, so this is cheap enough for start-up.
bool IsHelpBook(wxInputStream& in);

// The same for a file; false when it cannot be read.
bool IsHelpBookFile(const wxString& path);
