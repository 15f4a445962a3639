#include "core/whois/LookupCache.h"

#include "core/config/KeptFile.h"

#include <wx/intl.h>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace
{
// A file larger than this is not read (it would take memory several times
// its size): the cache starts afresh and the next store replaces it.
const size_t kMaxReadBytes = 64 * 1024 * 1024;

bool Fresh(const CachedLookup& entry, time_t now)
{
    return entry.stored <= now && now - entry.stored < kLookupCacheSeconds;
}

bool SameRange(const NetworkRange& a, const NetworkRange& b)
{
    return a.first == b.first && a.last == b.last;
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
        if (entry.range.bValid && entry.wsText.length() <= kLookupCacheTextChars)
            entries.push_back(entry);
    }
    // Files of earlier versions may hold more than the bounds allow now.
    if (entries.size() > kLookupCacheEntries)
        entries.erase(entries.begin(), entries.end() - kLookupCacheEntries);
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

void TrimLookupCache(std::vector<CachedLookup>& entries, time_t now)
{
    entries.erase(std::remove_if(entries.begin(), entries.end(), [now](const CachedLookup& e) { return !Fresh(e, now); }),
                  entries.end());
    std::stable_sort(entries.begin(), entries.end(),
                     [](const CachedLookup& a, const CachedLookup& b) { return a.stored < b.stored; });
    // The newest entries that fit, counted from the end.
    size_t kept = 0, bytes = 0;
    for (auto entry = entries.rbegin(); entry != entries.rend() && kept < kLookupCacheEntries; ++entry, ++kept)
    {
        bytes += entry->wsText.utf8_str().length();
        if (bytes > kLookupCacheTextBytes)
            break;
    }
    entries.erase(entries.begin(), entries.end() - kept);
}

NetworkRange CacheRangeFor(const std::vector<NetworkRange>& candidates, const IpBytes& address,
                           const NetworkRange& registryBlock)
{
    NetworkRange best;
    if (!registryBlock.Contains(address))
        return best;
    for (const NetworkRange& range : candidates)
        if (range.Contains(address) && registryBlock.Contains(range.first) && registryBlock.Contains(range.last) &&
            (!best.bValid || range.IsNarrowerThan(best)))
            best = range;
    return best;
}

LookupCache::LookupCache(const wxString& wsPath) : m_path(wsPath.utf8_string())
{
    m_thread = std::thread([this] { Run(); });
}

LookupCache::~LookupCache()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bQuit = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

bool LookupCache::Find(const IpBytes& address, time_t now, CachedLookup& found) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const CachedLookup* best = nullptr;
    for (const CachedLookup& entry : m_entries)
        if (Fresh(entry, now) && entry.range.Contains(address) && (!best || entry.range.IsNarrowerThan(best->range)))
            best = &entry;
    if (best)
        // Copied with buffers of its own: the entry's text stays with this thread's strings.
        found = {best->range, wxString(best->wsText.wc_str(), best->wsText.length()), best->stored};
    return best != nullptr;
}

void LookupCache::Store(const NetworkRange& range, const wxString& wsText, time_t now)
{
    if (!range.bValid || wsText.length() > kLookupCacheTextChars)
        return;  // nothing worth keeping
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                       [&](const CachedLookup& e) { return SameRange(e.range, range); }),
                        m_entries.end());
        m_entries.push_back({range, wxString(wsText.wc_str(), wsText.length()), now});
        TrimLookupCache(m_entries, now);
        ++m_uChanges;
    }
    m_changed.notify_all();
}

void LookupCache::Clear()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.clear();
        ++m_uChanges;
    }
    m_changed.notify_all();
}

void LookupCache::AddProblemListener(const void* owner, ProblemListener listener)
{
    std::vector<wxString> untold;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_listeners.emplace_back(owner, listener);
        untold.swap(m_untold);
    }
    std::lock_guard<std::mutex> running(m_listenerMutex);
    for (const wxString& wsProblem : untold)
        listener(wsProblem);
}

void LookupCache::RemoveProblemListener(const void* owner)
{
    std::lock_guard<std::mutex> running(m_listenerMutex);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(),
                                     [owner](const auto& entry) { return entry.first == owner; }),
                      m_listeners.end());
}

void LookupCache::TellProblem(const wxString& wsProblem)
{
    std::lock_guard<std::mutex> running(m_listenerMutex);
    std::vector<std::pair<const void*, ProblemListener>> listeners;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        listeners = m_listeners;
        if (listeners.empty())
            m_untold.push_back(wsProblem);
    }
    for (const auto& entry : listeners)
        entry.second(wsProblem);
}

void LookupCache::Settle()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_bLoaded && m_uWritten == m_uChanges; });
}

void LookupCache::Run()
{
    Load();
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        m_changed.wait(lock, [this] { return m_bQuit || m_uWritten != m_uChanges; });
        if (m_uWritten == m_uChanges)
            return;  // asked to end with nothing left to write
        // Only the newest state is written: stores that came meanwhile are in it.
        const unsigned uChanges = m_uChanges;
        const std::vector<CachedLookup> entries = m_entries;
        lock.unlock();
        Write(entries);
        lock.lock();
        m_uWritten = uChanges;
        m_changed.notify_all();
    }
}

void LookupCache::Load()
{
    std::string bytes;
    wxString wsProblem;
    const bool bRead = ReadKeptFile(wxString::FromUTF8(m_path), kMaxReadBytes, bytes, wsProblem);
    std::vector<CachedLookup> loaded = bRead ? ParseLookupCache(bytes) : std::vector<CachedLookup>();
    bytes = std::string();
    const size_t read = loaded.size();
    // Bounded before the lock is taken: the window may be looking something up meanwhile.
    TrimLookupCache(loaded, time(nullptr));
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // What was stored while the file was read is newer than the file.
        for (CachedLookup& entry : m_entries)
        {
            loaded.erase(std::remove_if(loaded.begin(), loaded.end(),
                                        [&](const CachedLookup& e) { return SameRange(e.range, entry.range); }),
                         loaded.end());
            loaded.push_back(std::move(entry));
        }
        if (!m_entries.empty())
            TrimLookupCache(loaded, time(nullptr));
        m_entries = std::move(loaded);
        // A file beyond today's bounds is written back within them.
        if (m_entries.size() != read && m_uWritten == m_uChanges)
            ++m_uChanges;
        m_bLoaded = true;
    }
    m_changed.notify_all();
    if (!bRead)
        TellProblem(wxString::Format(_("The WhoIs cache '%s' could not be read (%s); it is started afresh."),
                                     wxString::FromUTF8(m_path), wsProblem));
}

void LookupCache::Write(const std::vector<CachedLookup>& entries)
{
    wxString wsProblem;
    if (!ReplaceKeptFile(wxString::FromUTF8(m_path), FormatLookupCache(entries), wsProblem))
        TellProblem(wxString::Format(_("The WhoIs cache '%s' could not be written (%s); the lookup goes on without it."),
                                     wxString::FromUTF8(m_path), wsProblem));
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
