// IPv4 and IPv6 addresses as 16 bytes, and the network prefixes they fall in.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct IpAddress
{
    bool bIpv6 = false;
    // IPv4 in the first four bytes, network byte order.
    std::array<uint8_t, 16> bytes{};

    // The address in its standard text form (inet_ntop).
    std::string ToText() const;
    bool operator==(const IpAddress& other) const { return bIpv6 == other.bIpv6 && bytes == other.bytes; }
};

// IPv4 in dotted decimal (four decimal parts, 0-255) or any IPv6 form
// inet_pton reads (full, compressed, with a dotted IPv4 tail).
bool ParseIpAddress(std::string_view text, IpAddress& address);

struct IpPrefix
{
    IpAddress network;
    int iLength = 0;

    bool Contains(const IpAddress& address) const;
};

// "192.0.2.0/24" or "2001:db8::/32"; the length must fit the family.
bool ParseIpPrefix(std::string_view text, IpPrefix& prefix);
