#include "core/whois/LookupCache.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <sys/mount.h>
#include <unistd.h>

namespace
{
using namespace norvex_test;

IpBytes Address(const char* text)
{
    IpBytes bytes{};
    EXPECT_TRUE(ParseIpBytes(text, bytes)) << text;
    return bytes;
}

// What the cache told its listener.
class Problems
{
public:
    explicit Problems(LookupCache& cache) : m_cache(cache)
    {
        cache.AddProblemListener(this, [this](const wxString& wsProblem) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_told.push_back(wsProblem.ToStdString(wxConvUTF8));
        });
    }
    ~Problems() { m_cache.RemoveProblemListener(this); }
    std::vector<std::string> Told()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_told;
    }

private:
    LookupCache& m_cache;
    std::mutex m_mutex;
    std::vector<std::string> m_told;
};

TEST(LookupCache, NarrowestFreshRangeWinsForADayAndOutlivesTheProgram)
{
    const std::string path = MakeTempDir("cache") + "/whois-cache.json";
    const time_t now = time(nullptr);
    {
        LookupCache cache(path);
        cache.Store(ParseNetworkRange("192.0.0.0 - 192.0.255.255"), "wide", now - 100);
        cache.Store(ParseNetworkRange("192.0.2.0/24"), "narrow", now - 50);
        cache.Store(ParseNetworkRange("2001:db8::/32"), "six", now);
        // The same range again replaces its entry.
        cache.Store(ParseNetworkRange("2001:db8:: - 2001:db8:ffff:ffff:ffff:ffff:ffff:ffff"), "six again", now);
    }
    LookupCache cache(path);
    cache.Settle();
    CachedLookup found;
    ASSERT_TRUE(cache.Find(Address("192.0.2.77"), now, found));
    EXPECT_EQ(found.wsText, "narrow");
    EXPECT_EQ(found.stored, now - 50);
    ASSERT_TRUE(cache.Find(Address("192.0.9.1"), now, found));
    EXPECT_EQ(found.wsText, "wide");
    ASSERT_TRUE(cache.Find(Address("2001:db8:1::5"), now, found));
    EXPECT_EQ(found.wsText, "six again");
    EXPECT_FALSE(cache.Find(Address("198.51.100.1"), now, found));
    // A day later the entries are not used any more.
    EXPECT_FALSE(cache.Find(Address("192.0.2.77"), now + kLookupCacheSeconds, found));
    EXPECT_EQ(ParseLookupCache(ReadFile(path)).size(), 3u);
}

TEST(LookupCache, DamagedFilesGiveWhatIsSound)
{
    const std::vector<CachedLookup> one = {{ParseNetworkRange("192.0.2.0/24"), wxString::FromUTF8("M\xc3\xbcller"), 5}};
    const std::string good = FormatLookupCache(one);
    ASSERT_EQ(ParseLookupCache(good).size(), 1u);
    EXPECT_EQ(ParseLookupCache(good)[0].wsText, wxString::FromUTF8("M\xc3\xbcller"));
    for (const std::string& bad : {std::string(), std::string("{"), std::string("[]"), std::string("{\"entries\":5}"),
                                   good.substr(0, good.size() / 2), std::string("\xff\xfe junk")})
        EXPECT_TRUE(ParseLookupCache(bad).empty()) << bad;
    // One bad entry among good ones costs only itself.
    const std::string mixed = R"({"entries":[{"first":"x","last":"192.0.2.9","stored":1,"text":"a"},)"
                              R"({"first":"192.0.2.0","last":"192.0.2.255","stored":1,"text":"b"},)"
                              R"({"first":"192.0.2.255","last":"192.0.2.0","stored":1,"text":"c"},)"
                              R"({"first":"192.0.2.0","last":"192.0.2.255","stored":"1","text":"d"}]})";
    const std::vector<CachedLookup> read = ParseLookupCache(mixed);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].wsText, "b");
}

TEST(LookupCache, FileStaysWithinItsBoundsOldestFirst)
{
    const time_t now = time(nullptr);
    // A file of an earlier version: 200 entries of 60 KB each, 12 MB in all.
    std::vector<CachedLookup> many;
    for (unsigned i = 0; i < kLookupCacheEntries; ++i)
        many.push_back({ParseNetworkRange(wxString::Format("10.%u.0.0/16", i)), wxString('x', 60 * 1024) + "#" +
                                                                                   wxString::Format("%u", i),
                        now - 1000 + static_cast<time_t>(i)});
    const std::string path = MakeTempDir("cache") + "/whois-cache.json";
    WriteFile(path, FormatLookupCache(many));

    LookupCache cache(path);
    cache.Settle();
    // Read once and written back within the bounds, the newest kept.
    const std::vector<CachedLookup> kept = ParseLookupCache(ReadFile(path));
    ASSERT_FALSE(kept.empty());
    EXPECT_LT(kept.size(), many.size());
    EXPECT_LE(ReadFile(path).size(), kLookupCacheTextBytes + kept.size() * 200);
    EXPECT_EQ(kept.back().wsText, many.back().wsText);
    CachedLookup found;
    EXPECT_FALSE(cache.Find(Address("10.0.0.1"), now, found));
    EXPECT_TRUE(cache.Find(Address("10.199.0.1"), now, found));

    // Stores beyond the count push the oldest out too.
    for (unsigned i = 0; i < kLookupCacheEntries + 5; ++i)
        cache.Store(ParseNetworkRange(wxString::Format("172.%u.%u.0/24", 16 + i / 256, i % 256)), "short", now);
    cache.Settle();
    EXPECT_EQ(ParseLookupCache(ReadFile(path)).size(), kLookupCacheEntries);
}

