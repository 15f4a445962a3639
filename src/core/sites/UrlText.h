// Small text helpers the URL readers share.
#pragma once

#include <string>
#include <string_view>

char LowerAscii(char c);
// 0-15 for a hex digit, else -1.
int HexDigitValue(char c);
std::string LowerAscii(std::string_view text);
// Whether text[i...] begins with `word`, which is given in lower case.
bool StartsWithNoCase(std::string_view text, size_t i, std::string_view word);
// %XX escapes decoded (malformed ones kept as written); with bPlusIsSpace
// '+' is a space, as in a query.
std::string PercentDecoded(std::string_view text, bool bPlusIsSpace = false);
