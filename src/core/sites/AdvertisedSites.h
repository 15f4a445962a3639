// Every web site a spam message advertises, each once: what the finder sees
// in the decoded text and HTML parts, with the host in both its forms, the
// domain a registrar registered, and the known redirectors named, their
// written targets followed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct AdvertisedSite
{
    std::string url;          // as the message gives it, defanged forms written plainly
    std::string hostAscii;    // what DNS and RDAP are asked; empty when the host is not usable
    std::string hostUnicode;  // the same as hostAscii unless the name is international
    bool bAddressHost = false; // the host is an IP address (numeric IPv4 forms made dotted)
    std::string registrableDomain;  // empty for an address host
    std::string redirector;   // the known redirector or wrapper this link goes through
    std::string via;          // for a target followed out of a redirector: the link it was written in
    std::string problem;      // why the site cannot be looked up (empty when it can)
};

struct SiteList
{
    std::vector<AdvertisedSite> sites;
    size_t nLeftOut = 0;      // addresses past the cap, not listed
};

// URLs listed per message at the most; the rest are counted.
constexpr size_t kMaxAdvertisedUrls = 10000;
// How many redirectors' targets are followed one inside another.
constexpr int kMaxRedirectorDepth = 5;

// `message` is a message's full source (or any text).
SiteList FindAdvertisedSites(std::string_view message, size_t nMaxUrls = kMaxAdvertisedUrls);

// One line for the parties list when the cap was reached, else empty.
std::string CapNotice(const SiteList& list);
