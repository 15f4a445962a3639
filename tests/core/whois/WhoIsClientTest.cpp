#include "core/net/StopSignal.h"
#include "core/whois/RecordedLookup.h"
#include "core/whois/WhoIsClient.h"
#include "core/whois/NetworkRange.h"
#include "servers/LoopbackPorts.h"
#include "servers/WhoIsResponder.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <memory>
#include <thread>
#include <unistd.h>

namespace
{
using namespace norvex_test;

std::string AnswerFile(const std::string& bytes)
{
    const std::string path = MakeTempDir("answer") + "/answer.txt";
    WriteFile(path, bytes);
    return path;
}

WhoIsJob Job(unsigned short uPort, int iTimeoutS = 5)
{
    WhoIsJob job;
    job.wsAddress = "192.0.2.1";
    job.wsServer = "127.0.0.1";
    job.wsServerShown = "127.0.0.1";
    job.uPort = uPort;
    job.iConnectTimeoutS = iTimeoutS;
    job.iReplyTimeoutS = iTimeoutS;
    return job;
}

RecordedLookup Lookup(const WhoIsJob& job)
{
    RecordedLookup seen;
    StopSignal stop;
    RunWhoIsLookup(job, seen, stop);
    EXPECT_EQ(seen.iFinished, 1);
    return seen;
}

TEST(WhoIsClient, AnswerIsShownBetweenTheSessionLinesAndNothingIsLost)
{
    WhoIsResponder responder({"--answer", AnswerFile(std::string("remarks: hidden\0abuse@hidden.example\n", 38)),
                              "--expect", "192.0.2.1"});
    const RecordedLookup seen = Lookup(Job(responder.Port()));

    EXPECT_EQ(responder.Query(), "192.0.2.1\r\n");
    EXPECT_EQ(seen.end, LookupEnd::Answered);
    EXPECT_EQ(seen.status, "Waiting for Whois server 127.0.0.1 ...");
    const wxString& text = seen.text;
    EXPECT_TRUE(text.StartsWith("Waiting for Whois server 127.0.0.1 ...<begin>WhoIs Session started: ")) << text;
    EXPECT_TRUE(text.Contains(" +++++++++++++++\nContacting Whois proxy: 127.0.0.1 at 127.0.0.1\nConnected: "));
    EXPECT_TRUE(text.Contains(wxString("remarks: hidden") + wxUniChar(0xFFFD) + "abuse@hidden.example\n")) << text;
    EXPECT_TRUE(text.Contains("\nClosing connection\nWhoIs Session Closed: "));
    EXPECT_TRUE(seen.boxes.empty());
    ASSERT_EQ(seen.answers.size(), 1u);
    EXPECT_EQ(seen.answers[0].wsServer, "127.0.0.1");
}

TEST(WhoIsClient, MisbehavingServers)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> options;
        LookupEnd end;
        const char* message;   // of Finished
        const char* box;       // the one box expected, or ""
        const char* shown;     // text the pane must hold
    };
    const std::string bom = "\xef\xbb\xbf";
    const Case cases[] = {
        {"never answers", {"--never"}, LookupEnd::TimedOut, "No answer within 1 seconds (Reply Timeout).", "",
         "Connected: "},
        {"trickles within the bound", {"--answer", AnswerFile("slow but steady\n"), "--chunk", "4", "--pause", "0.3"},
         LookupEnd::Answered, "", "", "slow but steady\n"},
        {"sends byte-order marks alone", {"--answer", AnswerFile(bom + bom + bom + bom + "netname: X\n"), "--chunk", "3",
                                          "--pause", "0.05"},
         LookupEnd::Answered, "", "", "netname: X\n"},
        {"resets the connection", {"--answer", AnswerFile("inetnum: part"), "--pause", "0.2", "--reset"},
         LookupEnd::Answered, "", "The connection was reset by the remote side.", "inetnum: part\nClosing connection\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WhoIsResponder responder(c.options);
        const RecordedLookup seen = Lookup(Job(responder.Port(), 1));
        EXPECT_EQ(seen.end, c.end);
        EXPECT_EQ(seen.message, c.message);
        EXPECT_TRUE(seen.text.Contains(c.shown)) << seen.text;
        if (*c.box)
        {
            ASSERT_EQ(seen.boxes.size(), 1u);
            EXPECT_EQ(seen.boxes[0].first, LookupBox::Error);
            EXPECT_EQ(seen.boxes[0].second, c.box);
        }
        else
        {
            EXPECT_TRUE(seen.boxes.empty()) << seen.boxes[0].second;
        }
    }
}

