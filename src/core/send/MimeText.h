// 7-bit forms of text for servers that did not agree to 8-bit mail:
// quoted-printable for the body, encoded words for header values.
#pragma once

#include <string>
#include <vector>

// One line of the body (UTF-8, without its line end) as quoted-printable
// wire lines of at most 76 characters; all but the last end in a soft
// break "=".
std::vector<std::string> QuotedPrintableLines(const std::string& sLine);

// A header value as it may stand in a header: unchanged when it is ASCII,
// otherwise "=?UTF-8?B?...?=" words (characters never split between words).
std::string EncodedHeaderValue(const std::string& sValue);

// A display name as it may stand before "<address>": encoded words when it is
// not ASCII, a quoted string when it holds characters that have a meaning
// there (a comma would make two mailboxes), else unchanged.
std::string DisplayName(const std::string& sName);

// True when every byte is 7-bit.
bool IsAscii(const std::string& s);
