#include "core/text/OwnAddresses.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace
{
bool IsAlnum(unsigned char c)
{
    return std::isalnum(c) != 0 || c >= 0x80;
}

// Characters of a local part as RFC 5322 writes it unquoted (dot-atom).
bool IsLocalChar(unsigned char c)
{
    return IsAlnum(c) || (c != 0 && std::strchr("!#$%&'*+/=?^_`{|}~.-", c) != nullptr);
}

// Characters that continue a name around a local part: other specials of a
// local part ("=", "/", "'") are far more often a link's or a sentence's.
bool IsNameChar(unsigned char c)
{
    return IsAlnum(c) || (c != 0 && std::strchr("._%+-", c) != nullptr);
}

bool IsDomainChar(unsigned char c)
{
    return IsAlnum(c) || c == '-';
}

bool ValidLocal(std::string_view local)
{
    if (local.empty() || local.front() == '.' || local.back() == '.' || local.find("..") != std::string_view::npos)
        return false;
    return std::all_of(local.begin(), local.end(), [](char c) { return IsLocalChar(static_cast<unsigned char>(c)); });
}

bool ValidDomain(std::string_view domain)
{
    size_t start = 0;
    for (;;)
    {
        const size_t dot = domain.find('.', start);
        const std::string_view label = domain.substr(start, dot == std::string_view::npos ? dot : dot - start);
        if (label.empty() || label.front() == '-' || label.back() == '-' ||
            !std::all_of(label.begin(), label.end(), [](char c) { return IsDomainChar(static_cast<unsigned char>(c)); }))
            return false;
        if (dot == std::string_view::npos)
            return true;
        start = dot + 1;
    }
}

bool SameIgnoringCase(std::string_view text, size_t pos, std::string_view word)
{
    if (pos > text.size() || text.size() - pos < word.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[pos + i])) != std::tolower(static_cast<unsigned char>(word[i])))
            return false;
    return true;
}

// A name ends at `end` when the next character cannot continue it: a dot
// continues it only when a letter or digit follows (a sentence's period does not).
bool EndsWord(std::string_view text, size_t end, bool (*continues)(unsigned char))
{
    if (end >= text.size())
        return true;
    const unsigned char c = static_cast<unsigned char>(text[end]);
    if (c == '.')
        return end + 1 >= text.size() || !IsAlnum(static_cast<unsigned char>(text[end + 1]));
    return !continues(c);
}

bool StartsWord(std::string_view text, size_t start)
{
    if (start == 0)
        return true;
    const unsigned char c = static_cast<unsigned char>(text[start - 1]);
    if (c == '.')
        return start < 2 || !IsNameChar(static_cast<unsigned char>(text[start - 2]));
    return !IsNameChar(c);
}

bool IsLocalContinuation(unsigned char c)
{
    return IsNameChar(c) && c != '.';
}

// The length of the whole address written at `start`, or 0.
size_t WholeAddressAt(std::string_view text, size_t start, const OwnAddress& address)
{
    size_t pos = start + address.local.size();
    if (SameIgnoringCase(text, pos, "@"))
        pos += 1;
    else if (SameIgnoringCase(text, pos, "%40") || SameIgnoringCase(text, pos, "=40"))
        pos += 3;
    else
        return 0;
    if (!SameIgnoringCase(text, pos, address.domain) || !EndsWord(text, pos + address.domain.size(), IsDomainChar))
        return 0;
    return pos + address.domain.size() - start;
}
} // namespace

OwnAddressList ParseOwnAddresses(std::string_view text)
{
    OwnAddressList list;
    size_t pos = 0;
    while (pos <= text.size())
    {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        const size_t first = line.find_first_not_of(" \t");
        line = first == std::string_view::npos ? std::string_view() : line.substr(first, line.find_last_not_of(" \t") - first + 1);
        if (!line.empty())
        {
            const size_t at = line.rfind('@');
            if (at != std::string_view::npos && ValidLocal(line.substr(0, at)) && ValidDomain(line.substr(at + 1)))
                list.addresses.push_back({std::string(line.substr(0, at)), std::string(line.substr(at + 1))});
            else
                list.refused.emplace_back(line);
        }
        pos = end + 1;
    }
    return list;
}

ByteRanges FindOwnAddresses(std::string_view text, const std::vector<OwnAddress>& addresses)
{
    ByteRanges found;
    for (const OwnAddress& address : addresses)
        for (const ByteRange& local : FindPlainText(text, address.local, true))
        {
            if (!StartsWord(text, local.start))
                continue;
            if (const size_t length = WholeAddressAt(text, local.start, address))
                found.push_back({local.start, length});
            else if (EndsWord(text, local.End(), IsLocalContinuation))
                found.push_back(local);
        }
    // Places that overlap become one, so that no part of either stays.
    std::sort(found.begin(), found.end(), [](const ByteRange& a, const ByteRange& b) { return a.start < b.start; });
    ByteRanges kept;
    for (const ByteRange& r : found)
    {
        if (!kept.empty() && r.start < kept.back().End())
            kept.back().length = std::max(kept.back().End(), r.End()) - kept.back().start;
        else
            kept.push_back(r);
    }
    return kept;
}
