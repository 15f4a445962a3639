// Bytes from outside whose encoding nobody names.
#pragma once

#include <string>
#include <string_view>

// The bytes as UTF-8: unchanged when they are valid UTF-8, else read as
// Latin-1, one character per byte. Only empty bytes give an empty text.
std::string Utf8OrLatin1(std::string_view bytes);
