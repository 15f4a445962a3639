// Reading addresses, IANA's RDAP bootstrap files and RDAP network answers,
// and the text an answer becomes in the WhoIs pane.
#include "support/Fixtures.h"
#include "support/TestFiles.h"

#include "core/text/IpNetworks.h"
#include "core/whois/RdapBootstrap.h"
#include "core/whois/RdapNetwork.h"
#include "core/whois/RdapText.h"

#include <gtest/gtest.h>

namespace
{
using namespace norvex_test;

std::string RecordedPath(const std::string& relative)
{
    return Recorded(relative).Path();
}

IpAddress Address(const char* text)
{
    const std::optional<IpAddress> address = ParseIpAddress(text);
    EXPECT_TRUE(address) << text;
    return address.value_or(IpAddress{});
}

std::string OwnFixture(const std::string& name)
{
    return ReadFile(Own("rdap/" + name).Path());
}

TEST(RdapBootstrapFile, IanasFilesNameTheRegistryOfEachFamily)
{
    NORVEX_SKIP_UNLESS_PRESENT(Recorded("iana/ipv4.json"));
    RdapBootstrap v4, v6;
    wxString wsError;
    ASSERT_TRUE(v4.Read(ReadFile(RecordedPath("iana/ipv4.json")), wsError)) << wsError;
    ASSERT_TRUE(v6.Read(ReadFile(RecordedPath("iana/ipv6.json")), wsError)) << wsError;
    struct Case
    {
        const RdapBootstrap& bootstrap;
        const char* address;
        const char* url;
    } cases[] = {
        {v4, "193.0.6.139", "https://rdap.db.ripe.net/"},
        {v4, "41.0.0.1", "https://rdap.afrinic.net/rdap/"},
        {v4, "3.3.3.3", "https://rdap.arin.net/registry/"},
        {v4, "1.1.1.1", "https://rdap.apnic.net/"},
        {v4, "179.0.0.1", "https://rdap.lacnic.net/rdap/"},
        {v6, "2a00:1450::1", "https://rdap.db.ripe.net/"},
        {v6, "2001:4200::1", "https://rdap.afrinic.net/rdap/"},
        {v6, "2600::1", "https://rdap.arin.net/registry/"},
    };
    for (const Case& c : cases)
    {
        const RdapBootstrap::Service service = c.bootstrap.Find(Address(c.address));
        EXPECT_TRUE(service.bFound) << c.address;
        EXPECT_EQ(service.url, c.url) << c.address;
    }
    // Private and loopback blocks and the other family's addresses have no service.
    for (const char* address : {"10.0.0.1", "127.0.0.1", "2001:4200::1"})
        EXPECT_FALSE(v4.Find(Address(address)).bFound) << address;
    for (const char* address : {"fc00::1", "fe80::1", "::1", "193.0.6.139"})
        EXPECT_FALSE(v6.Find(Address(address)).bFound) << address;
}

TEST(RdapBootstrapFile, LongestPrefixWinsAndOnlyHttpsIsTaken)
{
    RdapBootstrap bootstrap;
    wxString wsError;
    ASSERT_TRUE(bootstrap.Read(R"({"services": [
        [["2001::/16"], ["https://wide.example/"]],
        [["2001:db8::/32", 7, "junk"], ["http://plain.example/", "https://narrow.example/rdap"]],
        [["2001:db8:1::/48"], ["http://only-plain.example/"]],
        [["2001:db8:4000::/36"], ["HTTP://shouting.example/", "httpS://mixed.example/"]],
        "not a service", [["192.0.2.0/24"]]
    ]})", wsError)) << wsError;
    EXPECT_EQ(bootstrap.Find(Address("2001:1::1")).url, "https://wide.example/");
    EXPECT_EQ(bootstrap.Find(Address("2001:db8:2::1")).url, "https://narrow.example/rdap");
    // The scheme in any case is taken, and written as the fetch that keeps to HTTPS expects it.
    EXPECT_EQ(bootstrap.Find(Address("2001:db8:4000::1")).url, "https://mixed.example/");
    const RdapBootstrap::Service plain = bootstrap.Find(Address("2001:db8:1::1"));
    EXPECT_TRUE(plain.bFound);
    EXPECT_EQ(plain.url, "");
    EXPECT_FALSE(bootstrap.Find(Address("192.0.2.1")).bFound);
}

