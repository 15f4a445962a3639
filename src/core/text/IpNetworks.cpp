#include "core/text/IpNetworks.h"

#include <arpa/inet.h>

#include <cstring>

namespace
{
// inet_pton needs a terminated string; longer texts are no addresses.
constexpr size_t kMaxAddressText = INET6_ADDRSTRLEN + 8;

bool IsDigits(std::string_view text)
{
    if (text.empty() || text.size() > 3)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

const std::vector<IpNetwork>& AlwaysTrusted()
{
    static const std::vector<IpNetwork> networks = [] {
        std::vector<IpNetwork> list;
        for (const char* text : {"10.0.0.0/8", "172.16.0.0/12", "192.168.0.0/16", "100.64.0.0/10", "127.0.0.0/8",
                                 "169.254.0.0/16", "::1/128", "fe80::/10", "fc00::/7"})
            list.push_back(*ParseIpNetwork(text));
        return list;
    }();
    return networks;
}
} // namespace

std::string IpAddress::ToString() const
{
    char text[INET6_ADDRSTRLEN] = {};
    inet_ntop(bV6 ? AF_INET6 : AF_INET, bytes.data(), text, sizeof text);
    return text;
}

std::optional<IpAddress> ParseIpAddress(std::string_view text)
{
    if (text.empty() || text.size() > kMaxAddressText)
        return std::nullopt;
    char buffer[kMaxAddressText + 1] = {};
    std::memcpy(buffer, text.data(), text.size());
    IpAddress address;
    if (inet_pton(AF_INET, buffer, address.bytes.data()) == 1)
        return address;
    if (inet_pton(AF_INET6, buffer, address.bytes.data()) != 1)
        return std::nullopt;
    static const unsigned char kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    if (std::memcmp(address.bytes.data(), kMapped, sizeof kMapped) == 0)
    {
        std::memmove(address.bytes.data(), address.bytes.data() + 12, 4);
        std::memset(address.bytes.data() + 4, 0, 12);
        return address;
    }
    address.bV6 = true;
    return address;
}

bool IpNetwork::Contains(const IpAddress& address) const
{
    if (address.bV6 != base.bV6)
        return false;
    const size_t iFull = iPrefix / 8;
    if (std::memcmp(address.bytes.data(), base.bytes.data(), iFull) != 0)
        return false;
    const size_t iRest = iPrefix % 8;
    if (iRest == 0)
        return true;
    const unsigned char mask = static_cast<unsigned char>(0xff << (8 - iRest));
    return (address.bytes[iFull] & mask) == base.bytes[iFull];
}

std::string IpNetwork::ToString() const
{
    return base.ToString() + "/" + std::to_string(iPrefix);
}

std::optional<IpNetwork> ParseIpNetwork(std::string_view text)
{
    const size_t slash = text.find('/');
    const std::optional<IpAddress> address = ParseIpAddress(text.substr(0, slash));
    if (!address)
        return std::nullopt;
    IpNetwork network{*address, address->Bits()};
    if (slash != std::string_view::npos)
    {
        const std::string_view prefix = text.substr(slash + 1);
        if (!IsDigits(prefix) || (prefix.size() > 1 && prefix[0] == '0'))
            return std::nullopt;
        network.iPrefix = static_cast<size_t>(std::stoi(std::string(prefix)));
        if (network.iPrefix > address->Bits())
            return std::nullopt;
    }
    for (size_t i = 0; i < network.base.bytes.size(); ++i)
    {
        const size_t iBitsBefore = i * 8;
        if (iBitsBefore >= network.iPrefix)
            network.base.bytes[i] = 0;
        else if (network.iPrefix - iBitsBefore < 8)
            network.base.bytes[i] &= static_cast<unsigned char>(0xff << (8 - (network.iPrefix - iBitsBefore)));
    }
    return network;
}

NetworkList ParseNetworkList(std::string_view text)
{
    NetworkList list;
    size_t pos = 0;
    while (pos < text.size())
    {
        const size_t start = text.find_first_not_of(" \t\r\n,", pos);
        if (start == std::string_view::npos)
            break;
        size_t end = text.find_first_of(" \t\r\n,", start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view entry = text.substr(start, end - start);
        if (const std::optional<IpNetwork> network = ParseIpNetwork(entry))
            list.networks.push_back(*network);
        else
            list.refused.emplace_back(entry);
        pos = end;
    }
    return list;
}

TrustedNetworks::TrustedNetworks(std::vector<IpNetwork> userNetworks) : m_user(std::move(userNetworks)) {}

bool TrustedNetworks::IsPrivate(const IpAddress& address)
{
    for (const IpNetwork& network : AlwaysTrusted())
        if (network.Contains(address))
            return true;
    return false;
}

bool TrustedNetworks::IsTrusted(const IpAddress& address) const
{
    if (IsPrivate(address))
        return true;
    for (const IpNetwork& network : m_user)
        if (network.Contains(address))
            return true;
    return false;
}

std::string TrustedNetworks::Describe(std::string_view wordForTheRest) const
{
    std::string text;
    for (const IpNetwork& network : m_user)
        text += network.ToString() + ", ";
    return text.append(wordForTheRest);
}
