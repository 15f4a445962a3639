#include "core/text/TextLines.h"

std::vector<TextLine> SplitLines(std::string_view text)
{
    std::vector<TextLine> lines;
    size_t start = 0;
    for (size_t pos = 0; pos < text.size(); ++pos)
    {
        if (text[pos] != '\n' && text[pos] != '\r')
            continue;
        lines.push_back({start, pos - start});
        if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n')
            ++pos;
        start = pos + 1;
    }
    lines.push_back({start, text.size() - start});
    return lines;
}
