#include "core/whois/NetworkRange.h"

#include "core/text/IpNetworks.h"

#include <wx/arrstr.h>

#include <cstring>

namespace
{
const IpBytes kMappedPrefix = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0};

bool IsMapped(const IpBytes& bytes)
{
    return std::memcmp(bytes.data(), kMappedPrefix.data(), 12) == 0;
}

// A short IPv4 prefix such as "200.160": the missing parts are zero.
bool ParseShortIpv4(const std::string& text, IpBytes& bytes)
{
    std::string full = text;
    int dots = 0;
    for (char c : text)
        dots += c == '.';
    if (dots > 3 || text.empty() || text.back() == '.')
        return false;
    for (; dots < 3; ++dots)
        full += ".0";
    const std::optional<IpAddress> address = ParseIpAddress(full);
    if (!address || address->bV6)
        return false;
    bytes = ToIpBytes(*address);
    return true;
}

// One end of a "first - last" range as registries write it: also with a
// host prefix ("62.239.237.0/32") or zero-padded ("074.125.000.000", decimal
// parts, not octal ones).
bool ParseRangeEnd(const wxString& wsText, IpBytes& bytes)
{
    wxString wsAddress = wsText.Strip(wxString::both);
    const bool bIpv6 = wsAddress.Contains(":");
    wxString wsHost;
    if (wsAddress.EndsWith(bIpv6 ? "/128" : "/32", &wsHost))
        wsAddress = wsHost;
    if (!bIpv6)
    {
        const wxArrayString parts = wxSplit(wsAddress, '.', '\0');
        wxString wsPlain;
        for (const wxString& wsPart : parts)
        {
            unsigned long ulPart = 256;
            if (wsPart.empty() || wsPart.length() > 3 || wsPart.find_first_not_of("0123456789") != wxString::npos ||
                !wsPart.ToULong(&ulPart, 10) || ulPart > 255)
                return false;
            wsPlain += (wsPlain.empty() ? "" : ".") + wxString::Format("%lu", ulPart);
        }
        if (parts.size() != 4)
            return false;
        wsAddress = wsPlain;
    }
    return ParseIpBytes(wsAddress, bytes);
}

// Keeps the first iLength bits; bLast sets the others instead of clearing them.
IpBytes ApplyPrefix(IpBytes bytes, int iLength, bool bLast)
{
    for (int bit = iLength; bit < 128; ++bit)
    {
        const uint8_t mask = static_cast<uint8_t>(0x80 >> (bit % 8));
        if (bLast)
            bytes[bit / 8] |= mask;
        else
            bytes[bit / 8] &= static_cast<uint8_t>(~mask);
    }
    return bytes;
}
} // namespace

bool NetworkRange::IsNarrowerThan(const NetworkRange& other) const
{
    // Both spans as 128-bit differences, compared byte by byte from the top.
    IpBytes mine{}, theirs{};
    int iBorrowMine = 0, iBorrowTheirs = 0;
    for (int i = 15; i >= 0; --i)
    {
        int d = last[i] - first[i] - iBorrowMine;
        iBorrowMine = d < 0;
        mine[i] = static_cast<uint8_t>(d + (d < 0 ? 256 : 0));
        d = other.last[i] - other.first[i] - iBorrowTheirs;
        iBorrowTheirs = d < 0;
        theirs[i] = static_cast<uint8_t>(d + (d < 0 ? 256 : 0));
    }
    return mine < theirs;
}

IpBytes ToIpBytes(const IpAddress& address)
{
    if (address.bV6)
        return address.bytes;
    IpBytes bytes = kMappedPrefix;
    std::memcpy(bytes.data() + 12, address.bytes.data(), 4);
    return bytes;
}

bool ParseIpBytes(const wxString& wsText, IpBytes& bytes)
{
    const std::optional<IpAddress> address = ParseIpAddress(wsText.Strip(wxString::both).utf8_string());
    if (address)
        bytes = ToIpBytes(*address);
    return address.has_value();
}

wxString FormatIpBytes(const IpBytes& bytes)
{
    IpAddress address;
    address.bV6 = !IsMapped(bytes);
    if (address.bV6)
        address.bytes = bytes;
    else
        std::memcpy(address.bytes.data(), bytes.data() + 12, 4);
    return wxString::FromUTF8(address.ToString());
}

IpBytes Ipv4Bytes(uint32_t uAddress)
{
    IpBytes bytes = kMappedPrefix;
    for (int i = 0; i < 4; ++i)
        bytes[12 + i] = static_cast<uint8_t>(uAddress >> (24 - 8 * i));
    return bytes;
}

NetworkRange ParseNetworkRange(const wxString& wsText)
{
    NetworkRange range;
    const wxString wsRange = wsText.Strip(wxString::both);
    const int iDash = wsRange.Find('-');
    if (iDash != wxNOT_FOUND)
    {
        range.bValid = ParseRangeEnd(wsRange.Left(iDash), range.first) &&
                       ParseRangeEnd(wsRange.Mid(iDash + 1), range.last) &&
                       IsMapped(range.first) == IsMapped(range.last) && range.first <= range.last;
        return range;
    }
    const int iSlash = wsRange.Find('/');
    if (iSlash == wxNOT_FOUND)
        return range;
    unsigned long ulLength = 0;
    const wxString wsLength = wsRange.Mid(iSlash + 1).Strip(wxString::both);
    if (wsLength.empty() || wsLength.length() > 3 || !wsLength.ToULong(&ulLength))
        return range;
    IpBytes base{};
    const std::string prefix(wsRange.Left(iSlash).Strip(wxString::both).utf8_str());
    bool bOk = false;
    int iBits = static_cast<int>(ulLength);
    if (prefix.find(':') == std::string::npos)
    {
        bOk = ParseShortIpv4(prefix, base) && ulLength <= 32;
        iBits += 96;
    }
    else
    {
        bOk = ulLength <= 128 && ParseIpBytes(wxString::FromUTF8(prefix.c_str()), base);
    }
    if (!bOk)
        return range;
    range.first = ApplyPrefix(base, iBits, false);
    range.last = ApplyPrefix(base, iBits, true);
    range.bValid = true;
    return range;
}
