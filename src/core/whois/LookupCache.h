// Answers kept per network for a day, so a second lookup of an address in
// the same range is shown at once and the registries' query limits are
// spared. One JSON file in the data directory; any kind of lookup (WHOIS,
// RDAP) stores what it showed under the range its answer named.
#pragma once

#include "core/whois/NetworkRange.h"

#include <wx/string.h>

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

struct CachedLookup
{
    NetworkRange range;
    wxString wsText;      // the results as they were shown
    time_t stored = 0;    // seconds since the epoch
};

// How long an entry is used.
constexpr time_t kLookupCacheSeconds = 24 * 60 * 60;
// Entries kept at the most (the oldest go first), and the longest text kept.
constexpr size_t kLookupCacheEntries = 200;
constexpr size_t kLookupCacheTextChars = 512 * 1024;

// Reads the file's text; entries that are malformed are skipped, a file that
// is not our JSON gives none.
std::vector<CachedLookup> ParseLookupCache(std::string_view bytes);
std::string FormatLookupCache(const std::vector<CachedLookup>& entries);

class LookupCache
{
public:
    explicit LookupCache(const wxString& wsPath) : m_wsPath(wsPath) {}

    // The narrowest entry younger than a day whose range holds the address.
    bool Find(const IpBytes& address, time_t now, CachedLookup& found) const;
    // Keeps the text under the range (replacing an entry of the same range)
    // and writes the file; false (with wsError) when it could not be written.
    bool Store(const NetworkRange& range, const wxString& wsText, time_t now, wxString& wsError);

private:
    std::vector<CachedLookup> Read() const;

    wxString m_wsPath;
};

// "3 h 12 min", "5 min", "less than a minute".
wxString DescribeAge(time_t seconds);
