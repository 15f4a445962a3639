#include "core/whois/AddressCheck.h"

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
    uint32_t value = 0;
    wxString wsCanonical;
    // 255.255.255.255 is the broadcast address, never a sender's.
    if (!ParseLookupAddress(wsAddress, value, wsCanonical) || value == 0xFFFFFFFFu)
        return wxString::Format(_("'%s' is not a valid IP address"), wsAddress);
    if (pCanonical)
        *pCanonical = wsCanonical;
    for (const SpecialRange& range : kSpecialRanges)
        if (value >= range.uFirst && value <= range.uLast)
            return wsAddress + wxGetTranslation(range.szMessage);
    return wxString();
}
