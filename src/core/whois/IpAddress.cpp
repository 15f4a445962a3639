#include "core/whois/IpAddress.h"

#include <arpa/inet.h>
#include <netinet/in.h>

namespace
{
// inet_pton's buffer must be NUL-terminated; no address text is longer than this.
constexpr size_t kMaxAddressText = INET6_ADDRSTRLEN;
} // namespace

std::string IpAddress::ToText() const
{
    char text[INET6_ADDRSTRLEN] = {};
    if (!inet_ntop(bIpv6 ? AF_INET6 : AF_INET, bytes.data(), text, sizeof text))
        return std::string();
    return text;
}

bool ParseIpAddress(std::string_view text, IpAddress& address)
{
    if (text.empty() || text.size() >= kMaxAddressText)
        return false;
    const std::string zeroEnded(text);
    IpAddress parsed;
    parsed.bIpv6 = zeroEnded.find(':') != std::string::npos;
    // inet_pton's IPv4 form is exactly dotted decimal, without octal or short forms.
    if (inet_pton(parsed.bIpv6 ? AF_INET6 : AF_INET, zeroEnded.c_str(), parsed.bytes.data()) != 1)
        return false;
    address = parsed;
    return true;
}

bool IpPrefix::Contains(const IpAddress& address) const
{
    if (address.bIpv6 != network.bIpv6)
        return false;
    int iBits = iLength;
    for (size_t i = 0; iBits > 0; ++i, iBits -= 8)
    {
        const uint8_t mask = iBits >= 8 ? 0xFF : static_cast<uint8_t>(0xFF << (8 - iBits));
        if ((address.bytes[i] & mask) != (network.bytes[i] & mask))
            return false;
    }
    return true;
}

bool ParseIpPrefix(std::string_view text, IpPrefix& prefix)
{
    const size_t slash = text.find('/');
    if (slash == std::string_view::npos)
        return false;
    IpPrefix parsed;
    if (!ParseIpAddress(text.substr(0, slash), parsed.network))
        return false;
    const std::string_view length = text.substr(slash + 1);
    if (length.empty() || length.size() > 3)
        return false;
    int iLength = 0;
    for (char c : length)
    {
        if (c < '0' || c > '9')
            return false;
        iLength = iLength * 10 + (c - '0');
    }
    if (iLength > (parsed.network.bIpv6 ? 128 : 32))
        return false;
    parsed.iLength = iLength;
    prefix = parsed;
    return true;
}
