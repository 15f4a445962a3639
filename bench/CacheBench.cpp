#include "CacheBench.h"

#include "BenchSupport.h"
#include "LoopbackWhoIsServer.h"

#include "core/config/DataDir.h"
#include "app/Norvex.h"
#include "core/whois/LookupCache.h"
#include "core/whois/WhoIsServerList.h"
#include "core/whois/WhoIsWire.h"
#include "frame/MyFrame.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/timer.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace
{
// Notes the longest gap between its ticks: the time the loop was away.
class LoopGapTimer : public wxTimer
{
public:
    LoopGapTimer() : m_last(Clock::now()) { Start(5); }
    void Notify() override
    {
        const Clock::time_point now = Clock::now();
        m_longest = std::max(m_longest, std::chrono::duration<double, std::milli>(now - m_last).count());
        m_last = now;
    }
    double LongestMs() const { return m_longest; }

private:
    Clock::time_point m_last;
    double m_longest = 0;
};

double PeakRssMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

double FileMb(const wxString& wsPath)
{
    struct stat info{};
    return stat(wsPath.utf8_str(), &info) == 0 ? static_cast<double>(info.st_size) / (1024 * 1024) : 0;
}
} // namespace

void PrepareCacheBench(const wxString& wsDataDir)
{
    // 100 fresh entries of 512 K characters: what the earlier bounds allowed.
    std::vector<CachedLookup> entries;
    const time_t now = time(nullptr);
    const wxString wsText = wxString('r', 512 * 1024 - 16);
    for (unsigned i = 0; i < 100; ++i)
        entries.push_back({ParseNetworkRange(wxString::Format("10.%u.0.0/16", i)), wsText, now - 60});
    wxFileName::Mkdir(wsDataDir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString wsPath = wxFileName(wsDataDir, kLookupCacheFile).GetFullPath();
    std::ofstream(wsPath.utf8_string(), std::ios::binary) << FormatLookupCache(entries);
    std::fprintf(stderr, "cache file of %.1f MB\n", FileMb(wsPath));
}

namespace
{
// One lookup whose answer is kept, until the cache has written it: the
// longest time the loop was away meanwhile.
double LookupGapMs(MyFrame* frame, const wxString& wsAddress)
{
    LoopGapTimer gaps;
    LoopbackWhoIsServer server("inetnum: " + wsAddress.utf8_string() + "/24\nabuse-mailbox: abuse@example.net\n");
    SetWhoIsPortForTests(server.Port());
    PressWhoIsIp(frame, wsAddress);
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < deadline && !(server.Closed() && frame->GetStatusBar()->GetStatusText(1).empty()))
    {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
    }
    // The loop keeps turning while the file is read and written beside it.
    std::atomic<bool> bSettled{false};
    std::thread settle([&] {
        frame->KeptAnswers().Settle();
        bSettled = true;
    });
    while (!bSettled)
    {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
    }
    settle.join();
    return gaps.LongestMs();
}
} // namespace

void RunCacheBench(MyFrame* frame, double startMs)
{
    const Clock::time_point start = Clock::now();
    wxConfigBase* config = wxConfigBase::Get();
    config->Write("/Proxy/zz-bench/Proxy", "127.0.0.1");
    wxGetApp().prefs.Set(Pref::IanaDefault, false);
    wxGetApp().prefs.Set(Pref::LastProxy, ReadWhoIsServers(*config).Index("127.0.0.1") + 1);

    Print("cache_50m_window_gap_ms", LookupGapMs(frame, "192.0.2.0"), "ms");
    Print("cache_50m_settled_ms", startMs + MillisecondsSince(start), "ms");
    Print("cache_50m_file_after_mb", FileMb(DataFilePath(kLookupCacheFile)), "MB");
    Print("peak_rss_mb", PeakRssMb(), "MB");
    // The yardstick: the same lookup with a cache of one entry.
    frame->KeptAnswers().Clear();
    delete frame->GetCurrentWhoIsDialog();
    Pump();
    Print("cache_small_window_gap_ms", LookupGapMs(frame, "198.51.100.0"), "ms");
    delete frame->GetCurrentWhoIsDialog();
    SetWhoIsPortForTests(43);
}