TEST(RdapBootstrapFile, WhatIsNotABootstrapFileSaysWhy)
{
    struct Case
    {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "it is not valid JSON"},
        {"{\"services\": [[[\"1.0.0.0/8\"], [\"https://a/\"]]", "it is not valid JSON"},
        {"[1, 2]", "it has no list of services"},
        {"{\"services\": {}}", "it has no list of services"},
        {"{\"description\": \"\xff\"}", "it is not valid JSON: parse error at line 1, column 18: "},
        // Garbage that is not text: the parser's reason is still given.
        {"\x89PNG\r\n\x1a\n\xff\xd8", "it is not valid JSON: parse error at line 1, column 1: syntax error while "
                                         "parsing value - invalid literal; last read: '"},
    };
    for (const Case& c : cases)
    {
        RdapBootstrap bootstrap;
        wxString wsError;
        EXPECT_FALSE(bootstrap.Read(c.text, wsError)) << c.text;
        EXPECT_TRUE(wsError.StartsWith(c.reason)) << wsError;
    }
}

TEST(RdapAnswer, TheRegistriesAnswersGiveTheirAbuseContacts)
{
    NORVEX_SKIP_UNLESS_PRESENT(Recorded("rdap"));
    struct Case
    {
        const char* file;
        const char* name;
        const char* range;
        std::vector<std::string> abuse;
        const char* firstLine = nullptr;  // when there is no abuse address
    } cases[] = {
        // Typed "abuse" goes before the other address of the same contact.
        {"ripe-193.0.0.0-193.0.7.255.json", "RIPE-NCC", "193.0.0.0 - 193.0.7.255", {"abuse@ripe.net", "ops@ripe.net"}},
        // Nested inside the registrant.
        {"arin-3.0.0.0-3.127.255.255.json", "AT-88-Z", "3.0.0.0 - 3.127.255.255", {"abuse@amazonaws.com"}},
        // The same address twice in one card.
        {"apnic-1.1.1.0-1.1.1.255.json", "APNIC-LABS", "1.1.1.0 - 1.1.1.255", {"abuse@apnic.net"}},
        {"lacnic-179.0.0.0-179.0.1.255.json", "", "179.0.0.0 - 179.0.1.255", {"tomas.cribb@neuralsoft.com"}},
        // An abuse role without an address, and no abuse role at all.
        {"lacnic-177.0.0.0-177.3.255.255.json", "153304", "177.0.0.0 - 177.3.255.255", {},
         "% The abuse contact has no e-mail address in this answer"},
        {"afrinic-41.0.0.0-41.0.255.255.json", "", "41.0.0.0 - 41.0.255.255", {}, "% No abuse contact registered"},
    };
    for (const Case& c : cases)
    {
        RdapNetwork network;
        wxString wsError;
        ASSERT_TRUE(ReadRdapNetwork(ReadFile(RecordedPath(std::string("rdap/") + c.file)), network, wsError))
            << c.file << ": " << wsError;
        EXPECT_EQ(network.name, c.name) << c.file;
        EXPECT_EQ(RdapRangeText(network), c.range) << c.file;
        EXPECT_EQ(network.AbuseEmails(), c.abuse) << c.file;

        const wxString wsText = RenderRdapNetwork(network);
        const wxString wsFirstLine = wsText.BeforeFirst('\n');
        if (c.abuse.empty())
            EXPECT_EQ(wsFirstLine, c.firstLine) << c.file;
        else
            EXPECT_EQ(wsFirstLine, wxString::Format("%% Abuse contact for '%s' is '%s'", c.range, c.abuse.front()));
        for (const std::string& email : c.abuse)
            EXPECT_TRUE(wsText.Contains("abuse-mailbox:  " + email)) << c.file << "\n" << wsText;
    }
}

TEST(RdapAnswer, RangeIsShownPlainlyHoweverTheRegistryWritesIt)
{
    const struct
    {
        const char* start;
        const char* end;
        const char* shown;
    } cases[] = {
        {"62.239.237.0/32", "62.239.237.255/32", "62.239.237.0 - 62.239.237.255"},
        {"074.125.000.000", "074.125.255.255", "74.125.0.0 - 74.125.255.255"},
        // Not a range: shown as given.
        {"unknown", "62.239.237.255", "unknown - 62.239.237.255"},
    };
    for (const auto& c : cases)
    {
        RdapNetwork network;
        wxString wsError;
        ASSERT_TRUE(ReadRdapNetwork(std::string(R"({"objectClassName":"ip network","startAddress":")") + c.start +
                                        R"(","endAddress":")" + c.end + R"("})",
                                    network, wsError))
            << wsError;
        EXPECT_EQ(RdapRangeText(network), c.shown);
    }
}

