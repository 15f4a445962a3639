// The Received-chain walk: addresses, networks and the relay it picks, on our
// own small chains and on real ones.
#include "core/text/ReceivedChain.h"

#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace
{
using norvex_test::Fixture;
using norvex_test::Own;
using norvex_test::ReadFile;
using norvex_test::Recorded;

TrustedNetworks Trusting(const std::string& list)
{
    const NetworkList parsed = ParseNetworkList(list);
    EXPECT_TRUE(parsed.refused.empty()) << list;
    return TrustedNetworks(parsed.networks);
}

// A message file, the networks trusted, and what the walk must say.
struct WalkCase
{
    const char* file;
    const char* trusted;
    const char* expected;
};

std::string Walk(const std::string& message, const std::string& trusted);

void ExpectWalks(Fixture (*where)(const std::string&), const std::string& folder, const std::vector<WalkCase>& cases)
{
    for (const WalkCase& c : cases)
    {
        const std::string text = ReadFile(where(folder + "/" + c.file).Path());
        ASSERT_FALSE(text.empty()) << c.file << " is missing";
        EXPECT_EQ(Walk(text, c.trusted), c.expected) << c.file << " trusting " << c.trusted;
    }
}

std::string Walk(const std::string& message, const std::string& trusted)
{
    const RelayFinding finding = FindRelay(ReadReceivedHops(message), Trusting(trusted));
    const std::string line = " line " + std::to_string(finding.hop.iLine + 1);
    switch (finding.verdict)
    {
    case RelayVerdict::Found:
        return "relay " + finding.hop.address->ToString() + " = \"" +
               message.substr(finding.hop.addressText.start, finding.hop.addressText.length) + "\"" + line;
    case RelayVerdict::Unreadable:
        return "unreadable" + line;
    case RelayVerdict::AllTrusted:
        return "all trusted";
    case RelayVerdict::NoChain:
        return "no chain";
    }
    return "";
}
} // namespace

TEST(IpNetworks, ReadAddressesAndNetworksStrictly)
{
    struct Case
    {
        const char* text;
        const char* network; // as read back, or "" when refused
    };
    const Case cases[] = {
        {"192.0.2.0/24", "192.0.2.0/24"},
        {"192.0.2.77/24", "192.0.2.0/24"},
        {"198.51.100.9", "198.51.100.9/32"},
        {"2001:DB8::/32", "2001:db8::/32"},
        {"2001:db8:10::25", "2001:db8:10::25/128"},
        {"::ffff:203.0.113.0/120", ""}, // a mapped address reads as IPv4, whose prefix ends at 32
        {"::ffff:203.0.113.1", "203.0.113.1/32"},
        {"0.0.0.0/0", "0.0.0.0/0"},
        {"10.1.2.3/7", "10.0.0.0/7"},
        {"192.0.2.0/33", ""},
        {"192.0.2.0/024", ""},
        {"192.0.2.0/", ""},
        {"01.2.3.4", ""},
        {"1.2.3", ""},
        {"300.1.2.3", ""},
        {"provider.example", ""},
        {"192.0.2.0/24x", ""},
        {"[192.0.2.1]", ""},
        {"2001:db8:::1", ""},
        {"2001:db8::1::2", ""},
        {"fe80::1%eth0", ""},
        {"12:30:45", ""},
        {"00:1a:2b:3c:4d:5e", ""},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        const std::optional<IpNetwork> network = ParseIpNetwork(c.text);
        EXPECT_EQ(network ? network->ToString() : "", c.network) << c.text;
    }

    const NetworkList list = ParseNetworkList(" 192.0.2.0/24,2001:db8::/32\nsmtp.provider.example\r\n\t10.0.0.1 ");
    ASSERT_EQ(list.networks.size(), 3u);
    EXPECT_EQ(list.refused, std::vector<std::string>{"smtp.provider.example"});
    EXPECT_EQ(TrustedNetworks(list.networks).Describe("private"), "192.0.2.0/24, 2001:db8::/32, 10.0.0.1/32, private");
}

