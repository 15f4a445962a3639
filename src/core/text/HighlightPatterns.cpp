#include "core/text/HighlightPatterns.h"

#include "core/text/Ipv6Candidate.h"

#include <cstring>

namespace highlight
{
namespace
{
// The bytes of the e-mail pattern's part before "@".
bool IsEmailLocalByte(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (c != 0 && std::strchr("._%-", c) != nullptr);
}
} // namespace

bool EndsAtWordEdge(std::string_view text, ByteRange* match)
{
    if (match->End() >= text.size())
        return true;
    const char c = text[match->End()];
    const bool bWordByte = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_';
    return !bWordByte;
}

const PosixRegex* Matcher(std::string_view pattern)
{
    static const PosixRegex email(kEmail, LeadingRunHint{'@', IsEmailLocalByte}, EndsAtWordEdge);
    static const PosixRegex url(kUrl, std::nullopt, EndsAtWordEdge);
    static const PosixRegex ipv4(kIpv4);
    static const PosixRegex ipv6(kIpv6, std::nullopt, NarrowToIpv6Address);
    if (pattern == kEmail)
        return &email;
    if (pattern == kUrl)
        return &url;
    if (pattern == kIpv4)
        return &ipv4;
    if (pattern == kIpv6)
        return &ipv6;
    return nullptr;
}
} // namespace highlight
