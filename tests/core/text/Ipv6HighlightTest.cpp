// The IPv6 highlighting pattern: every written form of an address, and text
// that only looks like one.
#include "support/Fixtures.h"
#include "support/TestFiles.h"

#include "core/text/HighlightPatterns.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

namespace
{
std::vector<std::string> Ipv6Matches(std::string_view text)
{
    const PosixRegex& regex = *highlight::Matcher(highlight::kIpv6);
    EXPECT_TRUE(regex.IsValid()) << regex.Error();
    std::vector<std::string> found;
    for (const ByteRange& r : regex.FindAll(text, ResumeAfterMatch::SkipOneChar))
        found.emplace_back(text.substr(r.start, r.length));
    return found;
}

TEST(Ipv6Highlight, EveryFormOfAnAddressAndNothingElse)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> found;
    } cases[] = {
        {"by 2002:a05:6020:714b:b0:2fe:c4ed:a296 with SMTP", {"2002:a05:6020:714b:b0:2fe:c4ed:a296"}},
        {"(2603:10a6:d10:15:cafe::b6) by", {"2603:10a6:d10:15:cafe::b6"}},
        {"[IPv6:2a02:6b8:c0f:170e:0:640:d60c:0])", {"2a02:6b8:c0f:170e:0:640:d60c:0"}},
        {"[ipv6:2a01:4f8:231:a89:3::]", {"2a01:4f8:231:a89:3::"}},
        {"from localhost (::1) and ::ffff:192.0.2.1.", {"::1", "::ffff:192.0.2.1"}},
        {"2001:0DB8:0000:0000:0000:0000:0000:0001,2001:db8::2", {"2001:0DB8:0000:0000:0000:0000:0000:0001", "2001:db8::2"}},
        {"ends with 2001:db8::1: refused", {"2001:db8::1"}},
        {"ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255", {"ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255"}},
        // Times, intervals, MAC addresses, C++ names, hex words, the bare "::".
        {"Date: Tue, 20 Dec 2022 09:00:46 +0000", {}},
        {"ExpirationInterval: 1:00:00:00.0000000 Latency: 00:00:04.1765876", {}},
        {"ether 00:1a:2b:3c:4d:5e", {}},
        {"std::string and dead::beef and ::", {}},
        // Glued to a word or to more colons, or too many groups.
        {"x2001:db8::1 2001:db8::1x 2001:db8::1:::", {}},
        {"1:2:3:4:5:6:7:8:9", {}},
        {"2001:db8:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:1", {}},
        {"fe80::1%eth0", {"fe80::1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ipv6Matches(c.text), c.found) << c.text;
}

TEST(Ipv6Highlight, TheRecordedSpamsIpv6Hops)
{
    NORVEX_SKIP_UNLESS_PRESENT(norvex_test::Recorded("spam"));
    struct Case
    {
        const char* file;
        std::vector<std::string> some;
    } cases[] = {
        {"10-modern-outlook-ipv6.eml", {"2603:10a6:d10:15::22", "2603:10b6:930:60::14", "2603:10a6:d10:15:cafe::b6"}},
        {"11-yandex-forward-ipv6-hop.eml", {"2a02:6b8:c0f:170e:0:640:d60c:0", "2603:10a6:600:314::7", "::1"}},
        {"12-gmail-forward-mangled-ip.eml", {"2002:a05:6020:714b:b0:2fe:c4ed:a296"}},
        {"13-ipv6-compressed-newsletter.eml", {"2a01:4f8:231:a89:3::", "2603:10b6:a03:45b::14"}},
    };
    for (const Case& c : cases)
    {
        const std::vector<std::string> found = Ipv6Matches(norvex_test::ReadFile(norvex_test::Recorded(std::string("spam/") + c.file).Path()));
        for (const std::string& address : c.some)
            EXPECT_NE(std::find(found.begin(), found.end(), address), found.end()) << c.file << ": " << address;
        // Everything found is an address.
        for (const std::string& address : found)
        {
            in6_addr parsed{};
            EXPECT_EQ(inet_pton(AF_INET6, address.c_str(), &parsed), 1) << c.file << ": " << address;
        }
    }
}

TEST(Ipv6Highlight, LongRunsOfAddressCharactersEndQuickly)
{
    // Each would make an unbounded pattern scan the rest of the line from every position.
    for (const std::string& run : {std::string(1 << 20, 'a'), std::string(1 << 20, ':'), std::string(1 << 20, '1')})
        EXPECT_TRUE(Ipv6Matches(run).empty());
    std::string groups;
    while (groups.size() < (1 << 20))
        groups += "1:2:";
    EXPECT_TRUE(Ipv6Matches(groups).empty());
}
} // namespace
