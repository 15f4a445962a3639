// Trimming of selected text before it is used as an address.
#pragma once

#include <wx/string.h>

// Removes characters other than the digits 0 to 9 from the end, then from the start.
wxString TrimToDigits(const wxString& text);

// An IPv4 address as TrimToDigits trims it; text with a colon is taken for
// IPv6: what follows an "IPv6:" tag, without characters other than hex
// digits and colons at either end; an IPv4 address written as IPv6
// ("::ffff:192.0.2.1") gives the IPv4 address.
wxString TrimToAddress(const wxString& text);

// Removes characters other than ASCII letters and digits from the end, then from the start.
wxString TrimToAsciiAlnum(const wxString& text);