TEST(RdapAnswer, NestedAbuseContactOfAnIpv6NetworkByPreference)
{
    RdapNetwork network;
    wxString wsError;
    ASSERT_TRUE(ReadRdapNetwork(OwnFixture("ipv6-nested-abuse.json"), network, wsError)) << wsError;
    EXPECT_EQ(network.AbuseEmails(),
              (std::vector<std::string>{"abuse@example.net", "noc@example.net", "reports@example.net"}));
    const wxString wsText = RenderRdapNetwork(network);
    EXPECT_TRUE(wsText.StartsWith("% Abuse contact for '2001:db8:4000:: - 2001:db8:4fff:ffff:ffff:ffff:ffff:ffff' is "
                                  "'abuse@example.net'\n"));
    // The abuse contact comes before the others, whatever their order in the answer.
    EXPECT_LT(wsText.Find("technical, abuse: ABUSE-EX1 (Example Abuse Desk)"), wsText.Find("registrant:"));
    EXPECT_TRUE(wsText.Contains("e-mail:         admin@example.net"));
    // Control characters of a value never break its line.
    EXPECT_TRUE(wsText.Contains("administrative: ADMIN-EX1 (Line break name)\n"));
    EXPECT_TRUE(wsText.Contains("remarks:        description\nremarks:        Example network for tests\n"));
}

TEST(RdapAnswer, HundredsOfContactsAndAddressesStayBounded)
{
    std::string emails, entities;
    for (int i = 0; i < 500; ++i)
        emails += std::string(i ? "," : "") + "[\"email\", {}, \"text\", \"abuse" + std::to_string(i) + "@example.net\"]";
    for (int i = 0; i < 300; ++i)
        entities += std::string(i ? "," : "") + "{\"handle\": \"E" + std::to_string(i) +
                    "\", \"roles\": [\"abuse\"], \"vcardArray\": [\"vcard\", [" + emails + "]]}";
    // Entities nested far deeper than any registry nests them.
    std::string deep;
    for (int i = 0; i < 10000; ++i)
        deep += "{\"roles\": [\"registrant\"], \"entities\": [";
    deep += "{\"handle\": \"DEEP\", \"roles\": [\"abuse\"]}";
    for (int i = 0; i < 10000; ++i)
        deep += "]}";
    const std::string answer = "{\"objectClassName\": \"ip network\", \"startAddress\": \"192.0.2.0\", "
                               "\"endAddress\": \"192.0.2.255\", \"entities\": [" +
                               entities + "," + deep + "]}";
    RdapNetwork network;
    wxString wsError;
    ASSERT_TRUE(ReadRdapNetwork(answer, network, wsError)) << wsError;
    EXPECT_EQ(network.contacts.size(), kMaxRdapContacts);
    EXPECT_EQ(network.contacts.front().emails.size(), kMaxRdapEmailsPerContact);
    EXPECT_EQ(network.contacts.front().nEmailsLeftOut, 500 - kMaxRdapEmailsPerContact);
    EXPECT_EQ(network.AbuseEmails().front(), "abuse0@example.net");
    const wxString wsText = RenderRdapNetwork(network);
    EXPECT_TRUE(wsText.Contains("% 480 more e-mail addresses left out"));
    EXPECT_TRUE(wsText.Contains("% 201 more contacts left out"));
    EXPECT_LT(wsText.length(), 200000u);
}

TEST(RdapAnswer, WhatIsNotANetworkSaysWhy)
{
    struct Case
    {
        std::string text;
        const char* reason;
    } cases[] = {
        {OwnFixture("error-not-found.json"), "the server answered with error 404: Not Found"},
        {OwnFixture("not-a-network.json"), "the answer is not an IP network"},
        {"<html>Too many requests</html>", "it is not valid JSON"},
        {"[]", "the answer is not an RDAP object"},
        {"{\"objectClassName\": \"ip network\"", "it is not valid JSON"},
    };
    for (const Case& c : cases)
    {
        RdapNetwork network;
        wxString wsError;
        EXPECT_FALSE(ReadRdapNetwork(c.text, network, wsError)) << c.text;
        EXPECT_TRUE(wsError.StartsWith(c.reason)) << wsError;
    }
}
} // namespace