TEST(WhoIsClient, TricklingServerMeetsTheBoundOfItsAnswerAndOfTheLookup)
{
    // A byte every 0.2 s: each wait is short, the answer never ends in time.
    const std::string answer = AnswerFile(std::string(200, 'x') + "\n");
    const struct
    {
        int iServerLimitS, iLookupLimitS;
        const char* message;
    } cases[] = {
        {1, 60, "The lookup was ended: 127.0.0.1 did not finish its answer within 1 seconds."},
        {60, 1, "The lookup was ended: it did not finish within 1 seconds (a server may be sending its answer very "
                "slowly)."},
    };
    for (const auto& c : cases)
    {
        WhoIsResponder responder({"--answer", answer, "--chunk", "1", "--pause", "0.2"});
        WhoIsJob job = Job(responder.Port(), 5);
        job.iServerLimitS = c.iServerLimitS;
        job.iLookupLimitS = c.iLookupLimitS;
        const RecordedLookup seen = Lookup(job);
        EXPECT_EQ(seen.end, LookupEnd::TimedOut);
        EXPECT_EQ(seen.message, c.message);
        EXPECT_TRUE(seen.text.Contains("xxx")) << seen.text;
    }
}

TEST(WhoIsClient, ConnectionFailures)
{
    RecordedLookup seen = Lookup(Job(RefusingLoopbackPort()));
    ASSERT_EQ(seen.boxes.size(), 1u);
    EXPECT_EQ(seen.boxes[0].second, "The attempt to connect was forcefully rejected.");
    EXPECT_EQ(seen.end, LookupEnd::Answered);
    EXPECT_TRUE(seen.text.EndsWith(" +++++++++++++++\n")) << seen.text;

    StalledListener stalled;
    seen = Lookup(Job(stalled.Port(), 1));
    EXPECT_EQ(seen.end, LookupEnd::TimedOut);
    EXPECT_EQ(seen.message, "No connection within 1 seconds (Connect Timeout).");

    // A server name that is no host name is never looked up.
    WhoIsJob job = Job(43);
    job.wsServer = "whois.example.net\nRCPT TO:<x>";
    seen = Lookup(job);
    EXPECT_EQ(seen.end, LookupEnd::Refused);
    EXPECT_EQ(seen.message, "Can't find WhoIs Server: 'whois.example.net\nRCPT TO:<x>'");
    EXPECT_FALSE(seen.text.Contains("<begin>"));
}

TEST(WhoIsClient, StopEndsTheWaitAtOnceAndReportsNothingMore)
{
    WhoIsResponder responder({"--never"});
    RecordedLookup seen;
    StopSignal stop;
    const auto started = std::chrono::steady_clock::now();
    std::thread lookup([&] { RunWhoIsLookup(Job(responder.Port(), 30), seen, stop); });
    // The responder writes down the query once it has read it.
    while (responder.Query().empty() && std::chrono::steady_clock::now() - started < std::chrono::seconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    stop.Raise();
    lookup.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_EQ(seen.iFinished, 0);
}
} // namespace

