#include "core/whois/AddressCheck.h"
#include "core/whois/WhoIsWire.h"

#include <gtest/gtest.h>

namespace
{
TEST(AddressCheck, DottedDecimalOnly)
{
    struct Case { const char* text; bool valid; uint32_t value; const char* canonical; };
    const Case cases[] = {
        {"192.0.2.1", true, 0xC0000201u, "192.0.2.1"},
        {"010.8.8.8", true, 0x0A080808u, "10.8.8.8"},  // leading zeros are decimal, never octal
        {"08.008.0008.8", true, 0x08080808u, "8.8.8.8"},
        {"0.0.0.0", true, 0, "0.0.0.0"},
        {"0x8.8.8.8", false, 0, ""},
        {"0x7f.1", false, 0, ""},
        {"3221225985", false, 0, ""},
        {"192.0.2", false, 0, ""},
        {"192.0.2.1 and more", false, 0, ""},
        {"192.0.2.256", false, 0, ""},
        {"192.0.2.", false, 0, ""},
        {"1.2.3.4.5", false, 0, ""},
        {"1..2.3", false, 0, ""},
        {"+1.2.3.4", false, 0, ""},
        {"", false, 0, ""},
        {"host", false, 0, ""},
    };
    for (const Case& c : cases)
    {
        uint32_t value = 0;
        wxString canonical;
        EXPECT_EQ(ParseLookupAddress(c.text, value, canonical), c.valid) << c.text;
        if (c.valid)
        {
            EXPECT_EQ(value, c.value) << c.text;
            EXPECT_EQ(canonical, c.canonical) << c.text;
        }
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
        {"2a02:6b8:c0f:170e:0:640:d60c:0", ""},
        {"2001:DB8::1", ""},
        {"::ffff:192.0.2.1", ""},
        {"::ffff:127.0.0.1", "::ffff:127.0.0.1 is part of the localhost/loopback address range"},
        {"::1", "::1 is part of the localhost/loopback address range"},
        {"fd12:3456::1", "fd12:3456::1 is part of the private address range"},
        {"fe80::1", "fe80::1 is part of the AutoConfig address range"},
        {"ff02::1", "ff02::1 is part of the MultiCast address range"},
        {"::", "'::' is not a valid IP address"},
        {"12:30:45", "'12:30:45' is not a valid IP address"},
        {"2001:db8::1 x", "'2001:db8::1 x' is not a valid IP address"},
        {"2001:db8::1::2", "'2001:db8::1::2' is not a valid IP address"},
        {"0x8.8.8.8", "'0x8.8.8.8' is not a valid IP address"},
        {"010.8.8.8", "010.8.8.8 is part of the private address range"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckWhoIsAddress(c.address), c.refusal) << c.address;
}

TEST(AddressCheck, QueryLineCarriesTheCanonicalAddressAlone)
{
    wxString canonical;
    EXPECT_EQ(CheckWhoIsAddress("062.001.002.003", &canonical), "");
    EXPECT_EQ(MakeWhoIsQueryLine(canonical), "62.1.2.3\r\n");
    for (const wxString& smuggled : {wxString("192.0.2.1\rquery"), wxString("192.0.2.1 \x01"),
                                     wxString::FromUTF8("192.0.2.1 \xe2\x82\xac"), wxString("192.0.2.1 ") + wxString('x', 200)})
        EXPECT_EQ(CheckWhoIsAddress(smuggled), wxString::Format("'%s' is not a valid IP address", smuggled));
}
} // namespace