TEST(IpNetworks, PrivateLoopbackAndLinkLocalAreAlwaysTrusted)
{
    const TrustedNetworks nobody;
    for (const char* address : {"10.9.8.7", "172.31.255.255", "192.168.0.2", "127.0.0.1", "169.254.1.1", "100.64.0.1",
                                "::1", "fe80::1", "fd00::5", "::ffff:10.0.0.1"})
        EXPECT_TRUE(nobody.IsTrusted(*ParseIpAddress(address))) << address;
    for (const char* address : {"172.32.0.1", "192.0.2.1", "11.0.0.1", "2001:db8::1", "fec0::1"})
        EXPECT_FALSE(nobody.IsTrusted(*ParseIpAddress(address))) << address;
    EXPECT_TRUE(Trusting("2001:db8::/32").IsTrusted(*ParseIpAddress("2001:db8:ffff::1")));
    EXPECT_FALSE(Trusting("192.0.2.128/25").IsTrusted(*ParseIpAddress("192.0.2.127")));
}

// Where each kind of server writes the connecting address, and what is no address.
TEST(ReceivedChain, ReadsTheConnectingAddressOfEachHop)
{
    struct Case
    {
        const char* header;
        const char* address; // "" when none can be read
    };
    const Case cases[] = {
        {"Received: from a.example (a.example [192.0.2.1]) by b", "192.0.2.1"},
        {"Received: from a.example (a.example [IPv6:2001:db8::1]) by b", "2001:db8::1"},
        {"Received: from a.example (unknown [2001:db8::2])\n\tby b", "2001:db8::2"},
        {"Received: from a.example ([192.0.2.3]:4567 helo=x) by b", "192.0.2.3"},
        {"Received: from unknown (HELO 192.0.2.200) (192.0.2.4)\n  by b", "192.0.2.4"},
        {"Received: from unknown (HELO ?10.0.0.1?) (user@dom.example@192.0.2.5) by b", "192.0.2.5"},
        {"Received: from X.PROD.EXAMPLE (2603:10a6:d10:15::22) by Y (2603:10b6::1) with", "2603:10a6:d10:15::22"},
        {"Received: from a.example [192.0.2.6]\n\tby localhost with IMAP", "192.0.2.6"},
        {"Received: from [192.0.2.7] by b with SMTP", "192.0.2.7"},
        {"Received: from [192.0.2.8] (unknown [192.0.2.9]) by b", "192.0.2.9"},
        {"Received: from 192.0.2.10 (unknown [192.0.2.11]) by b", "192.0.2.11"},
        {"Received: from a (mx.example[192.0.2.12]\n    (may be forged)) by [192.0.2.13] with", "192.0.2.12"},
        {"Received: from a (HELO b)(192.0.2.14)by c.example with local", "192.0.2.14"},
        {"RECEIVED: FROM a (a [192.0.2.15]) BY b", "192.0.2.15"},
        {"Received: from 192.0.2.16 by b", ""},               // the greeting's name only
        {"Received: from a (HELO [192.0.2.17]) by b", ""},     // ditto, in the comment qmail writes
        {"Received: from a ([user@host.192.0.2]) by b", ""},   // mangled
        {"Received: from a (a [192.0.2.300]) by b", ""},
        {"Received: from a (a [192.0.2.18) by b", ""},         // no closing bracket
        {"Received: from a (a (b (c [192.0.2.19]", "192.0.2.19"}, // unclosed comments
        {"Received: from a by b (b [192.0.2.20])", ""},        // the receiving side's own address
        {"Received: from a; Tue, 15 Dec 2026 (x [192.0.2.21])", ""},
    };
    for (const Case& c : cases)
    {
        const std::string message = std::string(c.header) + "\nSubject: s\n\nbody\n";
        const std::vector<ReceivedHop> hops = ReadReceivedHops(message);
        ASSERT_EQ(hops.size(), 1u) << c.header;
        EXPECT_TRUE(hops[0].bFromPart) << c.header;
        EXPECT_EQ(hops[0].address ? hops[0].address->ToString() : "", c.address) << c.header;
        if (hops[0].address)
        {
            const std::string written = message.substr(hops[0].addressText.start, hops[0].addressText.length);
            EXPECT_EQ(ParseIpAddress(written), hops[0].address) << c.header;
        }
    }
}

