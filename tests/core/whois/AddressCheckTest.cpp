#include "core/whois/AddressCheck.h"
#include "core/whois/WhoIsWire.h"

#include <gtest/gtest.h>

namespace
{
TEST(AddressCheck, ClassicParsingRules)
{
    struct Case { const char* text; bool valid; uint32_t value; };
    const Case cases[] = {
        {"192.0.2.1", true, 0xC0000201u},
        {"0x7f.1", true, 0x7F000001u},
        {"010.0.0.1", true, 0x08000001u},  // octal part
        {"3221225985", true, 0xC0000201u},
        {"192.0.2.1 and more", true, 0xC0000201u},
        {"192.0.2.256", false, 0},
        {"192.0.2.", false, 0},
        {"1.2.3.4.5", false, 0},
        {"09.1.1.1", false, 0},
        {"", false, 0},
        {"host", false, 0},
    };
    for (const Case& c : cases)
    {
        uint32_t value = 0;
        EXPECT_EQ(ParseClassicIpv4(c.text, value), c.valid) << c.text;
        if (c.valid)
            EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(AddressCheck, RefusalsAndAcceptedAddresses)
{
    struct Case { const char* address; const char* refusal; };
    const Case cases[] = {
        {"192.0.2.1", ""},
        {"172.32.0.1", ""},
        {"223.255.255.255", ""},
        {"240.0.0.1", ""},
        {"255.255.255.255", "'255.255.255.255' is not a valid IP address"},
        {"300.1.1.1", "'300.1.1.1' is not a valid IP address"},
        {"127.0.0.1", "127.0.0.1 is part of the localhost/loopback address range"},
        {"10.1.2.3", "10.1.2.3 is part of the private address range"},
        {"172.16.0.0", "172.16.0.0 is part of the private address range"},
        {"172.31.255.255", "172.31.255.255 is part of the private address range"},
        {"192.168.1.1", "192.168.1.1 is part of the private address range"},
        {"169.254.10.10", "169.254.10.10 is part of the AutoConfig address range"},
        {"224.0.0.1", "224.0.0.1 is part of the MultiCast address range"},
        {"239.255.255.255", "239.255.255.255 is part of the MultiCast address range"},
        {"0x7f000001", "0x7f000001 is part of the localhost/loopback address range"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckWhoIsAddress(c.address), c.refusal) << c.address;
}

TEST(AddressCheck, QueryTextMustFitOneLineOfTheBuffer)
{
    const wxString longest = "192.0.2.1 " + wxString('x', kMaxWhoIsQueryBytes - 10);
    EXPECT_EQ(CheckWhoIsAddress(longest), "");
    EXPECT_EQ(MakeWhoIsQueryLine(longest).size(), 128u);

    const wxString tooLong = longest + "x";
    EXPECT_EQ(CheckWhoIsAddress(tooLong), wxString::Format("'%s' is not a valid IP address", tooLong));
    for (const wxString& smuggled : {wxString("192.0.2.1\rquery"), wxString("192.0.2.1 \x01"),
                                     wxString::FromUTF8("192.0.2.1 \xe2\x82\xac")})
        EXPECT_NE(CheckWhoIsAddress(smuggled), "") << smuggled;

    EXPECT_EQ(MakeWhoIsQueryLine("192.0.2.1"), "192.0.2.1\r\n");
}
} // namespace
