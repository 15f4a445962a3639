// Internet addresses and networks, IPv4 and IPv6, read with inet_pton: the
// trusted relays of the Received-chain walk. An IPv4 address written as an
// IPv4-mapped IPv6 address ("::ffff:192.0.2.1") is read as the IPv4 address.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct IpAddress
{
    bool bV6 = false;
    std::array<unsigned char, 16> bytes{}; // an IPv4 address fills the first four

    size_t Bits() const { return bV6 ? 128 : 32; }
    std::string ToString() const;
    bool operator==(const IpAddress& other) const { return bV6 == other.bV6 && bytes == other.bytes; }
    bool operator!=(const IpAddress& other) const { return !(*this == other); }
};

// The whole text as one address, or nothing: no blanks, no brackets, no
// prefix, no leading zeros in an IPv4 octet.
std::optional<IpAddress> ParseIpAddress(std::string_view text);

struct IpNetwork
{
    IpAddress base; // host bits cleared
    size_t iPrefix = 0;

    bool Contains(const IpAddress& address) const;
    // "192.0.2.0/24", "2001:db8::/32"
    std::string ToString() const;
};

// "192.0.2.0/24", "2001:db8::/32", or one address (a network of one). Host
// bits set in the address are cleared ("192.0.2.7/24" is 192.0.2.0/24).
std::optional<IpNetwork> ParseIpNetwork(std::string_view text);

// The networks a list text names: entries are separated by blanks, commas or
// line breaks; `refused` keeps each entry that is not a network, as written.
struct NetworkList
{
    std::vector<IpNetwork> networks;
    std::vector<std::string> refused;
};
NetworkList ParseNetworkList(std::string_view text);

// The relays a message may pass without being reported: the user's networks,
// and always the private, shared, loopback and link-local ranges, which no
// abuse desk on the Internet answers for.
class TrustedNetworks
{
public:
    explicit TrustedNetworks(std::vector<IpNetwork> userNetworks = {});

    bool IsTrusted(const IpAddress& address) const;
    // Whether the address lies in one of the ranges trusted always.
    static bool IsPrivate(const IpAddress& address);
    // "192.0.2.0/24, private": the user's networks, then the word that stands
    // for the ranges trusted always.
    std::string Describe(std::string_view wordForTheRest) const;

private:
    std::vector<IpNetwork> m_user;
};
