// IANA's RDAP bootstrap file for domain names (dns.json): which registry's
// RDAP service answers for a domain, by its top-level (or longest listed) suffix.
#pragma once

#include <wx/string.h>

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

constexpr const char* kRdapBootstrapDomains = "dns.json";

class DomainBootstrap
{
public:
    bool Read(std::string_view json, wxString& wsError);
    bool ReadFile(const wxString& wsPath, wxString& wsError);

    struct Service
    {
        bool bFound = false;  // some listed suffix ends the domain
        std::string suffix;   // the one that did
        std::string url;      // its first HTTPS base URL; empty when it has none
    };
    // domainAscii in lower case punycode.
    Service Find(std::string_view domainAscii) const;

private:
    bool Load(const nlohmann::json& doc, wxString& wsError);

    std::unordered_map<std::string, std::string> m_services;  // suffix -> URL
};
