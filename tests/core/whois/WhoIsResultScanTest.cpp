#include "core/whois/WhoIsResultScan.h"

#include <gtest/gtest.h>

namespace
{
// E-mail matches given by line and start.
MatchList Emails(std::initializer_list<std::pair<int, int>> lineAndStart)
{
    MatchList list;
    for (const auto& [line, start] : lineAndStart)
        list.push_back({line, start, 5});
    return list;
}

TEST(WhoIsResultScan, AbuseAddressIsTheLastAddressOnAnAbuseLine)
{
    struct Case { MatchList emails; MatchList abuse; int expected; };
    const Case cases[] = {
        // "abuse-mailbox: a@x" on line 1, another address on line 3: the first wins.
        {Emails({{1, 20}, {3, 60}}), {{1, 10, 5}}, 0},
        // two addresses on the abuse line: the later one.
        {Emails({{0, 2}, {2, 30}, {2, 45}}), {{2, 25, 5}}, 2},
        // abuse on two lines: the last address on any of them.
        {Emails({{1, 20}, {4, 80}, {6, 99}}), {{1, 10, 5}, {4, 70, 5}}, 1},
        // no abuse string, or no address on its line.
        {Emails({{1, 20}}), {}, -1},
        {Emails({{1, 20}}), {{2, 30, 5}}, -1},
        {{}, {{2, 30, 5}}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickAbuseAddress(c.emails, c.abuse), c.expected);
}

TEST(WhoIsResultScan, ScrollTargetFallsBackInOrder)
{
    const MatchList emails = Emails({{1, 20}, {3, 60}});
    EXPECT_EQ(PickScrollTarget(emails, 1, 5, 7), 60);
    EXPECT_EQ(PickScrollTarget(emails, -1, 5, 7), 20);
    EXPECT_EQ(PickScrollTarget({}, -1, 5, 7), 5);
    EXPECT_EQ(PickScrollTarget({}, -1, -1, 7), 7);
    EXPECT_EQ(PickScrollTarget({}, -1, -1, -1), 0);
}
} // namespace
