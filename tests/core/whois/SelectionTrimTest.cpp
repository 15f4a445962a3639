// Trimming a selection down to the address it holds.
#include "core/whois/SelectionTrim.h"

#include <gtest/gtest.h>

TEST(SelectionTrim, AnAddressOfEitherFamilyIsCutOutOfItsSurroundings)
{
    struct Case
    {
        const char* selected;
        const char* address;
    } cases[] = {
        {"[192.0.2.1])", "192.0.2.1"},
        {" 192.0.2.1.", "192.0.2.1"},
        {"(2603:10a6:d10:15::22)", "2603:10a6:d10:15::22"},
        {"[IPv6:2a02:6b8:c0f:170e:0:640:d60c:0]", "2a02:6b8:c0f:170e:0:640:d60c:0"},
        {"[ipv6:2a01:4f8:231:a89:3::])", "2a01:4f8:231:a89:3::"},
        {"(::1)", "::1"},
        {"(::FFFF:192.0.2.1)", "192.0.2.1"},
        {"hello", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrimToAddress(c.selected), c.address) << c.selected;
}
