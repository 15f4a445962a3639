// The lines of a text as the Message field counts them: a line ends in LF,
// CR LF or a lone CR; the last line may be empty. Lines count from 0.
#pragma once

#include <string_view>
#include <vector>

struct TextLine
{
    size_t start;
    size_t length; // without the line break
    size_t End() const { return start + length; }
};

std::vector<TextLine> SplitLines(std::string_view text);

// Whether a line continues the header before it (starts with a blank or a tab).
inline bool IsContinuation(std::string_view line)
{
    return !line.empty() && (line[0] == ' ' || line[0] == '\t');
}
