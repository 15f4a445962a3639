// Trimming of selected text before it is used as an address.
#pragma once

#include <wx/string.h>

// Removes characters other than the digits 0 to 9 from the end, then from the start.
wxString TrimToDigits(const wxString& text);

// Removes characters other than ASCII letters and digits from the end, then from the start.
wxString TrimToAsciiAlnum(const wxString& text);
