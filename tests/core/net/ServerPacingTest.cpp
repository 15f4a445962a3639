// The pacing of queries per server, on a clock the test turns by hand.
#include "core/net/ServerPacing.h"
#include "core/net/StopSignal.h"
#include "core/road/ContactSourcesFor.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using namespace std::chrono_literals;
using Clock = ServerPacing::Clock;

TEST(ServerPacing, OneQueryASecondToEachServerAndLongerWhenPaused)
{
    Clock::time_point now{};
    ServerPacing pacing(1s, [&now] { return now; });
    const StopSignal stop;

    EXPECT_EQ(pacing.WaitFor("whois.ripe.net"), Clock::duration::zero());
    ASSERT_TRUE(pacing.Take("whois.ripe.net", stop));
    EXPECT_EQ(pacing.WaitFor("whois.ripe.net"), 1s);
    EXPECT_EQ(pacing.WaitFor("whois.arin.net"), Clock::duration::zero()); // another server: its own turn
    now += 400ms;
    EXPECT_EQ(pacing.WaitFor("whois.ripe.net"), 600ms);
    now += 600ms;
    EXPECT_EQ(pacing.WaitFor("whois.ripe.net"), Clock::duration::zero());

    // "Too many requests": a pause longer than the gap, which a later query does not shorten.
    pacing.Pause("whois.ripe.net", 60s);
    pacing.Asked("whois.ripe.net");
    EXPECT_EQ(pacing.WaitFor("whois.ripe.net"), 60s);
    now += 60s;
    EXPECT_TRUE(pacing.Take("whois.ripe.net", stop));
}

TEST(ServerPacing, StopEndsTheWaitForATurn)
{
    ServerPacing pacing(1h);
    StopSignal stop;
    ASSERT_TRUE(pacing.Take("whois.example", stop));
    std::thread stopper([&stop] { stop.Raise(); });
    EXPECT_FALSE(pacing.Take("whois.example", stop)); // would wait an hour
    stopper.join();
}

TEST(ServerPacing, TooManyRequestsIsToldFromOrdinaryText)
{
    const std::pair<const char*, bool> cases[] = {
        {"the server answered HTTP 429 Too Many Requests", true},
        {"%ERROR:201: access denied - query limit exceeded", true},
        {"Rate limit reached, try again later", true},
        {"inetnum: 203.0.113.0 - 203.0.113.255\norigin: AS429", false},
        {"the connection timed out", false},
    };
    for (const auto& [text, bSays] : cases)
        EXPECT_EQ(SaysTooManyRequests(text), bSays) << text;
}
} // namespace
