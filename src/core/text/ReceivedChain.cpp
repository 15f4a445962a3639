#include "core/text/ReceivedChain.h"

#include "core/text/MailHeaders.h"

#include <array>
#include <cctype>

namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool SameLetters(std::string_view text, std::string_view word)
{
    if (text.size() != word.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i])
            return false;
    return true;
}

// A keyword of the Received syntax at pos: its letters in any case, then a
// blank, a comment or the end.
bool KeywordAt(std::string_view text, size_t pos, std::string_view word)
{
    if (!SameLetters(text.substr(pos, word.size()), word))
        return false;
    const size_t after = pos + word.size();
    return after == text.size() || IsBlank(text[after]) || text[after] == '(' || text[after] == '[' ||
           text[after] == '<';
}

bool StartsKeyword(std::string_view text, size_t pos)
{
    return pos == 0 || IsBlank(text[pos - 1]) || text[pos - 1] == ')' || text[pos - 1] == ']';
}

struct Candidate
{
    IpAddress address;
    ByteRange range;
};

// The address written in text[start, end): a bracket's content ("IPv6:" may
// lead), or a bare token, whose part after its last "@" counts.
std::optional<Candidate> AddressIn(std::string_view text, size_t start, size_t end)
{
    std::string_view inner = text.substr(start, end - start);
    const size_t at = inner.rfind('@');
    if (at != std::string_view::npos)
    {
        start += at + 1;
        inner.remove_prefix(at + 1);
    }
    if (SameLetters(inner.substr(0, 5), "ipv6:"))
    {
        start += 5;
        inner.remove_prefix(5);
    }
    if (const std::optional<IpAddress> address = ParseIpAddress(inner))
        return Candidate{*address, {start, inner.size()}};
    return std::nullopt;
}

// Where an address may stand in the "from" part, most trusted first.
enum Place
{
    BracketInComment,
    BareInComment,
    BracketAlone,
    kPlaces
};

// The bare tokens of one comment (its brackets are read elsewhere).
std::optional<Candidate> BareAddressIn(std::string_view text, size_t start, size_t end)
{
    size_t pos = start;
    while (pos < end)
    {
        while (pos < end && (IsBlank(text[pos]) || text[pos] == '(' || text[pos] == ')'))
            ++pos;
        size_t tokenEnd = pos;
        bool bPlain = true; // no bracket, no "helo=..."
        while (tokenEnd < end && !IsBlank(text[tokenEnd]) && text[tokenEnd] != '(' && text[tokenEnd] != ')')
        {
            if (text[tokenEnd] == '[' || text[tokenEnd] == ']' || text[tokenEnd] == '=')
                bPlain = false;
            ++tokenEnd;
        }
        if (bPlain && tokenEnd > pos)
            if (std::optional<Candidate> found = AddressIn(text, pos, tokenEnd))
                return found;
        pos = tokenEnd;
    }
    return std::nullopt;
}

// A comment that reports the name the sender greeted with: "(HELO name)".
bool IsHeloComment(std::string_view text, size_t start)
{
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    return KeywordAt(text, start, "helo") || KeywordAt(text, start, "ehlo");
}

