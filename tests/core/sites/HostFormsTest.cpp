// The forms spam gives a host to slip past filters, read back as a browser
// would; the registrable domain and the defanged form for report text.
#include "core/sites/CdnRanges.h"
#include "core/sites/Defang.h"
#include "core/sites/HostForms.h"
#include "core/sites/PartyReason.h"
#include "core/sites/RegistrableDomain.h"

#include <gtest/gtest.h>

namespace
{
struct NumericCase
{
    const char* host;
    const char* ipv4;  // nullptr: not an address
};

TEST(HostForms, NumericHostsReadAsInetAtonDoes)
{
    const NumericCase cases[] = {
        {"1370164356", "81.171.12.132"},       {"0x33c3770d", "51.195.119.13"},
        {"0X40785EDD", "64.120.94.221"},       {"0137.0323.0053.0062", "95.211.43.50"},
        {"192.168.1", "192.168.0.1"},          {"10.65535", "10.0.255.255"},
        {"0x7f.1", "127.0.0.1"},               {"192.0.2.1", "192.0.2.1"},
        {"4294967295", "255.255.255.255"},     {"4294967296", nullptr},
        {"256.1.1.1", nullptr},                {"1.2.3.4.5", nullptr},
        {"08.1.1.1", nullptr},                 {"0x", nullptr},
        {"1..2", nullptr},                     {"example.com", nullptr},
        {"99999999999999999999999999", nullptr}, {"1.2.3.256", nullptr},
    };
    for (const NumericCase& c : cases)
    {
        const std::optional<std::string> ipv4 = NumericHostToIpv4(c.host);
        if (c.ipv4)
            EXPECT_EQ(ipv4.value_or("(none)"), c.ipv4) << c.host;
        else
            EXPECT_FALSE(ipv4) << c.host << " read as " << *ipv4;
    }
}

TEST(HostForms, DefangedSchemesAndDotsAreWrittenPlainly)
{
    EXPECT_EQ(RefangText("see hxxp://bad[.]example(.)com/x and hXXps://a{.}b[dot]c"),
              "see http://bad.example.com/x and https://a.b.c");
    EXPECT_EQ(RefangText("h**ps://x[.]y"), "https://x.y");
    // Only a scheme standing alone: a word ending in "hxxp" is not one.
    EXPECT_EQ(RefangText("ahxxp://x"), "ahxxp://x");
    EXPECT_EQ(RefangText("[x] (y) [."), "[x] (y) [.");
}

struct HostCase
{
    const char* written;
    const char* ascii;
    const char* unicode;
};

TEST(HostForms, HostsAreShownAsPunycodeAndAsUnicode)
{
    const HostCase cases[] = {
        {"alerta-suspens\xc3\xa3o-gov.com", "xn--alerta-suspenso-gov-8vb.com", "alerta-suspens\xc3\xa3o-gov.com"},
        {"xn--alerta-suspenso-gov-8vb.com", "xn--alerta-suspenso-gov-8vb.com", "alerta-suspens\xc3\xa3o-gov.com"},
        // Mathematical bold letters that compatibility mapping makes ASCII.
        {"\xf0\x9d\x98\x81\xf0\x9d\x97\xbf.uk", "tr.uk", "tr.uk"},
        {"WWW.Example.COM.", "www.example.com", "www.example.com"},
        {"%77%77%77.example.com", "www.example.com", "www.example.com"},
        {"1370164356", "81.171.12.132", "81.171.12.132"},
        {"[2001:DB8::1]", "[2001:db8::1]", "[2001:db8::1]"},
    };
    for (const HostCase& c : cases)
    {
        const HostNames names = NormaliseHost(c.written);
        EXPECT_EQ(names.error, "") << c.written;
        EXPECT_EQ(names.ascii, c.ascii) << c.written;
        EXPECT_EQ(names.unicode, c.unicode) << c.written;
    }
}

TEST(HostForms, HostsThatAreNoNamesSayWhy)
{
    EXPECT_NE(NormaliseHost(std::string(10000, 'a') + ".com").error.find("10004 characters"), std::string::npos);
    EXPECT_NE(NormaliseHost("").error, "");
    EXPECT_NE(NormaliseHost("bad\xff\xfe.com").error, "");
    EXPECT_EQ(NormaliseHost(std::string("\0\0x.example", 11)).error, "a host name with control characters");
    EXPECT_EQ(NormaliseHost("\xc2\xad\xc2\xad").error, "a host name of characters that stand for nothing");
}

TEST(RegistrableDomain, OneLabelBelowThePublicSuffix)
{
    const std::pair<const char*, const char*> cases[] = {
        {"www.example.com", "example.com"},
        {"a.b.example.co.uk", "example.co.uk"},
        {"example.com", "example.com"},
        // A name in the list's private part: its provider's domain is the one registered.
        {"xn--b-123milhas.a.run.app", "run.app"},
        {"best-pharma-express.zone", "best-pharma-express.zone"},
        {"jetrecsv.satatus", "jetrecsv.satatus"},
        {"com", ""},
        {"co.uk", ""},
        {"81.171.12.132", ""},
        {"[2001:db8::1]", ""},
        {"", ""},
    };
    for (const auto& [host, domain] : cases)
        EXPECT_EQ(RegistrableDomain(host), domain) << host;
}

TEST(Defang, UrlsCannotBeFollowedByAccident)
{
    const std::pair<const char*, const char*> cases[] = {
        {"http://bad.example.com/a.b?c=d.e", "hxxp://bad[.]example[.]com/a.b?c=d.e"},
        {"https://user@bad.example:8443/", "hxxps://user@bad[.]example:8443/"},
        {"HTTPS://Bad.Example", "hxxps://Bad[.]Example"},
        {"ftp://files.example/", "ftp://files[.]example/"},
        {"not a url", "not a url"},
    };
    for (const auto& [url, defanged] : cases)
        EXPECT_EQ(DefangUrl(url), defanged) << url;
}
TEST(PartyReason, EachPartyIsToldWhyAndUrlsAreDefangedWhenAsked)
{
    using Kind = ReportParty::Kind;
    const ReportParty relay{Kind::RelayNetwork, "192.0.2.7", "", ""};
    const ReportParty host{Kind::SiteHost, "198.51.100.7", "https://shop.example/buy?x=1", ""};
    const ReportParty registrar{Kind::Registrar, "", "https://shop.example/", "shop.example"};
    EXPECT_EQ(PartyReason(relay, true), "This spam was handed on by your network's address 192.0.2.7.");
    EXPECT_EQ(PartyReason(host, true),
              "The site advertised in this spam, hxxps://shop[.]example/buy?x=1, resolves to 198.51.100.7 on your network.");
    EXPECT_EQ(PartyReason(host, false),
              "The site advertised in this spam, https://shop.example/buy?x=1, resolves to 198.51.100.7 on your network.");
    EXPECT_EQ(PartyReason(registrar, true),
              "The domain shop.example, registered through you, is advertised in this spam.");
}

TEST(CdnRanges, AddressesInPublishedRangesAreSaidToBeTheCdns)
{
    const std::pair<const char*, const char*> cases[] = {
        {"104.16.132.229", "Cloudflare"}, {"2606:4700::6810:84e5", "Cloudflare"}, {"151.101.1.69", "Fastly"},
        {"104.15.255.255", ""},           {"81.171.12.132", ""},                  {"2001:db8::1", ""},
    };
    for (const auto& [address, cdn] : cases)
        EXPECT_EQ(CdnOfAddress(*ParseIpAddress(address)), cdn) << address;
    EXPECT_EQ(CdnNotice("Cloudflare", "104.16.132.229"),
              "104.16.132.229 belongs to Cloudflare, a content delivery network in front of the site: it forwards abuse "
              "reports to the site's real host. You can still report to it.");
}
} // namespace
