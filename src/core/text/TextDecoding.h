// Bytes from outside whose encoding nobody names.
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

// Whether the bytes are UTF-8 as written by the standard: shortest forms
// only, no surrogate halves, nothing beyond U+10FFFF. The toolkit's own
// check lets those through, and the text it makes of them cannot be written
// back out.
bool IsUtf8(std::string_view bytes);

// The bytes as UTF-8: unchanged when they are valid UTF-8, else read as
// Latin-1, one character per byte. Only empty bytes give an empty text.
std::string Utf8OrLatin1(std::string_view bytes);

// The same as text.
wxString TextOfBytes(std::string_view bytes);

// The text with every value that is no character (a surrogate half, a value
// beyond U+10FFFF) replaced by U+FFFD, as a converter of the toolkit may
// leave them.
wxString WithValidCharacters(const wxString& text);

// Bytes in the character set a message names, as UTF-8; false when the set
// cannot be read or the bytes are not written in it. Without a name, or
// with "us-ascii", 8-bit bytes are read as by Utf8OrLatin1.
bool ToUtf8(std::string_view bytes, std::string_view charset, std::string* utf8);