TEST(ReceivedChain, WalksOurOwnChains)
{
    ExpectWalks(Own, "received", {
        {"forwarded-chain.eml", "", "relay 2001:db8:10::25 = \"2001:db8:10::25\" line 2"},
        {"forwarded-chain.eml", "2001:db8:10::/48", "relay 198.51.100.20 = \"198.51.100.20\" line 5"},
        {"forwarded-chain.eml", "2001:db8:10::/48 198.51.100.0/24", "relay 203.0.113.99 = \"203.0.113.99\" line 8"},
        {"forwarded-chain.eml", "2001:db8:10::/48 198.51.100.0/24 203.0.113.0/24", "all trusted"},
        {"unreadable-hop.eml", "", "relay 2001:db8:10::25 = \"2001:db8:10::25\" line 1"},
        {"unreadable-hop.eml", "2001:db8::/32", "unreadable line 4"},
        {"look-alikes.eml", "", "unreadable line 1"},
        {"lmtp-delivery.eml", "", "relay 203.0.113.5 = \"203.0.113.5\" line 8"},
        {"lmtp-delivery.eml", "203.0.113.0/24", "all trusted"},
    });

    const std::vector<ReceivedHop> hops = ReadReceivedHops(ReadFile(Own("received/look-alikes.eml").Path()));
    ASSERT_EQ(hops.size(), 2u);
    EXPECT_EQ(hops[1].address->ToString(), "203.0.113.77");
}

// Real chains: each case names the networks a user of that mailbox would
// trust and the relay the walk must then pick (lines counted from 1).
TEST(ReceivedChain, WalksRealChains)
{
    NORVEX_SKIP_UNLESS_PRESENT(Recorded("spam"));
    ExpectWalks(Recorded, "spam", {
        {"01-short-from-unknown.eml", "", "relay 213.9.245.86 = \"213.9.245.86\" line 10"},
        {"01-short-from-unknown.eml", "213.9.245.86", "all trusted"},
        {"02-folded-cc.eml", "213.105.180.140", "relay 211.90.31.52 = \"211.90.31.52\" line 7"},
        {"03-forged-chain-8bit-subject.eml", "213.105.180.140", "relay 206.48.144.50 = \"206.48.144.50\" line 10"},
        {"04-ninety-cc-headers.eml", "", "relay 213.105.180.140 = \"213.105.180.140\" line 4"},
        {"04-ninety-cc-headers.eml", "213.105.180.0/24", "relay 211.54.29.170 = \"211.54.29.170\" line 7"},
        {"05-korean-8bit-headers.eml", "203.133.92.249 140.112.8.0/24", "relay 64.15.239.140 = \"64.15.239.140\" line 11"},
        {"06-fourteen-received-big5.eml", "212.17.35.15", "relay 216.136.171.252 = \"216.136.171.252\" line 10"},
        {"06-fourteen-received-big5.eml", "212.17.35.15 216.136.171.0/24 205.153.154.0/24 216.162.192.17",
         "relay 61.13.203.224 = \"61.13.203.224\" line 44"},
        {"07-received-out-of-order.eml", "212.17.35.15 64.161.22.0/24", "relay 61.64.64.51 = \"61.64.64.51\" line 16"},
        {"07-received-out-of-order.eml", "212.17.35.15 64.161.22.0/24 61.64.64.0/24 201.187.0.0/16",
         "relay 206.232.231.77 = \"206.232.231.77\" line 26"},
        {"08-large-attachment.eml", "193.120.211.0/24 64.161.22.0/24", "relay 202.98.63.126 = \"202.98.63.126\" line 18"},
        {"09-modern-crlf-gmail.eml", "", "relay 119.252.152.37 = \"119.252.152.37\" line 29"},
        {"09-modern-crlf-gmail.eml", "119.252.152.0/24", "relay 102.69.220.202 = \"102.69.220.202\" line 56"},
        {"10-modern-outlook-ipv6.eml", "", "relay 2603:10a6:d10:15::22 = \"2603:10a6:d10:15::22\" line 4"},
        {"10-modern-outlook-ipv6.eml", "2603:10a6::/32 2603:10b6::/32", "relay 112.65.184.74 = \"112.65.184.74\" line 21"},
        {"11-yandex-forward-ipv6-hop.eml", "2603:10a6::/32 2603:10b6::/32",
         "relay 178.154.239.95 = \"178.154.239.95\" line 31"},
        {"11-yandex-forward-ipv6-hop.eml", "2603:10a6::/32 2603:10b6::/32 178.154.239.0/24",
         "relay 2a02:6b8:c0f:170e:0:640:d60c:0 = \"2a02:6b8:c0f:170e:0:640:d60c:0\" line 37"},
        {"11-yandex-forward-ipv6-hop.eml", "2603:10a6::/32 2603:10b6::/32 178.154.239.0/24 2a02:6b8::/32",
         "all trusted"},
        {"12-gmail-forward-mangled-ip.eml", "", "relay 35.89.44.37 = \"35.89.44.37\" line 33"},
        {"12-gmail-forward-mangled-ip.eml", "35.89.44.0/24", "unreadable line 48"},
        {"13-ipv6-compressed-newsletter.eml", "2603:10a6::/32 2603:10b6::/32",
         "relay 185.231.124.6 = \"185.231.124.6\" line 21"},
        {"13-ipv6-compressed-newsletter.eml", "2603:10a6::/32 2603:10b6::/32 185.231.124.6",
         "relay 2a01:4f8:231:a89:3:: = \"2a01:4f8:231:a89:3::\" line 27"},
    });
}

