// DNS through a server of our own on loopback: addresses with CNAMEs,
// records that are missing, a CNAME loop, a server that never answers or
// answers junk, an overlong name, a Stop; and the abuse-contact zone's TXT.
#include "servers/DnsResponder.h"

#include "core/net/DnsResolver.h"
#include "core/net/StopSignal.h"
#include "core/whois/AbuseZoneLookup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace
{
using namespace norvex_test;
using Outcome = DnsAnswer::Outcome;
using Clock = std::chrono::steady_clock;

const char* const kZone =
    "shop.example A 192.0.2.10\n"
    "shop.example A 192.0.2.11\n"
    "shop.example AAAA 2001:db8::10\n"
    "www.shop.example CNAME cdn.example\n"
    "cdn.example CNAME edge.cdn.example\n"
    "edge.cdn.example A 198.51.100.7\n"
    "loop-a.example CNAME loop-b.example\n"
    "loop-b.example CNAME loop-a.example\n"
    "text-only.example TXT hello\n"
    "10.2.0.192.abuse-zone.example TXT abuse@net.example\n"
    "11.2.0.192.abuse-zone.example TXT no address here\n"
    "0.1.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.8.b.d.0.1.0.0.2.abuse-zone.example TXT \"<abuse-v6@net.example>\"\n";

class DnsOverLoopback : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.Running());
        m_options.servers = m_server.Server();
        m_options.iTimeoutMs = 300;
        m_options.iTries = 2;
        m_options.iTotalMs = 3000;
    }

    DnsAnswer Addresses(const std::string& host)
    {
        const StopSignal stop;
        return ResolveAddresses(host, m_options, stop);
    }

    DnsResponder m_server{kZone};
    DnsOptions m_options;
};

TEST_F(DnsOverLoopback, AddressesAreFoundThroughCnames)
{
    const DnsAnswer shop = Addresses("shop.example");
    EXPECT_EQ(shop.outcome, Outcome::Answered) << shop.error;
    EXPECT_EQ(shop.values, (std::vector<std::string>{"192.0.2.10", "192.0.2.11", "2001:db8::10"}));
    const DnsAnswer www = Addresses("www.shop.example");
    EXPECT_EQ(www.outcome, Outcome::Answered) << www.error;
    EXPECT_EQ(www.values, (std::vector<std::string>{"198.51.100.7"}));
}

struct FailureCase
{
    std::string host;
    Outcome outcome;
    std::string error;
    int iMaxMs;
};

TEST_F(DnsOverLoopback, EveryFailureIsBoundedAndSaysWhy)
{
    const FailureCase cases[] = {
        {"missing.example", Outcome::NoRecords, "DNS has no such records for missing.example", 2000},
        {"text-only.example", Outcome::NoRecords, "DNS has no such records for text-only.example", 2000},
        {"loop-a.example", Outcome::NoRecords, "DNS has no such records for loop-a.example", 2000},
        {"never.silent", Outcome::Failed, "no DNS server answered in time", 3500},
        {"bad.junk", Outcome::Failed, "", 3500},
        {std::string(300, 'a') + ".example", Outcome::Failed, "the name 308 characters long cannot be asked of DNS", 50},
    };
    for (const FailureCase& c : cases)
    {
        const Clock::time_point start = Clock::now();
        const DnsAnswer answer = Addresses(c.host);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        EXPECT_EQ(answer.outcome, c.outcome) << c.host << ": " << answer.error;
        EXPECT_TRUE(answer.values.empty()) << c.host;
        EXPECT_FALSE(answer.error.empty()) << c.host;
        if (!c.error.empty())
            EXPECT_EQ(answer.error, c.error) << c.host;
        EXPECT_LT(ms, c.iMaxMs) << c.host;
    }
}

TEST_F(DnsOverLoopback, AStopEndsAWaitAtOnce)
{
    m_options.iTimeoutMs = 5000;
    m_options.iTotalMs = 20000;
    StopSignal stop;
    auto running = std::async(std::launch::async, [&] { return ResolveAddresses("never.silent", m_options, stop); });
    ASSERT_EQ(running.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    const Clock::time_point start = Clock::now();
    stop.Raise();
    ASSERT_EQ(running.wait_for(std::chrono::seconds(2)), std::future_status::ready);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_EQ(running.get().outcome, Outcome::Stopped);
}

TEST_F(DnsOverLoopback, TheAbuseContactZoneNamesAnAddressPerNetwork)
{
    const StopSignal stop;
    const auto look = [&](const char* address) {
        return LookUpAbuseZone(*ParseIpAddress(address), "abuse-zone.example", m_options, stop);
    };
    const AbuseZoneResult v4 = look("192.0.2.10");
    EXPECT_EQ(v4.outcome, Outcome::Answered);
    EXPECT_EQ(v4.emails, std::vector<std::string>{"abuse@net.example"});
    EXPECT_EQ(v4.line, "The abuse-contact zone abuse-zone.example names abuse@net.example for 192.0.2.10.");
    const AbuseZoneResult v6 = look("2001:db8::10");
    EXPECT_EQ(v6.emails, std::vector<std::string>{"abuse-v6@net.example"});
    const AbuseZoneResult text = look("192.0.2.11");
    EXPECT_EQ(text.outcome, Outcome::NoRecords);
    EXPECT_EQ(text.line, "The abuse-contact zone abuse-zone.example names no abuse address for 192.0.2.11.");
    EXPECT_EQ(look("192.0.2.12").outcome, Outcome::NoRecords);
}
} // namespace