namespace
{
// A responder whose answer refers to the server given.
std::unique_ptr<WhoIsResponder> Referring(const std::string& text, const std::string& referral,
                                          std::vector<std::string> extra = {})
{
    std::vector<std::string> options = {"--answer", AnswerFile(text + referral + "\n")};
    options.insert(options.end(), extra.begin(), extra.end());
    return std::make_unique<WhoIsResponder>(options);
}

std::string Whois(const WhoIsResponder& responder)
{
    return "ReferralServer: whois://127.0.0.1:" + std::to_string(responder.Port());
}

TEST(WhoIsReferrals, ChainIsFollowedAndEachAnswerShownUnderItsServer)
{
    WhoIsResponder ripe({"--answer", AnswerFile("inetnum: 192.0.2.0 - 192.0.2.127\nabuse-mailbox: abuse@second.example\n"),
                         "--expect", "192.0.2.1"});
    const auto arin = Referring("NetRange: 192.0.0.0 - 192.0.255.255\nOrgAbuseEmail: abuse@first.example\n", Whois(ripe));
    const RecordedLookup seen = Lookup(Job(arin->Port()));

    EXPECT_EQ(seen.end, LookupEnd::Answered);
    EXPECT_EQ(ripe.Query(), "192.0.2.1\r\n");
    const wxString referred = wxString::Format("\nReferred by 127.0.0.1 to 127.0.0.1 port %u:\nContacting Whois proxy: ",
                                               ripe.Port());
    EXPECT_TRUE(seen.text.Contains(referred)) << seen.text;
    EXPECT_LT(seen.text.Find("abuse@first.example"), seen.text.Find(referred));
    EXPECT_GT(seen.text.Find("abuse@second.example"), seen.text.Find(referred));
    ASSERT_EQ(seen.answers.size(), 2u);
    EXPECT_EQ(seen.answers[0].abuseContacts[0], "abuse@first.example");
    EXPECT_EQ(seen.answers[1].abuseContacts[0], "abuse@second.example");
    EXPECT_EQ(FormatIpBytes(seen.answers[1].range.last), "192.0.2.127");
}

TEST(WhoIsReferrals, IanaReferralWithoutPortAndRwhois)
{
    // IANA names only a host: the usual port, here the test's, on a second loopback address.
    WhoIsResponder rwhois({"--answer", AnswerFile(ReadFile(Own("whois/rwhois-answer.txt").Path())),
                           "--expect", "network 192.0.2.1", "--hold"});
    WhoIsResponder arin({"--answer", AnswerFile("NetRange: 192.0.0.0 - 192.0.255.255\nReferralServer:  rwhois://127.0.0.1:" +
                                                std::to_string(rwhois.Port()) + "\n"),
                         "--bind", "127.0.0.2"});
    WhoIsResponder iana({"--answer", AnswerFile("refer:        127.0.0.2\n"), "--port", std::to_string(arin.Port())});
    const RecordedLookup seen = Lookup(Job(iana.Port()));

    EXPECT_EQ(seen.end, LookupEnd::Answered);
    EXPECT_EQ(rwhois.Query(), "network 192.0.2.1\r\n");
    EXPECT_TRUE(seen.text.Contains("Referred by 127.0.0.2 to 127.0.0.1 port " + std::to_string(rwhois.Port()) +
                                   " (rwhois):"))
        << seen.text;
    ASSERT_EQ(seen.answers.size(), 3u);
    EXPECT_EQ(seen.answers[2].abuseContacts[0], "abuse@example-hosting.net");
    // The rwhois server kept the connection open: "%ok" ended the answer, not a time-out.
    EXPECT_TRUE(seen.text.EndsWith(" +++++++++++++++\n"));
}

TEST(WhoIsReferrals, HopsThatGoWrongKeepWhatWasFound)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> second;  // the referred server's options
        LookupEnd end;
        const char* shown;
    };
    const std::string junk(3000, '\x7f');
    const Case cases[] = {
        {"times out", {"--never"}, LookupEnd::TimedOut, "abuse@first.example"},
        {"answers junk", {"--answer", AnswerFile(junk)}, LookupEnd::Answered, "WhoIs Session Closed"},
        {"answers 10 MB", {"--answer", AnswerFile("remarks: filler\n"), "--size", std::to_string(10 * 1024 * 1024),
                           "--hold"},
         LookupEnd::Answered, "The answer is longer than 4 MB: the rest was dropped."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WhoIsResponder second(c.second);
        const auto first = Referring("OrgAbuseEmail: abuse@first.example\n", Whois(second));
        const RecordedLookup seen = Lookup(Job(first->Port(), 2));
        EXPECT_EQ(seen.end, c.end);
        EXPECT_TRUE(seen.text.Contains("OrgAbuseEmail: abuse@first.example")) << seen.text.Left(2000);
        EXPECT_TRUE(seen.text.Contains(c.shown));
        ASSERT_FALSE(seen.answers.empty());
        EXPECT_EQ(seen.answers[0].abuseContacts[0], "abuse@first.example");
    }
}

