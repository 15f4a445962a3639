#include "core/whois/DomainCache.h"

#include "core/config/KeptFile.h"
#include "core/whois/JsonText.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace
{
using nlohmann::json;

constexpr size_t kMaxFileBytes = 8 * 1024 * 1024;
// Contacts and lines kept per entry at the most.
constexpr size_t kMaxKeptItems = 50;

wxString CachePath(const wxString& wsDataDir)
{
    return wxFileName(wsDataDir, kDomainCacheFile).GetFullPath();
}

std::vector<CachedRegistrar> ReadCache(const wxString& wsDataDir)
{
    std::string bytes;
    wxString wsProblem;
    if (!ReadKeptFile(CachePath(wsDataDir), kMaxFileBytes, bytes, wsProblem))
        wxLogWarning(_("The domain cache '%s' could not be read (%s); it is started afresh."), CachePath(wsDataDir),
                     wsProblem);
    return ParseDomainCache(bytes);
}

bool Fresh(const CachedRegistrar& entry, time_t now)
{
    return entry.stored <= now && now - entry.stored < kDomainCacheSeconds;
}
} // namespace

std::vector<CachedRegistrar> ParseDomainCache(std::string_view bytes)
{
    std::vector<CachedRegistrar> entries;
    const json doc = json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!doc.is_object() || !doc.contains("domains") || !doc["domains"].is_array())
        return entries;
    for (const json& item : doc["domains"])
    {
        if (!item.is_object() || !item.contains("stored") || !item["stored"].is_number_integer() ||
            !item.contains("contacts") || !item["contacts"].is_array() || entries.size() >= kDomainCacheEntries)
            continue;
        CachedRegistrar entry;
        entry.domain = JsonString(item, "domain");
        entry.stored = item["stored"].get<time_t>();
        entry.result.registrar = JsonString(item, "registrar");
        for (const json& contact : item["contacts"])
            if (contact.is_object() && entry.result.contacts.size() < kMaxKeptItems &&
                !JsonString(contact, "address").empty())
                entry.result.contacts.push_back({JsonString(contact, "address"),
                                                 contact.value("form", false) == true, JsonString(contact, "source")});
        if (item.contains("lines") && item["lines"].is_array())
            for (const json& line : item["lines"])
                if (line.is_string() && entry.result.lines.size() < kMaxKeptItems)
                    entry.result.lines.push_back(line.get<std::string>());
        if (entry.domain.empty())
            continue;
        entry.result.outcome = entry.result.contacts.empty() ? RegistrarLookupResult::Outcome::NoContact
                                                             : RegistrarLookupResult::Outcome::Answered;
        entry.result.bFromCache = true;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string FormatDomainCache(const std::vector<CachedRegistrar>& entries)
{
    json domains = json::array();
    for (const CachedRegistrar& entry : entries)
    {
        json contacts = json::array();
        for (const RegistrarContact& contact : entry.result.contacts)
            contacts.push_back({{"address", contact.address}, {"form", contact.bWebForm}, {"source", contact.source}});
        domains.push_back({{"domain", entry.domain},
                           {"stored", entry.stored},
                           {"registrar", entry.result.registrar},
                           {"contacts", contacts},
                           {"lines", entry.result.lines}});
    }
    return json{{"domains", domains}}.dump(1, ' ', false, json::error_handler_t::replace);
}

bool FindCachedRegistrar(const wxString& wsDataDir, const std::string& domain, time_t now, RegistrarLookupResult& found)
{
    for (CachedRegistrar& entry : ReadCache(wsDataDir))
        if (entry.domain == domain && Fresh(entry, now))
        {
            found = std::move(entry.result);
            return true;
        }
    return false;
}

bool StoreCachedRegistrar(const wxString& wsDataDir, const std::string& domain, const RegistrarLookupResult& result,
                          time_t now)
{
    std::vector<CachedRegistrar> entries = ReadCache(wsDataDir);
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const CachedRegistrar& e) { return !Fresh(e, now) || e.domain == domain; }),
                  entries.end());
    entries.push_back({domain, now, result});
    if (entries.size() > kDomainCacheEntries)
        entries.erase(entries.begin(), entries.end() - kDomainCacheEntries);
    wxString wsProblem;
    return ReplaceKeptFile(CachePath(wsDataDir), FormatDomainCache(entries), wsProblem);
}
