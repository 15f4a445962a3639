// The address blocks answers name, in the forms registries write them.
#include "core/whois/NetworkRange.h"

#include <gtest/gtest.h>

namespace
{
wxString Text(const NetworkRange& range)
{
    return range.bValid ? FormatIpBytes(range.first) + " - " + FormatIpBytes(range.last) : wxString();
}

TEST(NetworkRange, EveryFormRegistriesWrite)
{
    struct Case
    {
        const char* written;
        const char* range;  // as read back, or "" when refused
    } cases[] = {
        {"193.0.0.0 - 193.0.7.255", "193.0.0.0 - 193.0.7.255"},
        {" 3.0.0.0-3.127.255.255 ", "3.0.0.0 - 3.127.255.255"},
        {"192.0.2.77/24", "192.0.2.0 - 192.0.2.255"},
        {"200.160/12", "200.160.0.0 - 200.175.255.255"},
        {"0/0", "0.0.0.0 - 255.255.255.255"},
        {"2001:DB8:4000:: - 2001:db8:4fff:ffff:ffff:ffff:ffff:ffff", "2001:db8:4000:: - 2001:db8:4fff:ffff:ffff:ffff:ffff:ffff"},
        {"2001:db8::/32", "2001:db8:: - 2001:db8:ffff:ffff:ffff:ffff:ffff:ffff"},
        {"::ffff:192.0.2.0 - 192.0.2.9", "192.0.2.0 - 192.0.2.9"},
        {"192.0.2.9 - 192.0.2.0", ""},
        {"192.0.2.0 - 2001:db8::", ""},
        {"192.0.2.0/33", ""},
        {"2001:db8::/129", ""},
        {"200.160./12", ""},
        // Host prefixes and zero-padded parts (decimal, never octal) as some registries write them.
        {"62.239.237.0/32 - 62.239.237.255/32", "62.239.237.0 - 62.239.237.255"},
        {"074.125.000.000 - 074.125.255.255", "74.125.0.0 - 74.125.255.255"},
        {"2001:db8::/128 - 2001:db8::ff/128", "2001:db8:: - 2001:db8::ff"},
        {"192.0.2.0/24 - 192.0.2.255/24", ""},
        {"0256.0.0.0 - 10.0.0.255", ""},
        {"+1.0.0.0 - 10.0.0.255", ""},
        {"192.0.2.0", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(ParseNetworkRange(c.written)), c.range) << c.written;
}

TEST(NetworkRange, ContainsAndPrefersTheNarrower)
{
    const NetworkRange wide = ParseNetworkRange("192.0.0.0/16");
    const NetworkRange narrow = ParseNetworkRange("192.0.2.0 - 192.0.2.255");
    IpBytes inside, outside, six;
    ASSERT_TRUE(ParseIpBytes("192.0.2.1", inside));
    ASSERT_TRUE(ParseIpBytes("192.1.0.0", outside));
    ASSERT_TRUE(ParseIpBytes("::c000:201", six));  // the same bytes, but an IPv6 address
    EXPECT_TRUE(wide.Contains(inside) && narrow.Contains(inside));
    EXPECT_FALSE(wide.Contains(outside));
    EXPECT_FALSE(wide.Contains(six));
    EXPECT_TRUE(narrow.IsNarrowerThan(wide));
    EXPECT_FALSE(wide.IsNarrowerThan(narrow));
    EXPECT_FALSE(NetworkRange().Contains(inside));
}
} // namespace