TEST(WhoIsReferrals, LoopsLimitsAndUnusableReferralsAreNotFollowed)
{
    // A server that refers to itself is not asked twice.
    WhoIsResponder self({"--answer", AnswerFile("refer: 127.0.0.1\n")});
    RecordedLookup seen = Lookup(Job(self.Port()));
    EXPECT_TRUE(seen.text.Contains("\nReferral to '127.0.0.1' not followed: 127.0.0.1 was asked already.\n"))
        << seen.text;
    EXPECT_EQ(seen.answers.size(), 1u);

    // Four servers each referring on: three referrals are followed, the fourth is not.
    std::vector<std::unique_ptr<WhoIsResponder>> chain;
    chain.push_back(std::make_unique<WhoIsResponder>(std::vector<std::string>{"--answer", AnswerFile("last\n")}));
    for (int i = 0; i < 4; ++i)
        chain.push_back(Referring("hop\n", Whois(*chain.back())));
    seen = Lookup(Job(chain.back()->Port()));
    EXPECT_EQ(seen.answers.size(), 4u);
    EXPECT_TRUE(seen.text.Contains("not followed: 3 referrals were followed already.\n")) << seen.text;

    for (const char* bad : {"ReferralServer: http://whois.example.net/", "ReferralServer: whois://127.0.0.1:99999"})
    {
        WhoIsResponder server({"--answer", AnswerFile(std::string(bad) + "\n")});
        seen = Lookup(Job(server.Port()));
        EXPECT_EQ(seen.end, LookupEnd::Answered);
        EXPECT_TRUE(seen.text.Contains(wxString("\nReferral to '") + wxString(bad).AfterFirst(' ') + "' not followed: "))
            << seen.text;
    }
}

TEST(WhoIsReferrals, TestRunsNeverLeaveLoopback)
{
    WhoIsResponder local({"--answer", AnswerFile("netname: LOCAL\n")});
    WhoIsResponder arin({"--answer", AnswerFile("ReferralServer: whois://127.0.0.1:" + std::to_string(local.Port()) +
                                                "\nReferralServer: whois://whois.example.net:43\n")});
    WhoIsJob job = Job(arin.Port());
    job.bLoopbackReferralsOnly = true;
    const RecordedLookup seen = Lookup(job);
    EXPECT_TRUE(seen.text.Contains("\nReferral to 'whois://whois.example.net:43' not followed: whois.example.net is "
                                   "not on this machine (test run).\n"))
        << seen.text;
    EXPECT_EQ(seen.answers.size(), 1u);

    // A loopback referral is still followed.
    WhoIsResponder second({"--answer", AnswerFile("netname: SECOND\n")});
    WhoIsResponder first({"--answer", AnswerFile("refer: 127.0.0.1:" + std::to_string(second.Port()) + "\n")});
    job.uPort = first.Port();
    EXPECT_TRUE(Lookup(job).text.Contains("netname: SECOND"));
}

TEST(WhoIsReferrals, RecordedReferralPair)
{
    NORVEX_SKIP_UNLESS_PRESENT(Recorded("whois"));
    // ARIN's answer for a block transferred to RIPE, its referral pointed at the RIPE answer's responder.
    WhoIsResponder ripe({"--answer", Recorded("whois/ripe-151.99.187.181.txt").Path()});
    std::string arin = ReadFile(Recorded("whois/arin-130.66.76.222.txt").Path());
    const std::string line = "ReferralServer: whois://whois.ripe.net:43";
    arin.replace(arin.find(line), line.size(), Whois(ripe));
    WhoIsResponder first({"--answer", AnswerFile(arin)});
    const RecordedLookup seen = Lookup(Job(first.Port()));
    ASSERT_EQ(seen.answers.size(), 2u);
    EXPECT_EQ(seen.answers[0].abuseContacts[0], "hostmaster@ripe.net");
    EXPECT_EQ(seen.answers[1].abuseContacts[0], "abuse@business.telecomitalia.it");
}
} // namespace
