#include "core/whois/LookupCache.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace
{
using namespace norvex_test;

IpBytes Address(const char* text)
{
    IpBytes bytes{};
    EXPECT_TRUE(ParseIpBytes(text, bytes)) << text;
    return bytes;
}

TEST(LookupCache, NarrowestFreshRangeWinsForADay)
{
    const std::string dir = MakeTempDir("cache");
    LookupCache cache(dir + "/whois-cache.json");
    const time_t now = 1'700'000'000;
    wxString error;
    ASSERT_TRUE(cache.Store(ParseNetworkRange("192.0.0.0 - 192.0.255.255"), "wide", now - 100, error));
    ASSERT_TRUE(cache.Store(ParseNetworkRange("192.0.2.0/24"), "narrow", now - 50, error));
    ASSERT_TRUE(cache.Store(ParseNetworkRange("2001:db8::/32"), "six", now, error));

    CachedLookup found;
    ASSERT_TRUE(cache.Find(Address("192.0.2.77"), now, found));
    EXPECT_EQ(found.wsText, "narrow");
    EXPECT_EQ(found.stored, now - 50);
    ASSERT_TRUE(cache.Find(Address("192.0.9.1"), now, found));
    EXPECT_EQ(found.wsText, "wide");
    ASSERT_TRUE(cache.Find(Address("2001:db8:1::5"), now, found));
    EXPECT_EQ(found.wsText, "six");
    EXPECT_FALSE(cache.Find(Address("198.51.100.1"), now, found));
    // A day later the entries are not used any more.
    EXPECT_FALSE(cache.Find(Address("192.0.2.77"), now + kLookupCacheSeconds, found));

    // The same range again replaces its entry.
    ASSERT_TRUE(cache.Store(ParseNetworkRange("192.0.2.0 - 192.0.2.255"), "again", now, error));
    ASSERT_TRUE(cache.Find(Address("192.0.2.1"), now, found));
    EXPECT_EQ(found.wsText, "again");
    EXPECT_EQ(ParseLookupCache(ReadFile(dir + "/whois-cache.json")).size(), 3u);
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

    // A cache that cannot be written says so and keeps nothing half-written.
    LookupCache unwritable("/proc/no-such-dir/whois-cache.json");
    wxString error;
    EXPECT_FALSE(unwritable.Store(ParseNetworkRange("192.0.2.0/24"), "x", 1, error));
    EXPECT_TRUE(error.Contains("could not be written")) << error;
}

TEST(LookupCache, AgeIsSaidInHoursAndMinutes)
{
    EXPECT_EQ(DescribeAge(30), "less than a minute");
    EXPECT_EQ(DescribeAge(5 * 60 + 10), "5 min");
    EXPECT_EQ(DescribeAge(3 * 3600 + 12 * 60), "3 h 12 min");
}
} // namespace
