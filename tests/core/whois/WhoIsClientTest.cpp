#include "core/net/StopSignal.h"
#include "core/whois/RecordedLookup.h"
#include "core/whois/WhoIsClient.h"
#include "support/TestFiles.h"
#include "servers/WhoIsResponder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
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

// A listening socket whose one-place queue is already taken: a second
// connection attempt waits for ever.
class StalledListener
{
public:
    StalledListener()
    {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(m_listen, 0);
        socklen_t len = sizeof addr;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        for (int& filler : m_fillers)
        {
            filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            connect(filler, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        }
    }
    ~StalledListener()
    {
        for (int filler : m_fillers)
            close(filler);
        close(m_listen);
    }
    unsigned short Port() const { return m_port; }

private:
    int m_listen = -1;
    int m_fillers[3] = {-1, -1, -1};
    unsigned short m_port = 0;
};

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

TEST(WhoIsClient, ConnectionFailures)
{
    // Refused: the port of a socket that is closed again.
    RecordedLookup seen;
    {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        close(fd);
        seen = Lookup(Job(ntohs(addr.sin_port)));
    }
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