TEST(LookupCache, FileThatCannotBeWrittenIsToldOnceAndKeepsWhatItHeld)
{
    // A full disk: a small file system of its own, filled to the last byte.
    const std::string dir = MakeTempDir("fulldisk");
    if (mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "a 64 KB tmpfs cannot be mounted here (needs root): " << std::strerror(errno);
    struct Unmount
    {
        std::string dir;
        ~Unmount() { umount2(dir.c_str(), MNT_DETACH); }
    } unmount{dir};

    const std::string path = dir + "/whois-cache.json";
    const time_t now = time(nullptr);
    const std::string before = FormatLookupCache({{ParseNetworkRange("192.0.2.0/24"), "kept", now}});
    WriteFile(path, before);
    {
        std::string filler(4096, 'f');
        FILE* fill = fopen((dir + "/filler").c_str(), "wb");
        ASSERT_NE(fill, nullptr);
        while (fwrite(filler.data(), 1, filler.size(), fill) == filler.size() && fflush(fill) == 0)
        {
        }
        fclose(fill);
    }

    LookupCache cache(path);
    Problems problems(cache);
    cache.Store(ParseNetworkRange("198.51.100.0/24"), wxString('y', 20000), now);
    cache.Settle();
    const std::vector<std::string> told = problems.Told();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("could not be written (No space left on device); the lookup goes on without it."),
              std::string::npos)
        << told[0];
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_FALSE(FileExists(path + ".new"));
    // What was stored is still answered from memory.
    CachedLookup found;
    EXPECT_TRUE(cache.Find(Address("198.51.100.7"), now, found));

    // A problem found before anyone listens is told to the first listener.
    LookupCache unwritable(dir + "/no-such-dir/whois-cache.json");
    unwritable.Store(ParseNetworkRange("192.0.2.0/24"), "x", now);
    unwritable.Settle();
    Problems late(unwritable);
    ASSERT_EQ(late.Told().size(), 1u);
    EXPECT_NE(late.Told()[0].find("No such file or directory"), std::string::npos);
}

TEST(LookupCache, AnswerIsKeptUnderTheNarrowestRangeWithinTheRegistryBlock)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> ranges;
        const char* address;
        const char* block;
        const char* kept;  // "" when nothing is kept
    };
    const Case cases[] = {
        {"a mirror record wider than the network", {"210.107.0.0 - 210.107.127.255", "210.106.224.0 - 210.107.127.255"},
         "210.107.3.4", "210.0.0.0/8", "210.107.0.0 - 210.107.127.255"},
        {"the whole space, as for space a registry does not manage", {"0.0.0.0 - 255.255.255.255"}, "62.239.237.9",
         "62.0.0.0/8", ""},
        {"the whole space, then the right registry's network", {"0.0.0.0 - 255.255.255.255", "62.239.237.0/24"},
         "62.239.237.9", "62.0.0.0/8", "62.239.237.0 - 62.239.237.255"},
        {"a range beside the address", {"192.0.3.0/24"}, "192.0.2.1", "192.0.0.0/8", ""},
        {"no block known", {"2001:db8::/32"}, "2001:db8::1", "", ""},
        {"IPv6 within its block", {"2001:db8::/32", "2001:db8:12::/48"}, "2001:db8:12::1", "2001:db8::/29",
         "2001:db8:12:: - 2001:db8:12:ffff:ffff:ffff:ffff:ffff"},
    };
    for (const Case& c : cases)
    {
        std::vector<NetworkRange> ranges;
        for (const char* range : c.ranges)
            ranges.push_back(ParseNetworkRange(range));
        const NetworkRange kept = CacheRangeFor(ranges, Address(c.address), ParseNetworkRange(c.block));
        EXPECT_EQ(kept.bValid ? FormatIpBytes(kept.first) + " - " + FormatIpBytes(kept.last) : wxString(), c.kept)
            << c.name;
    }
}

TEST(LookupCache, AgeIsSaidInHoursAndMinutes)
{
    EXPECT_EQ(DescribeAge(30), "less than a minute");
    EXPECT_EQ(DescribeAge(5 * 60 + 10), "5 min");
    EXPECT_EQ(DescribeAge(3 * 3600 + 12 * 60), "3 h 12 min");
}
} // namespace
