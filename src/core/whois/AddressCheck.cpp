#include "core/whois/AddressCheck.h"

#include "core/whois/WhoIsWire.h"

#include <wx/intl.h>

#include <arpa/inet.h>
#include <netinet/in.h>

namespace
{
struct SpecialRange
{
    uint32_t uFirst;
    uint32_t uLast;
    const char* szMessage;
};

constexpr uint32_t Ip(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    return (a << 24) | (b << 16) | (c << 8) | d;
}

const SpecialRange kSpecialRanges[] = {
    {Ip(127, 0, 0, 0), Ip(127, 255, 255, 255), " is part of the localhost/loopback address range"},
    {Ip(10, 0, 0, 0), Ip(10, 255, 255, 255), " is part of the private address range"},
    {Ip(172, 16, 0, 0), Ip(172, 31, 255, 255), " is part of the private address range"},
    {Ip(192, 168, 0, 0), Ip(192, 168, 255, 255), " is part of the private address range"},
    {Ip(169, 254, 0, 0), Ip(169, 254, 255, 255), " is part of the AutoConfig address range"},
    {Ip(224, 0, 0, 0), Ip(239, 255, 255, 255), " is part of the MultiCast address range"},
};
} // namespace

bool ParseClassicIpv4(const wxString& wsAddress, uint32_t& value)
{
    std::string bytes;
    if (!ToWhoIsQueryBytes(wsAddress, bytes))
        return false;
    in_addr addr{};
    if (inet_aton(bytes.c_str(), &addr) == 0)
        return false;
    value = ntohl(addr.s_addr);
    return true;
}

wxString CheckWhoIsAddress(const wxString& wsAddress)
{
    uint32_t value = 0;
    // inet_addr could not tell 255.255.255.255 from a failure, so it is refused too.
    if (!ParseClassicIpv4(wsAddress, value) || value == 0xFFFFFFFFu)
        return wxString::Format(_("'%s' is not a valid IP address"), wsAddress);
    for (const SpecialRange& range : kSpecialRanges)
        if (value >= range.uFirst && value <= range.uLast)
            return wsAddress + wxGetTranslation(range.szMessage);
    return wxString();
}
