#include "core/text/Munging.h"

#include "core/text/HighlightPatterns.h"
#include "core/text/TextLines.h"

namespace
{
bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// The marker in place of each range, noted under the line the range starts on.
MungePlan PlanReplacements(std::string_view text, const ByteRanges& ranges, std::string_view marker)
{
    MungePlan plan;
    int iLine = 0;
    size_t counted = 0;
    for (const ByteRange& found : ranges)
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
} // namespace

MungePlan PlanHeaderMunge(std::string_view text, const MungeWords& words, std::string* mailbox)
{
    const PosixRegex& email = *highlight::Matcher(highlight::kEmail);
    mailbox->clear();
    MungePlan plan;
    const std::vector<TextLine> lines = SplitLines(text);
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

        // The fold is passed over whole: its lines start with a blank, so none
        // of them starts a header, and reading each again would take quadratic time.
        if (nameLength == 0)
        {
            i = last + 1;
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
    return PlanReplacements(text, FindPlainText(text, mailbox), marker);
}

MungePlan PlanOwnAddressMunge(std::string_view text, const std::vector<OwnAddress>& addresses, std::string_view marker)
{
    return PlanReplacements(text, FindOwnAddresses(text, addresses), marker);
}
