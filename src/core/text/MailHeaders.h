// The header block of a mail message or of one part of it: every header with
// its folded lines, up to the first empty line.
#pragma once

#include "core/text/TextMatcher.h"

#include <string>
#include <string_view>
#include <vector>

struct MailHeader
{
    std::string_view name; // as written, without the colon
    size_t iLine = 0;      // its first line in the whole text
    ByteRange whole;       // from the name to the end of its last folded line
    ByteRange value;       // after the colon to the same end
};

struct HeaderBlock
{
    std::vector<MailHeader> headers;
    size_t bodyStart = 0; // the first byte after the empty line (the text's end without one)
};

// Reads the headers starting at byte `from` (a line start; its first line is
// counted as line iFirstLine). A first line in the mbox form "From ..." is
// passed over, as are lines that are neither a header nor a folded line.
HeaderBlock ReadHeaderBlock(std::string_view text, size_t from = 0, size_t iFirstLine = 0);

// A header's value on one line: the line breaks of its folding removed,
// blanks at both ends trimmed.
std::string UnfoldedValue(std::string_view text, const MailHeader& header);
