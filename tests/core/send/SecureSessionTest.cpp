// Submission as mail providers want it, against real servers on loopback:
// STARTTLS or TLS with certificates made for the test, a login, and the
// refusals that keep a report (and a password) from going out unsafely.
#include "core/send/SmtpAuth.h"
#include "core/net/StopSignal.h"
#include "core/send/ReportSession.h"
#include "core/send/SessionTestParts.h"
#include "core/send/SmtpConnection.h"
#include "core/send/SocketErrors.h"
#include "servers/LoopbackPorts.h"
#include "servers/Maildir.h"
#include "servers/SmtpTestServer.h"
#include "servers/TestCertificates.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <thread>

using norvex_test::MakeJob;
using norvex_test::RecordingHooks;
using norvex_test::SmtpTestServer;
using norvex_test::TlsServerOptions;

namespace
{
const char* const kUser = "desk@reporter.example";
const char* const kPassword = "s3cret-Pa55";

std::vector<std::string> With(std::vector<std::string> options, const std::vector<std::string>& more)
{
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

// A job for the server on localhost (the certificates' name), with a login.
ReportJob SecureJob(unsigned short iPort, SmtpSecurity security)
{
    ReportJob job = MakeJob(iPort);
    job.wsServer = "localhost";
    job.security = security;
    job.wsUser = kUser;
    return job;
}

// The password and the texts that would carry it never reach the log.
void ExpectNoSecretIn(const std::string& log)
{
    EXPECT_EQ(log.find(kPassword), std::string::npos);
    EXPECT_EQ(log.find(PlainAuthResponse(kUser, kPassword)), std::string::npos);
    EXPECT_EQ(log.find(Base64(kPassword)), std::string::npos);
}

// A one-line report with a login (the password ready to be asked for).
SessionResult RunWithLogin(const SmtpTestServer& server, SmtpSecurity security, RecordingHooks& hooks)
{
    hooks.lines.Add("line");
    hooks.wsPassword = kPassword;
    return Deliver(SecureJob(server.Port(), security), hooks);
}

TEST(SecureSession, LogsInInsideTlsAndDelivers)
{
    struct Case
    {
        SmtpSecurity security;
        std::vector<std::string> options;
        const char* auth;      // as logged
        const char* commands;  // as the server read them, up to MAIL
    };
    const std::string login = std::string(kUser) + ":" + kPassword;
    const Case cases[] = {
        {SmtpSecurity::StartTls, With(TlsServerOptions("good"), {"--login", login}), "AUTH PLAIN <hidden>\r\n",
         "EHLO reporter\nSTARTTLS\nEHLO reporter\nAUTH PLAIN "},
        {SmtpSecurity::Tls, With(TlsServerOptions("good"), {"--implicit-tls", "--login", login, "--only-login"}),
         "AUTH LOGIN\r\nreceived: 334 VXNlciBOYW1lAA==\r\n<hidden>\r\nreceived: 334 UGFzc3dvcmQA\r\n<hidden>\r\n",
         "EHLO reporter\nAUTH LOGIN\n"},
    };
    for (const Case& c : cases)
    {
        SmtpTestServer server(c.options);
        RecordingHooks hooks;
        const SessionResult result = RunWithLogin(server, c.security, hooks);
        const std::string log = hooks.Joined();
        ASSERT_EQ(result.outcome, SessionOutcome::Delivered) << log;
        EXPECT_EQ(server.Mails().size(), 1u);
        EXPECT_EQ(hooks.iPasswordAsked, 1);
        EXPECT_NE(log.find(c.auth), std::string::npos) << log;
        EXPECT_NE(log.find("received: 235"), std::string::npos) << log;
        EXPECT_EQ(server.Commands().rfind(c.commands, 0), 0u) << server.Commands();
        ExpectNoSecretIn(log);
    }
}

// A refused login and the refusals of our own: nothing is delivered, and
// what ends the session names its step.
TEST(SecureSession, RefusalsNameTheirStep)
{
    struct Case
    {
        SmtpSecurity security;
        std::vector<std::string> options;
        SessionOutcome outcome;
        const char* step;
        const char* words;     // in the reply or the reason
        const char* commands;  // everything the server read
    };
    const std::string wrong = std::string(kUser) + ":another";
    const Case cases[] = {
        {SmtpSecurity::StartTls, With(TlsServerOptions("good"), {"--login", wrong}), SessionOutcome::Refused,
         "AUTH PLAIN", "535", "EHLO reporter\nSTARTTLS\nEHLO reporter\nAUTH PLAIN *\nQUIT\n"},
        {SmtpSecurity::StartTls, TlsServerOptions("untrusted"), SessionOutcome::Failed, "the TLS handshake",
         "the issuer of its certificate is unknown", "EHLO reporter\nSTARTTLS\n"},
        {SmtpSecurity::StartTls, TlsServerOptions("wrongname"), SessionOutcome::Failed, "the TLS handshake",
         "its certificate was made for another name", "EHLO reporter\nSTARTTLS\n"},
        {SmtpSecurity::StartTls, TlsServerOptions("expired"), SessionOutcome::Failed, "the TLS handshake",
         "its certificate has expired", "EHLO reporter\nSTARTTLS\n"},
        {SmtpSecurity::Tls, With(TlsServerOptions("expired"), {"--implicit-tls"}), SessionOutcome::Failed,
         "the TLS handshake", "its certificate has expired", ""},
        {SmtpSecurity::StartTls, With(TlsServerOptions("good"), {"--inject"}), SessionOutcome::Failed, "STARTTLS",
         "tampered", "EHLO reporter\nSTARTTLS\n"},
        {SmtpSecurity::StartTls, {}, SessionOutcome::Failed, "STARTTLS", "localhost does not offer STARTTLS",
         "EHLO reporter\nQUIT\n"},
        // No encryption, a login wanted: the password stays here.
        {SmtpSecurity::None, {}, SessionOutcome::Failed, "the login", "unencrypted", "EHLO reporter\nQUIT\n"},
    };
    for (const Case& c : cases)
    {
        SmtpTestServer server(c.options);
        RecordingHooks hooks;
        const SessionResult result = RunWithLogin(server, c.security, hooks);
        const std::string log = hooks.Joined();
        EXPECT_EQ(result.outcome, c.outcome) << c.words << "\n" << log;
        EXPECT_EQ(result.wsStep, c.step) << log;
        EXPECT_NE((result.wsReply + result.wsReason).utf8_string().find(c.words), std::string::npos)
            << result.wsReply << result.wsReason;
        EXPECT_TRUE(server.Mails().empty());
        // The AUTH line's argument differs from run to run only in our test's password.
        std::string commands = server.Commands();
        const size_t auth = commands.find("AUTH PLAIN ");
        if (auth != std::string::npos)
            commands.replace(auth + 11, commands.find('\n', auth) - auth - 11, "*");
        EXPECT_EQ(commands, c.commands) << c.words;
        ExpectNoSecretIn(log);
    }
}

// A failed handshake is told in words; OpenSSL's own text is in the log only.
TEST(SecureSession, HandshakeFailuresInWords)
{
    struct Case
    {
        std::vector<std::string> options;
        const char* words;
        const char* logged;  // OpenSSL's text, when the case always has it
    };
    const Case cases[] = {
        // A plain server on the port: its greeting is no TLS record.
        {{}, "the server did not answer in TLS (is the port and the Security choice right?)",
         "TLS: error:0A00010B:SSL routines::wrong version number\n"},
        {{"--drop", "GREETING"}, "the server closed the connection during the secure handshake", nullptr},
    };
    for (const Case& c : cases)
    {
        SmtpTestServer server(c.options);
        RecordingHooks hooks;
        const SessionResult result = Deliver(SecureJob(server.Port(), SmtpSecurity::Tls), hooks);
        const std::string log = hooks.Joined();
        EXPECT_EQ(result.outcome, SessionOutcome::Failed) << log;
        EXPECT_EQ(result.wsStep, "the TLS handshake");
        EXPECT_EQ(result.wsReason, wxString("The secure connection to localhost failed: ") + c.words);
        if (c.logged)
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
}

// Servers that do not know EHLO are greeted with HELO; 8-bit text goes as
// it is where the server agreed to 8BITMIME, and quoted-printable elsewhere.
TEST(SecureSession, HeloFallbackAndEightBitText)
{
    struct Case
    {
        std::vector<std::string> options;
        const char* mailFrom;
        std::vector<const char*> content;
    };
    const Case cases[] = {
        {{}, "MAIL FROM:<desk@reporter.example> BODY=8BITMIME\n",
         {"Subject: =?UTF-8?B?R3LDvMOfZQ==?=\r\n", "Content-Transfer-Encoding: 8bit\r\n", "\r\nGr\xc3\xbc\xc3\x9f""e\r\n"}},
        {{"--no-8bitmime"}, "MAIL FROM:<desk@reporter.example>\n",
         {"Subject: =?UTF-8?B?R3LDvMOfZQ==?=\r\n", "Content-Transfer-Encoding: quoted-printable\r\n",
          "\r\nGr=C3=BC=C3=9Fe\r\n", "\r\n. leading period ", "=\r\n          =20\r\n"}},
        {{"--refuse", "EHLO"}, "MAIL FROM:<desk@reporter.example>\n",
         {"Content-Transfer-Encoding: quoted-printable\r\n", "\r\nGr=C3=BC=C3=9Fe\r\n"}},
    };
    for (const Case& c : cases)
    {
        SmtpTestServer server(c.options);
        ReportJob job = MakeJob(server.Port());
        job.wsSubject = wxString::FromUTF8("Gr\xc3\xbc\xc3\x9f""e");
        RecordingHooks hooks;
        hooks.lines.Add(job.wsSubject);
        hooks.lines.Add(". leading period" + wxString(' ', 70));
        ASSERT_EQ(Deliver(job, hooks).outcome, SessionOutcome::Delivered) << hooks.Joined();
        const std::string commands = server.Commands();
        EXPECT_NE(commands.find(c.mailFrom), std::string::npos) << commands;
        if (c.options.size() == 2)
            EXPECT_EQ(commands.rfind("EHLO reporter\nHELO reporter\n", 0), 0u) << commands;
        ASSERT_EQ(server.Mails().size(), 1u);
        const std::string content = server.Mails()[0].content;
        for (const char* part : c.content)
            EXPECT_NE(content.find(part), std::string::npos) << part << "\n" << content;
    }
}

// Stop ends a session at once, whatever it is waiting for.
TEST(SecureSession, StopEndsTheWaitAtOnce)
{
    SmtpTestServer server({"--slow", "GREETING=5"});
    StopSignal stop;
    RecordingHooks hooks;
    SessionResult result;
    const auto start = std::chrono::steady_clock::now();
    std::thread session([&] { result = Deliver(MakeJob(server.Port()), hooks, &stop); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    stop.Raise();
    session.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(result.outcome, SessionOutcome::Stopped);
    EXPECT_NE(hooks.Joined().find("Sending stopped by the user"), std::string::npos);
    EXPECT_TRUE(server.Mails().empty());
}

// Every address of the name is tried until one takes the connection.
TEST(SecureSession, ConnectTriesEveryAddress)
{
    SmtpTestServer server;
    std::vector<SocketAddress> addresses;
    for (unsigned short iPort : {norvex_test::RefusingLoopbackPort(), server.Port()})
    {
        SocketAddress address;
        auto* in = reinterpret_cast<sockaddr_in*>(&address.address);
        in->sin_family = AF_INET;
        in->sin_port = htons(iPort);
        in->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.length = sizeof(sockaddr_in);
        addresses.push_back(address);
    }
    SmtpConnection conn;
    EXPECT_EQ(conn.Connect(addresses, 5000), SOCKERR_NONE);
    SmtpReply greeting;
    EXPECT_EQ(conn.ReadReply(greeting, 5000), TcpIo::Ok);
    EXPECT_EQ(greeting.iCode, 220);

    addresses.pop_back();
    EXPECT_EQ(conn.Connect(addresses, 5000), SOCKERR_CONNREFUSED);
}

// The test set-up's Postfix as mail providers run submission: STARTTLS
// required, then a login that Dovecot checks.
TEST(SecureSession, PostfixSubmissionDeliversIntoTheMaildir)
{
    const char* port = std::getenv("NORVEX_POSTFIX_SUBMISSION_PORT");
    const char* maildir = std::getenv("NORVEX_POSTFIX_MAILDIR");
    const char* login = std::getenv("NORVEX_POSTFIX_LOGIN");
    if (!port || !maildir || !login)
        GTEST_SKIP() << "no test Postfix (scripts/test.sh starts one)";
    ASSERT_FALSE(norvex_test::CertificateFile("ca.pem").empty());
    const wxString wsLogin = wxString::FromUTF8(login);
    ReportJob job = MakeJob(static_cast<unsigned short>(std::atoi(port)));

    // Without TLS the server asks for it, as such servers do.
    RecordingHooks plain;
    plain.lines.Add("line");
    SessionResult result = Deliver(job, plain);
    EXPECT_EQ(result.outcome, SessionOutcome::Refused) << plain.Joined();
    EXPECT_TRUE(result.wsReply.StartsWith("530")) << result.wsReply;

    job.wsServer = "localhost";
    job.security = SmtpSecurity::StartTls;
    job.wsUser = wsLogin.BeforeFirst(':');
    RecordingHooks hooks;
    hooks.wsPassword = wsLogin.AfterFirst(':');
    const std::string marker = "marker " + std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
    for (const std::string& line : {marker, std::string("."), std::string("..two"), std::string("last line")})
        hooks.lines.Add(wxString::FromUTF8(line));
    result = Deliver(job, hooks);
    ASSERT_EQ(result.outcome, SessionOutcome::Delivered) << hooks.Joined();
    EXPECT_NE(hooks.Joined().find("AUTH PLAIN <hidden>\r\nreceived: 235"), std::string::npos) << hooks.Joined();

    const std::string delivered = norvex_test::DeliveredMessageWith(maildir, marker);
    ASSERT_FALSE(delivered.empty()) << "not delivered";
    for (const std::string& part : {std::string("Subject: Spam from your network\n"), std::string("X-Report-No: R-017\n"),
                                    marker + "\n.\n..two\nlast line\n"})
        EXPECT_NE(delivered.find(part), std::string::npos) << part << "\n" << delivered;
}

} // namespace
