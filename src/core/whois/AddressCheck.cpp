#include "core/whois/AddressCheck.h"

#include "core/text/IpNetworks.h"

#include <wx/intl.h>

#include <cstdint>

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

struct SpecialIpv6Range
{
    const char* szNetwork;
    const char* szMessage;
};

const SpecialIpv6Range kSpecialIpv6Ranges[] = {
    {"::1/128", " is part of the localhost/loopback address range"},
    {"fc00::/7", " is part of the private address range"},
    {"fe80::/10", " is part of the AutoConfig address range"},
    {"ff00::/8", " is part of the MultiCast address range"},
};

wxString InvalidAddress(const wxString& wsAddress)
{
    return wxString::Format(_("'%s' is not a valid IP address"), wsAddress);
}

wxString CheckIpv4Value(const wxString& wsAddress, uint32_t value)
{
    // 255.255.255.255 is the broadcast address, never a sender's.
    if (value == 0xFFFFFFFFu)
        return InvalidAddress(wsAddress);
    for (const SpecialRange& range : kSpecialRanges)
        if (value >= range.uFirst && value <= range.uLast)
            return wsAddress + wxGetTranslation(range.szMessage);
    return wxString();
}

// Any form inet_pton reads; an IPv4 address written as IPv6
// ("::ffff:192.0.2.1") is checked and looked up as the IPv4 address.
wxString CheckIpv6Address(const wxString& wsAddress, wxString& wsCanonical)
{
    const std::optional<IpAddress> address = ParseIpAddress(wsAddress.utf8_string());
    // The unspecified address "::" is nobody's.
    if (!address || (address->bV6 && *address == IpAddress{true, {}}))
        return InvalidAddress(wsAddress);
    wsCanonical = wxString::FromUTF8(address->ToString());
    if (!address->bV6)
    {
        const auto& b = address->bytes;
        return CheckIpv4Value(wsAddress, Ip(b[0], b[1], b[2], b[3]));
    }
    for (const SpecialIpv6Range& range : kSpecialIpv6Ranges)
        if (ParseIpNetwork(range.szNetwork)->Contains(*address))
            return wsAddress + wxGetTranslation(range.szMessage);
    return wxString();
}
} // namespace

bool ParseLookupAddress(const wxString& wsAddress, uint32_t& value, wxString& wsCanonical)
{
    // Other forms (octal, hexadecimal, fewer parts) would be read one way
    // here and another way by the registry and the servers.
    value = 0;
    int iParts = 0;
    size_t i = 0;
    const size_t n = wsAddress.length();
    while (iParts < 4)
    {
        unsigned uPart = 0;
        size_t iDigits = 0;
        for (; i < n && wsAddress[i] >= '0' && wsAddress[i] <= '9' && uPart <= 255; ++i, ++iDigits)
            uPart = uPart * 10 + static_cast<unsigned>(wsAddress[i].GetValue() - '0');
        if (iDigits == 0 || uPart > 255)
            return false;
        value = (value << 8) | uPart;
        if (++iParts < 4 && (i >= n || wsAddress[i++] != '.'))
            return false;
    }
    if (i != n)
        return false;
    wsCanonical = wxString::Format("%u.%u.%u.%u", value >> 24, (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
    return true;
}

wxString CheckWhoIsAddress(const wxString& wsAddress, wxString* pCanonical)
{
    wxString wsCanonical;
    wxString wsRefusal;
    if (wsAddress.Contains(":"))
        wsRefusal = CheckIpv6Address(wsAddress, wsCanonical);
    else
    {
        uint32_t value = 0;
        wsRefusal = ParseLookupAddress(wsAddress, value, wsCanonical) ? CheckIpv4Value(wsAddress, value)
                                                                      : InvalidAddress(wsAddress);
    }
    if (wsRefusal.empty() && pCanonical)
        *pCanonical = wsCanonical;
    return wsRefusal;
}
