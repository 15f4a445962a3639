// Answers kept per network for a day, so a second lookup of an address in
// the same range is shown at once and the registries' query limits are
// spared. Any kind of lookup (WHOIS, RDAP) stores what it showed under the
// range its answer named. The entries live in memory; the JSON file in the
// data directory is read once and written after each change on the cache's
// own thread, so a large or unwritable file never holds up the window.
#pragma once

#include "core/whois/NetworkRange.h"

#include <wx/string.h>

#include <condition_variable>
#include <ctime>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// The cache's file in the data directory.
constexpr const char* kLookupCacheFile = "whois-cache.json";

struct CachedLookup
{
    NetworkRange range;
    wxString wsText;      // the results as they were shown
    time_t stored = 0;    // seconds since the epoch
};

// How long an entry is used.
constexpr time_t kLookupCacheSeconds = 24 * 60 * 60;
// Entries kept at the most, the longest text kept, and the most the texts
// may take together in the file (UTF-8): the oldest entries go first.
constexpr size_t kLookupCacheEntries = 200;
constexpr size_t kLookupCacheTextChars = 512 * 1024;
constexpr size_t kLookupCacheTextBytes = 4 * 1024 * 1024;

// Reads the file's text; entries that are malformed are skipped, a file that
// is not our JSON gives none.
std::vector<CachedLookup> ParseLookupCache(std::string_view bytes);
std::string FormatLookupCache(const std::vector<CachedLookup>& entries);
// Drops what is a day old and, oldest first, what goes beyond the bounds;
// what is left is in the order stored.
void TrimLookupCache(std::vector<CachedLookup>& entries, time_t now);

// The range to keep an answer under: the narrowest candidate that holds the
// address and lies within the block the registry gives the server that
// answered (registries name 0.0.0.0 - 255.255.255.255 for space they do not
// manage); invalid when none fits or the block is not known.
NetworkRange CacheRangeFor(const std::vector<NetworkRange>& candidates, const IpBytes& address,
                           const NetworkRange& registryBlock);

class LookupCache
{
public:
    // Starts reading the file on the cache's thread.
    explicit LookupCache(const wxString& wsPath);
    // Writes what is not written yet, then ends the thread.
    ~LookupCache();
    LookupCache(const LookupCache&) = delete;
    LookupCache& operator=(const LookupCache&) = delete;

    // The narrowest entry younger than a day whose range holds the address
    // (none while the file is still being read).
    bool Find(const IpBytes& address, time_t now, CachedLookup& found) const;
    // Keeps the text under the range (replacing an entry of the same range)
    // and has the file written on the cache's thread.
    void Store(const NetworkRange& range, const wxString& wsText, time_t now);

    // Drops every entry, in the file too.
    void Clear();

    // Told each problem with the file (on the cache's thread, so it must
    // only pass the text on); problems found before a listener came are
    // told to the first one. One listener per owner.
    using ProblemListener = std::function<void(const wxString& wsProblem)>;
    void AddProblemListener(const void* owner, ProblemListener listener);
    // Returns once no call of the owner's listener runs any more.
    void RemoveProblemListener(const void* owner);

    // Returns once the file is read and every change so far is written.
    void Settle();

private:
    void Run();
    void Load();
    void Write(const std::vector<CachedLookup>& entries);
    void TellProblem(const wxString& wsProblem);

    const std::string m_path;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<CachedLookup> m_entries;  // guarded by m_mutex, as is all below
    bool m_bLoaded = false;
    unsigned m_uChanges = 0;   // stores so far
    unsigned m_uWritten = 0;   // stores the file holds (or that failed)
    bool m_bQuit = false;
    std::vector<std::pair<const void*, ProblemListener>> m_listeners;
    std::vector<wxString> m_untold;
    std::mutex m_listenerMutex;  // held while a listener runs
    std::thread m_thread;
};

// "3 h 12 min", "5 min", "less than a minute".
wxString DescribeAge(time_t seconds);