// Reads the "from" part of a header; text is the header's value.
void ReadFromPart(std::string_view text, size_t iOffset, ReceivedHop& hop)
{
    size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    if (!KeywordAt(text, pos, "from"))
        return;
    hop.bFromPart = true;
    pos += 4;

    std::array<std::optional<Candidate>, kPlaces> found;
    const auto keep = [&found](Place place, std::optional<Candidate> candidate) {
        if (!found[place])
            found[place] = candidate;
    };
    size_t depth = 0;
    size_t commentStart = 0;
    bool bHeloComment = false;
    // The first "]", "(" or ")" after the last "[" read (npos: none). It stays
    // the answer for every "[" before it, so that a run of "[" is read once.
    size_t stop = 0;
    for (; pos < text.size(); ++pos)
    {
        const char c = text[pos];
        if (depth == 0 && (c == ';' || (StartsKeyword(text, pos) &&
                                        (KeywordAt(text, pos, "by") || KeywordAt(text, pos, "with") ||
                                         KeywordAt(text, pos, "id") || KeywordAt(text, pos, "for") ||
                                         KeywordAt(text, pos, "via")))))
            break;
        if (c == '(' || c == '[')
            hop.bAddressNoted = true;
        if (c == '\\' && depth > 0)
            ++pos;
        else if (c == '(')
        {
            if (depth++ == 0)
            {
                commentStart = pos + 1;
                bHeloComment = IsHeloComment(text, commentStart);
            }
        }
        else if (c == ')' && depth > 0)
        {
            if (--depth == 0 && !bHeloComment)
                keep(BareInComment, BareAddressIn(text, commentStart, pos));
        }
        else if (c == '[')
        {
            if (stop != std::string_view::npos && stop <= pos)
                stop = text.find_first_of("]()", pos + 1);
            const size_t close = stop;
            if (close == std::string_view::npos || text[close] != ']')
                continue;
            if (depth == 0)
                keep(BracketAlone, AddressIn(text, pos + 1, close));
            else if (!bHeloComment)
                keep(BracketInComment, AddressIn(text, pos + 1, close));
            pos = close;
        }
    }
    for (const std::optional<Candidate>& candidate : found)
        if (candidate)
        {
            hop.address = candidate->address;
            hop.addressText = {iOffset + candidate->range.start, candidate->range.length};
            return;
        }
}

// The position of a keyword outside comments, or npos.
size_t FindKeyword(std::string_view text, std::string_view word)
{
    size_t depth = 0;
    for (size_t pos = 0; pos < text.size(); ++pos)
    {
        if (text[pos] == '(')
            ++depth;
        else if (text[pos] == ')' && depth > 0)
            --depth;
        else if (depth == 0 && StartsKeyword(text, pos) && KeywordAt(text, pos, word))
            return pos;
    }
    return std::string_view::npos;
}

std::string OneLine(std::string_view text)
{
    std::string line;
    for (char c : text)
    {
        if (IsBlank(c))
        {
            if (!line.empty() && line.back() != ' ')
                line += ' ';
        }
        else
            line += c;
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}
} // namespace

std::vector<ReceivedHop> ReadReceivedHops(std::string_view message)
{
    std::vector<ReceivedHop> hops;
    for (const MailHeader& header : ReadHeaderBlock(message).headers)
    {
        if (!SameLetters(header.name, "received"))
            continue;
        ReceivedHop hop;
        hop.iLine = header.iLine;
        hop.header = header.whole;
        ReadFromPart(message.substr(header.value.start, header.value.length), header.value.start, hop);
        hops.push_back(hop);
    }
    return hops;
}

std::string ReceivedDate(std::string_view header)
{
    const size_t semicolon = header.rfind(';');
    return semicolon == std::string_view::npos ? std::string() : OneLine(header.substr(semicolon + 1));
}

std::string ReceivedFor(std::string_view header)
{
    const size_t pos = FindKeyword(header, "for");
    if (pos == std::string_view::npos)
        return std::string();
    size_t start = pos + 3;
    while (start < header.size() && IsBlank(header[start]))
        ++start;
    size_t end = start;
    while (end < header.size() && !IsBlank(header[end]) && header[end] != ';' && header[end] != '(')
        ++end;
    std::string_view address = header.substr(start, end - start);
    if (address.size() >= 2 && address.front() == '<' && address.back() == '>')
        address = address.substr(1, address.size() - 2);
    return std::string(address);
}

RelayFinding FindRelay(const std::vector<ReceivedHop>& hops, const TrustedNetworks& trusted)
{
    RelayFinding finding;
    for (const ReceivedHop& hop : hops)
    {
        if (!hop.bFromPart || !hop.bAddressNoted)
            continue;
        finding.hop = hop;
        // Past a hop whose address cannot be read, no later hop can be vouched for.
        if (!hop.address)
        {
            finding.verdict = RelayVerdict::Unreadable;
            return finding;
        }
        if (!trusted.IsTrusted(*hop.address))
        {
            finding.verdict = RelayVerdict::Found;
            return finding;
        }
        finding.verdict = RelayVerdict::AllTrusted;
    }
    return finding;
}
