// Registrar lookups kept per domain for a day, in one JSON file of the data
// directory, so a second site of the same domain is answered at once and the
// registries' query limits are spared.
#pragma once

#include "core/whois/RegistrarLookup.h"

#include <string_view>

// The file in the data directory, how long an entry is used, and how many are kept.
constexpr const char* kDomainCacheFile = "domain-cache.json";
constexpr time_t kDomainCacheSeconds = 24 * 60 * 60;
constexpr size_t kDomainCacheEntries = 500;

struct CachedRegistrar
{
    std::string domain;
    time_t stored = 0;
    RegistrarLookupResult result;
};

// Reads the file's text: malformed entries are passed over, a file that is
// not ours gives none.
std::vector<CachedRegistrar> ParseDomainCache(std::string_view bytes);
std::string FormatDomainCache(const std::vector<CachedRegistrar>& entries);

// The entry for the domain younger than a day, if any.
bool FindCachedRegistrar(const wxString& wsDataDir, const std::string& domain, time_t now, RegistrarLookupResult& found);
// Keeps the result (the oldest entries go past the limit); false when the file cannot be written.
bool StoreCachedRegistrar(const wxString& wsDataDir, const std::string& domain, const RegistrarLookupResult& result,
                          time_t now);
