// Bytes from outside whose encoding nobody names.
#pragma once

#include <string>
#include <string_view>

// The bytes as UTF-8: unchanged when they are valid UTF-8, else read as
// Latin-1, one character per byte. Only empty bytes give an empty text.
std::string Utf8OrLatin1(std::string_view bytes);

// Bytes in the character set a message names, as UTF-8; false when the set
// cannot be read or the bytes are not written in it. Without a name, or
// with "us-ascii", 8-bit bytes are read as by Utf8OrLatin1.
bool ToUtf8(std::string_view bytes, std::string_view charset, std::string* utf8);
