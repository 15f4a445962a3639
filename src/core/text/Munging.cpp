#include "core/text/Munging.h"

#include "core/text/HighlightPatterns.h"

namespace
{
struct Line
{
    size_t start;
    size_t length; // without the line break
};

std::vector<Line> SplitLines(std::string_view text)
{
    std::vector<Line> lines;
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

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

bool IsContinuation(std::string_view line)
{
    return !line.empty() && (line[0] == ' ' || line[0] == '\t');
}
} // namespace

MungePlan PlanHeaderMunge(std::string_view text, const MungeWords& words, std::string* mailbox)
{
    static const PosixRegex email(highlight::kEmail);
    mailbox->clear();
    MungePlan plan;
    const std::vector<Line> lines = SplitLines(text);
    const size_t n = lines.size();
    const auto content = [&](size_t i) { return text.substr(lines[i].start, lines[i].length); };

    int iJoined = 0; // lines already merged into an earlier header
    for (size_t i = 0; i < n && lines[i].length > 0;)
    {
        // The last line of the text is never taken as a continuation.
        std::string logical(content(i));
        size_t last = i;
        for (size_t j = i + 1; j + 1 < n && IsContinuation(content(j)); ++j)
        {
            logical.append(content(j));
            last = j;
        }
        const bool bFolded = last > i;

        size_t nameLength = 0;
        ByteRanges groups;
        if (StartsWith(logical, words.toHeader))
        {
            if (email.Search(logical, 0, &groups))
            {
                *mailbox = logical.substr(groups[1].start, groups[1].length);
                nameLength = words.toHeader.size();
            }
        }
        else
        {
            for (const std::string& name : words.others)
                if (StartsWith(logical, name))
                    nameLength = name.size();
        }

        if (nameLength == 0)
        {
            ++i;
            continue;
        }
        // A name longer than its first line ("To:" folded onto the next) starts the value at the line break.
        const size_t valueStart = lines[i].start + std::min(nameLength, lines[i].length);
        const size_t valueEnd = lines[last].start + lines[last].length;
        plan.edits.push_back({{valueStart, valueEnd - valueStart}, words.marker + (bFolded ? " " : "")});
        plan.lines.push_back(static_cast<int>(i) - iJoined);
        iJoined += static_cast<int>(last - i);
        i = last + 1;
    }
    return plan;
}

MungePlan PlanMailboxMunge(std::string_view text, std::string_view mailbox, std::string_view marker)
{
    MungePlan plan;
    int iLine = 0;
    size_t counted = 0;
    for (const ByteRange& found : FindPlainText(text, mailbox))
    {
        for (; counted < found.start; ++counted)
        {
            const char c = text[counted];
            if (c == '\n' || (c == '\r' && (counted + 1 >= text.size() || text[counted + 1] != '\n')))
                ++iLine;
        }
        plan.edits.push_back({found, std::string(marker)});
        plan.lines.push_back(iLine);
    }
    return plan;
}
