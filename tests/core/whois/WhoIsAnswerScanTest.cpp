#include "core/whois/WhoIsAnswerScan.h"
#include "core/whois/WhoIsReferral.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace
{
using namespace norvex_test;

wxString Text(const std::string& path)
{
    const std::string bytes = ReadFile(path);
    const wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    return text.empty() ? wxString(bytes.data(), wxConvISO8859_1, bytes.size()) : text;
}

struct ScanCase
{
    const char* file;
    const char* contact;  // the best one, or ""
    bool bNone;
    const char* range;    // "first - last", or ""
};

void ExpectScan(const ScanCase& c, const wxString& answer)
{
    SCOPED_TRACE(c.file);
    const WhoIsAnswerScan scan = ScanWhoIsAnswer(answer);
    EXPECT_EQ(scan.abuseContacts.empty() ? wxString() : scan.abuseContacts[0], c.contact);
    EXPECT_EQ(scan.bNoneRegistered, c.bNone);
    const wxString range =
        scan.range.bValid ? FormatIpBytes(scan.range.first) + " - " + FormatIpBytes(scan.range.last) : wxString();
    EXPECT_EQ(range, c.range);
}

TEST(WhoIsAnswerScan, ShapesOfOurOwn)
{
    const ScanCase cases[] = {
        {"lacnic-abuse-c.txt", "abuse@example-telecom.net", false, "200.160.0.0 - 200.175.255.255"},
        {"redacted-contacts.txt", "real-abuse@example.org", false, "192.0.2.0 - 192.0.2.255"},
        {"rwhois-answer.txt", "abuse@example-hosting.net", false, "192.0.2.0 - 192.0.2.255"},
    };
    for (const ScanCase& c : cases)
        ExpectScan(c, Text(Own(std::string("whois/") + c.file).Path()));
}

TEST(WhoIsAnswerScan, RangeIsTheNarrowestThatHoldsTheAddressAsked)
{
    // The network's own record, then a wider mirror record.
    const wxString answer = Text(Own("whois/apnic-mirror-record.txt").Path());
    IpBytes inside{}, mirrorOnly{};
    ASSERT_TRUE(ParseIpBytes("210.107.3.4", inside));
    ASSERT_TRUE(ParseIpBytes("210.106.230.1", mirrorOnly));
    const struct
    {
        const IpBytes* asked;
        const char* range;
    } cases[] = {
        {&inside, "210.107.0.0 - 210.107.127.255"},
        {&mirrorOnly, "210.106.224.0 - 210.107.127.255"},
        {nullptr, "210.106.224.0 - 210.107.127.255"},
    };
    for (const auto& c : cases)
    {
        const NetworkRange range = ScanWhoIsAnswer(answer, c.asked).range;
        EXPECT_EQ(FormatIpBytes(range.first) + " - " + FormatIpBytes(range.last), c.range);
    }
}

TEST(WhoIsAnswerScan, RecordedAnswersOfEachRegistry)
{
    NORVEX_SKIP_UNLESS_PRESENT(Recorded("whois"));
    const ScanCase cases[] = {
        {"ripe-151.99.187.181.txt", "abuse@business.telecomitalia.it", false, "151.99.187.0 - 151.99.187.255"},
        {"apnic-210.178.148.129.txt", "irt@nic.or.kr", false, "210.178.148.0 - 210.178.151.255"},
        // The most specific record's contact comes first.
        {"arin-63.95.254.3.txt", "akeem.mcdaniel@accelecom.net", false, "63.95.254.0 - 63.95.255.255"},
        {"lacnic-200.44.33.31.txt", "ipadmin@cantv.com.ve", false, "200.44.0.0 - 200.44.255.255"},
        {"lacnic-200.165.206.74.txt", "ld-numeracaoip@vtal.com", false, "200.165.0.0 - 200.165.255.255"},
        {"afrinic-66.18.70.6.txt", "", true, "66.18.70.0 - 66.18.70.255"},
        {"ripe-2001-630-d0-f111-203-93ff-fed1-f454.txt", "serviceline@soton.ac.uk", false,
         "2001:630:d0:: - 2001:630:d0:ffff:ffff:ffff:ffff:ffff"},
    };
    for (const ScanCase& c : cases)
        ExpectScan(c, Text(Recorded(std::string("whois/") + c.file).Path()));
}

TEST(WhoIsAnswerScan, PlaceholdersAreNeverTaken)
{
    for (const char* bad : {"REDACTED FOR PRIVACY", "abuse@redacted.invalid", "noreply@example.net", "abuse@",
                            "@example.net", "abuse@localhost", "a b@example.net", "<abuse@example.net>"})
        EXPECT_FALSE(IsUsableAbuseAddress(bad)) << bad;
    EXPECT_TRUE(IsUsableAbuseAddress("abuse@example.net"));
}

TEST(WhoIsReferral, FormsOfTheRegistries)
{
    struct Case
    {
        const char* answer;
        WhoIsReferral::Kind kind;
        const char* host;
        unsigned short port;
        const char* problem;
    };
    using K = WhoIsReferral::Kind;
    const Case cases[] = {
        {"refer:        whois.arin.net\n", K::Whois, "whois.arin.net", 0, ""},
        {"whois:        whois.ripe.net\n", K::Whois, "whois.ripe.net", 0, ""},
        {"ReferralServer: whois://whois.ripe.net:43\n", K::Whois, "whois.ripe.net", 43, ""},
        {"ReferralServer:  rwhois://rwhois.example.net:4321\n", K::Rwhois, "rwhois.example.net", 4321, ""},
        {"ReferralServer: rwhois://rwhois.example.net\n", K::Rwhois, "rwhois.example.net", 4321, ""},
        {"ReferralServer: whois://whois.example.net:70000\n", K::Unusable, "", 0, "the port is outside 1-65535"},
        {"ReferralServer: whois://whois.example.net:0\n", K::Unusable, "", 0, "the port is outside 1-65535"},
        {"ReferralServer: http://www.example.net/\n", K::Unusable, "", 0, "not a WHOIS server"},
        {"ReferralServer: whois://who is\n", K::Unusable, "", 0, "not a host name"},
        {"ResourceLink:  https://apps.db.ripe.net/search\n", K::None, "", 0, ""},
        {"remarks: whois.ripe.net is the server\nNetName: X\n", K::None, "", 0, ""},
        {"", K::None, "", 0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.answer);
        const WhoIsReferral referral = FindWhoIsReferral(c.answer);
        EXPECT_EQ(referral.kind, c.kind);
        EXPECT_EQ(referral.wsHost, c.host);
        if (c.kind != K::Unusable)
            EXPECT_EQ(referral.uPort, c.port);
        EXPECT_EQ(referral.wsProblem, c.problem);
    }
    // Records run from the least to the most specific: the last referral wins.
    const WhoIsReferral last = FindWhoIsReferral(Text(Own("whois/referral-shapes.txt").Path()));
    EXPECT_EQ(last.wsHost, "whois.apnic.net");

    EXPECT_EQ(MakeRwhoisQueryLine("192.0.2.1"), "network 192.0.2.1\r\n");
    const wxString rwhois = "%rwhois V-1.5\nnetwork:ID:X\n";
    EXPECT_FALSE(IsRwhoisAnswerComplete(rwhois, 0));
    EXPECT_TRUE(IsRwhoisAnswerComplete(rwhois + "%ok\n", rwhois.length()));
    EXPECT_TRUE(IsRwhoisAnswerComplete(rwhois + "%error 230 No Objects Found\n", rwhois.length() - 3));
}
} // namespace
