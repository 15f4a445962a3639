#include "core/text/Ipv6Candidate.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <string>

namespace
{
bool IsWordByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool EndsWithIpvPrefix(std::string_view text, size_t end)
{
    if (end < 3)
        return false;
    const std::string_view before = text.substr(end - 3, 3);
    return (before[0] == 'I' || before[0] == 'i') && (before[1] == 'P' || before[1] == 'p') &&
           (before[2] == 'v' || before[2] == 'V');
}
} // namespace

bool NarrowToIpv6Address(std::string_view text, ByteRange* match)
{
    size_t start = match->start;
    const size_t matchEnd = match->End();
    size_t end = matchEnd;
    // "[IPv6:2001:db8::1]": the pattern's match begins at the 6.
    const bool bLiteral = end - start > 2 && text.compare(start, 2, "6:") == 0 && EndsWithIpvPrefix(text, start);
    if (bLiteral)
        start += 2;
    else if (start > 0 && (IsWordByte(text[start - 1]) || text[start - 1] == ':' || text[start - 1] == '.'))
        return false;
    if (end - start > 1 && text[end - 1] == '.')
        --end;
    else if (end - start > 2 && text[end - 1] == ':' && text[end - 2] != ':')
        --end;
    if (matchEnd < text.size() && (IsWordByte(text[matchEnd]) || text[matchEnd] == ':'))
        return false;

    const std::string_view address = text.substr(start, end - start);
    if (address.find_first_of("0123456789") == std::string_view::npos || address.size() >= INET6_ADDRSTRLEN)
        return false;
    in6_addr parsed{};
    if (inet_pton(AF_INET6, std::string(address).c_str(), &parsed) != 1)
        return false;
    *match = {start, end - start};
    return true;
}
