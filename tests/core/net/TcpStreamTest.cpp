// The one TCP layer on both loopbacks: WHOIS and SMTP reach real servers on
// 127.0.0.1 and ::1, and refusals, stalls and a Stop end the same way.
#include "core/net/StopSignal.h"
#include "core/net/TcpStream.h"
#include "core/send/SmtpConnection.h"
#include "core/send/SocketErrors.h"
#include "core/whois/RecordedLookup.h"
#include "core/whois/WhoIsClient.h"
#include "servers/LoopbackPorts.h"
#include "servers/SmtpTestServer.h"
#include "servers/WhoIsResponder.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
using namespace norvex_test;

struct Loopback
{
    int iFamily;
    const char* host;
};

class TcpOnLoopback : public testing::TestWithParam<Loopback>
{
protected:
    std::vector<SocketAddress> Addresses(unsigned short uPort)
    {
        std::vector<SocketAddress> addresses;
        EXPECT_EQ(ResolveAddresses(GetParam().host, uPort, addresses), SOCKERR_NONE);
        return addresses;
    }
};

TEST_P(TcpOnLoopback, WhoIsAndSmtpServersAreReached)
{
    const std::string answerPath = MakeTempDir("answer") + "/answer.txt";
    WriteFile(answerPath, "inetnum: 192.0.2.0 - 192.0.2.255\nabuse-mailbox: abuse@net.example\n");
    WhoIsResponder responder({"--bind", GetParam().host, "--answer", answerPath});
    WhoIsJob job;
    job.wsAddress = "192.0.2.1";
    job.wsServer = job.wsServerShown = GetParam().host;
    job.uPort = responder.Port();
    RecordedLookup seen;
    StopSignal stop;
    RunWhoIsLookup(job, seen, stop);
    EXPECT_EQ(seen.end, LookupEnd::Answered);
    EXPECT_TRUE(seen.text.Contains(wxString::Format("Contacting Whois proxy: %s at %s\n", GetParam().host,
                                                    GetParam().host)))
        << seen.text;
    EXPECT_TRUE(seen.text.Contains("abuse-mailbox: abuse@net.example")) << seen.text;

    SmtpTestServer server({"--bind", GetParam().host});
    ASSERT_NE(server.Port(), 0);
    SmtpConnection conn;
    ASSERT_EQ(conn.Connect(GetParam().host, server.Port(), 5000), SOCKERR_NONE);
    SmtpReply greeting;
    ASSERT_EQ(conn.ReadReply(greeting, 5000), TcpIo::Ok);
    EXPECT_EQ(greeting.iCode, 220);
    ASSERT_EQ(conn.Send("NOOP\r\n", 5000), TcpIo::Ok);
    SmtpReply noop;
    ASSERT_EQ(conn.ReadReply(noop, 5000), TcpIo::Ok);
    EXPECT_EQ(noop.iCode, 250);
}

TEST_P(TcpOnLoopback, RefusedStalledAndStoppedConnects)
{
    StopSignal stop;
    TcpStream stream(&stop);
    int iSocketError = SOCKERR_NONE;
    EXPECT_EQ(stream.Connect(Addresses(RefusingLoopbackPort(GetParam().iFamily)), Deadline(5000), iSocketError),
              TcpIo::Failed);
    EXPECT_EQ(iSocketError, SOCKERR_CONNREFUSED);

    StalledListener stalled(GetParam().iFamily);
    const std::vector<SocketAddress> stalledAddress = Addresses(stalled.Port());
    EXPECT_EQ(stream.Connect(stalledAddress, Deadline(300), iSocketError), TcpIo::TimedOut);
    EXPECT_EQ(iSocketError, SOCKERR_TIMEDOUT);

    const auto start = std::chrono::steady_clock::now();
    std::thread stopper([&] { stop.Raise(); });
    EXPECT_EQ(stream.Connect(stalledAddress, Deadline(30000), iSocketError), TcpIo::Stopped);
    stopper.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, TcpOnLoopback,
                         testing::Values(Loopback{AF_INET, "127.0.0.1"}, Loopback{AF_INET6, "::1"}),
                         [](const testing::TestParamInfo<Loopback>& info) {
                             return info.param.iFamily == AF_INET6 ? "Ipv6" : "Ipv4";
                         });

// An address that never answers leaves the next one its share of the time.
TEST(TcpStream, AStalledAddressLeavesTimeForTheNext)
{
    StalledListener stalled(AF_INET6);
    SmtpTestServer server;
    ASSERT_NE(server.Port(), 0);
    std::vector<SocketAddress> addresses, second;
    ASSERT_EQ(ResolveAddresses("::1", stalled.Port(), addresses), SOCKERR_NONE);
    ASSERT_EQ(ResolveAddresses("127.0.0.1", server.Port(), second), SOCKERR_NONE);
    addresses.insert(addresses.end(), second.begin(), second.end());

    TcpStream stream(nullptr);
    int iSocketError = SOCKERR_NONE;
    ASSERT_EQ(stream.Connect(addresses, Deadline(1000), iSocketError), TcpIo::Ok);
    char buffer[64];
    size_t count = 0;
    ASSERT_EQ(stream.Read(buffer, sizeof(buffer), count, Deadline(5000), iSocketError), TcpIo::Ok);
    EXPECT_EQ(std::string(buffer, 3), "220");
}
} // namespace
