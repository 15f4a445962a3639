// IANA's RDAP bootstrap files for IP addresses (ipv4.json, ipv6.json): which
// registry's RDAP service answers for the network of an address.
#pragma once

#include "core/text/IpNetworks.h"

#include <wx/string.h>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The bootstrap files' names in the data directory and at IANA.
constexpr const char* kRdapBootstrapIpv4 = "ipv4.json";
constexpr const char* kRdapBootstrapIpv6 = "ipv6.json";

// Every bootstrap file (for addresses, for domains) is a list of services,
// each [[key, ...], [url, ...]]: calls `entry` with each key and the service's
// first HTTPS URL (empty when it has none). False with the reason when the
// document has no list of services.
bool ReadBootstrapServices(const nlohmann::json& doc, wxString& wsError,
                           const std::function<void(const std::string& key, const std::string& httpsUrl)>& entry);
// Bootstrap files are a few kilobytes.
constexpr long long kMaxBootstrapBytes = 1024 * 1024;

class RdapBootstrap
{
public:
    // Reads the text of a bootstrap file; false with the reason when it is
    // not one. Entries that are not prefixes or URLs are passed over.
    bool Read(std::string_view json, wxString& wsError);
    // Reads a file of at most a megabyte.
    bool ReadFile(const wxString& wsPath, wxString& wsError);

    struct Service
    {
        bool bFound = false;  // some prefix holds the address
        std::string url;      // its first HTTPS base URL; empty when it has none
    };
    // The service of the longest prefix that holds the address.
    Service Find(const IpAddress& address) const;

private:
    bool Load(const nlohmann::json& doc, wxString& wsError);

    struct Entry
    {
        IpNetwork prefix;
        std::string url;
    };
    std::vector<Entry> m_entries;
};

// The bootstrap file that covers the address's family.
const char* RdapBootstrapFileFor(const IpAddress& address);
