// The block of addresses an answer speaks for, as registries write it:
// "a.b.c.d - e.f.g.h" (inetnum, NetRange, RDAP start and end addresses) or
// a CIDR prefix, also the short form "200.160/12". IPv4 addresses are kept
// as IPv4-mapped IPv6 addresses, so one range type serves both families.
#pragma once

#include <wx/string.h>

#include <array>
#include <cstdint>

struct IpAddress;

using IpBytes = std::array<uint8_t, 16>;

struct NetworkRange
{
    IpBytes first{};
    IpBytes last{};
    bool bValid = false;

    bool Contains(const IpBytes& address) const { return bValid && first <= address && address <= last; }
    // Number of addresses beyond the first, compared to prefer the narrower range.
    bool IsNarrowerThan(const NetworkRange& other) const;
};

// An IPv4 or IPv6 address in text form, read as ParseIpAddress reads it;
// false when it is neither.
bool ParseIpBytes(const wxString& wsText, IpBytes& bytes);
IpBytes ToIpBytes(const IpAddress& address);
// The address as text: dotted decimal for IPv4-mapped addresses.
wxString FormatIpBytes(const IpBytes& bytes);
IpBytes Ipv4Bytes(uint32_t uAddress);

// "first - last", "prefix/length" or a short IPv4 prefix ("200.160/12").
NetworkRange ParseNetworkRange(const wxString& wsText);
