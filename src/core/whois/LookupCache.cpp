#include "core/whois/LookupCache.h"

#include "core/config/KeptFile.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace
{
// A cache file larger than this is not ours.
const size_t kMaxFileBytes = 2 * kLookupCacheEntries * kLookupCacheTextChars;

bool Fresh(const CachedLookup& entry, time_t now)
{
    return entry.stored <= now && now - entry.stored < kLookupCacheSeconds;
}
} // namespace

std::vector<CachedLookup> ParseLookupCache(std::string_view bytes)
{
    std::vector<CachedLookup> entries;
    const nlohmann::json doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!doc.is_object() || !doc.contains("entries") || !doc["entries"].is_array())
        return entries;
    for (const nlohmann::json& item : doc["entries"])
    {
        if (!item.is_object() || !item.contains("first") || !item.contains("last") || !item.contains("stored") ||
            !item.contains("text") || !item["first"].is_string() || !item["last"].is_string() ||
            !item["stored"].is_number_integer() || !item["text"].is_string())
            continue;
        CachedLookup entry;
        const std::string first = item["first"], last = item["last"], text = item["text"];
        entry.range = ParseNetworkRange(wxString::FromUTF8(first.c_str()) + " - " + wxString::FromUTF8(last.c_str()));
        entry.wsText = wxString::FromUTF8(text.data(), text.size());
        entry.stored = item["stored"].get<time_t>();
        if (entry.range.bValid && entries.size() < kLookupCacheEntries)
            entries.push_back(entry);
    }
    return entries;
}

std::string FormatLookupCache(const std::vector<CachedLookup>& entries)
{
    nlohmann::json list = nlohmann::json::array();
    for (const CachedLookup& entry : entries)
        list.push_back({{"first", FormatIpBytes(entry.range.first).utf8_string()},
                        {"last", FormatIpBytes(entry.range.last).utf8_string()},
                        {"stored", static_cast<long long>(entry.stored)},
                        {"text", entry.wsText.utf8_string()}});
    // Invalid UTF-8 cannot arise: the texts come from wxString.
    return nlohmann::json{{"entries", list}}.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::vector<CachedLookup> LookupCache::Read() const
{
    std::string bytes;
    if (ReadKeptFile(m_wsPath, kMaxFileBytes, bytes) == KeptFileRead::Unreadable)
        wxLogWarning(_("The WhoIs cache '%s' could not be read; it is started afresh."), m_wsPath);
    return ParseLookupCache(bytes);
}

bool LookupCache::Find(const IpBytes& address, time_t now, CachedLookup& found) const
{
    bool bFound = false;
    for (const CachedLookup& entry : Read())
        if (Fresh(entry, now) && entry.range.Contains(address) && (!bFound || entry.range.IsNarrowerThan(found.range)))
        {
            found = entry;
            bFound = true;
        }
    return bFound;
}

bool LookupCache::Store(const NetworkRange& range, const wxString& wsText, time_t now, wxString& wsError)
{
    if (!range.bValid || wsText.length() > kLookupCacheTextChars)
        return true;  // nothing worth keeping
    std::vector<CachedLookup> entries = Read();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const CachedLookup& e) {
                                     return !Fresh(e, now) || (e.range.first == range.first && e.range.last == range.last);
                                 }),
                  entries.end());
    entries.push_back({range, wsText, now});
    if (entries.size() > kLookupCacheEntries)
        entries.erase(entries.begin(), entries.end() - kLookupCacheEntries);

    if (!ReplaceKeptFile(m_wsPath, FormatLookupCache(entries)))
    {
        wsError = wxString::Format(_("The WhoIs cache '%s' could not be written."), m_wsPath);
        return false;
    }
    return true;
}

wxString DescribeAge(time_t seconds)
{
    if (seconds < 60)
        return _("less than a minute");
    const long lMinutes = static_cast<long>(seconds / 60);
    if (lMinutes < 60)
        return wxString::Format(_("%ld min"), lMinutes);
    return wxString::Format(_("%ld h %ld min"), lMinutes / 60, lMinutes % 60);
}