TEST(ReceivedChain, SaysWhenThereIsNoChainOrNoUntrustedHop)
{
    EXPECT_EQ(Walk("Subject: no chain\n\nReceived: from a (a [192.0.2.1]) by b\n", ""), "no chain");
    EXPECT_EQ(Walk("Received: by host.example (Postfix, from userid 0)\nReceived: (qmail 1 invoked from network)\n\n",
                   ""),
              "no chain");
    EXPECT_EQ(Walk("Received: from a (a [10.1.1.1]) by b\nReceived: from c (c [127.0.0.1]) by a\n\n", ""), "all trusted");
    EXPECT_EQ(Walk("", ""), "no chain");
    // A hop whose from part notes no address at all is a hand-off on the receiving host.
    EXPECT_EQ(Walk("Received: from localhost by host.example with LMTP; date\n\n", ""), "no chain");
}

// A long chain is read in one pass; garbage between the hops is passed over.
TEST(ReceivedChain, FiveHundredHopsAndGarbage)
{
    std::string message;
    for (int i = 0; i < 500; ++i)
        message += "Received: from h" + std::to_string(i) + " (h [10." + std::to_string(i / 250) + "." +
                   std::to_string(i % 250) + ".1]) by x\n\t\x01\xff(((]][[\n";
    message += "Received: from last (last [192.0.2.99]) by x\n\nbody\n";
    const std::vector<ReceivedHop> hops = ReadReceivedHops(message);
    ASSERT_EQ(hops.size(), 501u);
    EXPECT_EQ(Walk(message, ""), "relay 192.0.2.99 = \"192.0.2.99\" line 1001");
}

// A megabyte of "[" that never close: each is read once, not to the end of the header.
TEST(ReceivedChain, RunOfUnclosedBrackets)
{
    const std::string message =
        "Received: from a (" + std::string(1024 * 1024, '[') + ") (a [192.0.2.1]) by b\n\nbody\n";
    EXPECT_EQ(Walk(message, ""), "relay 192.0.2.1 = \"192.0.2.1\" line 1");
}
