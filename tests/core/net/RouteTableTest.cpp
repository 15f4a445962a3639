#include "core/net/RouteTable.h"

#include <gtest/gtest.h>

namespace
{
const char* const kHeader = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

struct RouteCase
{
    const char* name;
    std::string table;
    bool hasDefault;
};

TEST(RouteTableTest, AnswersOnlyWhetherADefaultRouteExists)
{
    const RouteCase cases[] = {
        {"empty", "", false},
        {"header only", kHeader, false},
        {"default route", std::string(kHeader) + "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n", true},
        {"link routes only",
         std::string(kHeader) + "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n"
                                "lo\t0000007F\t00000000\t0001\t0\t0\t0\t000000FF\t0\t0\t0\n",
         false},
        {"default after others",
         std::string(kHeader) + "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n"
                                "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0",
         true},
        {"garbage", "\x01\x02 00000000\n\n   \n", false},
    };
    for (const RouteCase& c : cases)
        EXPECT_EQ(RouteTableHasDefaultRoute(c.table), c.hasDefault) << c.name;
}

TEST(RouteTableTest, UnreadableTableHasNoDefaultRoute)
{
    EXPECT_FALSE(FileHasDefaultRoute("/nonexistent/route"));
    EXPECT_FALSE(FileHasDefaultRoute("/proc"));
}

} // namespace
