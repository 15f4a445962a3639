#include "core/text/Munging.h"

#include "core/text/EncodedParts.h"
#include "core/text/EncodedWords.h"
#include "core/text/HighlightPatterns.h"
#include "core/text/TextLines.h"

#include <algorithm>

namespace
{
bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// The edits, each noted under the line its range starts on.
MungePlan PlanEdits(std::string_view text, TextEdits edits)
{
    MungePlan plan;
    int iLine = 0;
    size_t counted = 0;
    for (const TextEdit& edit : edits)
    {
        for (; counted < edit.range.start; ++counted)
        {
            const char c = text[counted];
            if (c == '\n' || (c == '\r' && (counted + 1 >= text.size() || text[counted + 1] != '\n')))
                ++iLine;
        }
        plan.lines.push_back(iLine);
    }
    plan.edits = std::move(edits);
    return plan;
}

// The marker in place of each range.
MungePlan PlanReplacements(std::string_view text, const ByteRanges& ranges, std::string_view marker)
{
    TextEdits edits;
    for (const ByteRange& found : ranges)
        edits.push_back({found, std::string(marker)});
    return PlanEdits(text, std::move(edits));
}

// Munged text put back in a header: as it is when it is printable ASCII that
// cannot be read as an encoded word, else encoded.
std::string HeaderText(const std::string& text)
{
    const bool bPlain = std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c < 0x7f; }) &&
                        text.find("=?") == std::string::npos;
    return bPlain ? text : EncodeWords(text);
}
// The range grown to take in every run it overlaps (runs sorted by start).
ByteRange WithRunsItTouches(const std::vector<EncodedWordRun>& runs, ByteRange range)
{
    auto run = std::partition_point(runs.begin(), runs.end(),
                                    [&](const EncodedWordRun& r) { return r.range.End() <= range.start; });
    for (; run != runs.end() && run->range.start < range.End(); ++run)
    {
        const size_t start = std::min(range.start, run->range.start);
        range = {start, std::max(range.End(), run->range.End()) - start};
    }
    return range;
}

// The range replaced by the marker in edits sorted by start, together with
// every edit it overlaps, unless one edit already covers it.
void ReplaceWhole(TextEdits& edits, ByteRange range, std::string_view marker)
{
    const size_t first = std::partition_point(edits.begin(), edits.end(), [&](const TextEdit& edit) {
                             return edit.range.End() <= range.start;
                         }) - edits.begin();
    size_t last = first;
    while (last < edits.size() && edits[last].range.start < range.End())
        ++last;
    if (last == first + 1 && edits[first].range.start <= range.start && edits[first].range.End() >= range.End())
        return;
    if (last > first)
    {
        const size_t start = std::min(range.start, edits[first].range.start);
        range = {start, std::max(range.End(), edits[last - 1].range.End()) - start};
    }
    edits.erase(edits.begin() + first, edits.begin() + last);
    edits.insert(edits.begin() + first, {range, std::string(marker)});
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

std::string MungedText(std::string_view text, std::string_view mailbox, const std::vector<OwnAddress>& addresses,
                       std::string_view marker)
{
    std::string munged(text);
    if (!mailbox.empty())
        munged = ApplyEdits(munged, PlanMailboxMunge(munged, mailbox, marker).edits);
    return ApplyEdits(munged, PlanOwnAddressMunge(munged, addresses, marker).edits);
}

MungePlan PlanEncodedWordMunge(std::string_view text, std::string_view mailbox, const std::vector<OwnAddress>& addresses,
                               std::string_view marker)
{
    const auto holds = [&](const std::string& decoded) {
        return MungedText(decoded, mailbox, addresses, marker) != decoded;
    };
    TextEdits edits;
    ForEachHeaderBlock(text, [&](const HeaderBlock& block) {
        for (const MailHeader& header : block.headers)
        {
            const std::string_view value = text.substr(header.value.start, header.value.length);
            // Read forgivingly, as some mail program may show the words: a damaged
            // word is munged in what it decodes to as far as it goes.
            const std::vector<EncodedWordRun> forgiving = FindEncodedWordsForgivingly(value);
            TextEdits inHeader;
            for (const EncodedWordRun& run : forgiving)
                if (holds(run.text))
                    inHeader.push_back({run.range, HeaderText(MungedText(run.text, mailbox, addresses, marker))});
            // Read by the rules, a word may start inside a damaged one: where such
            // a word holds an address, all the words it touches go.
            for (const EncodedWordRun& run : FindEncodedWords(value))
                if (holds(run.text))
                    ReplaceWhole(inHeader, WithRunsItTouches(forgiving, run.range), marker);
            for (TextEdit& edit : inHeader)
            {
                edit.range.start += header.value.start;
                edits.push_back(std::move(edit));
            }
        }
    });
    return PlanEdits(text, std::move(edits));
}
