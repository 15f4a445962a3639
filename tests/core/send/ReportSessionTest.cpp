// The SMTP dialogue against a real server on loopback, without a window.
#include "core/send/ReportSession.h"
#include "core/send/SocketErrors.h"
#include "core/send/SessionTestParts.h"
#include "servers/LoopbackPorts.h"
#include "servers/SmtpTestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>

using norvex_test::ReceivedMail;
using norvex_test::SmtpTestServer;
using norvex_test::MakeJob;
using norvex_test::RecordingHooks;

namespace
{

// The Date and Message-ID values change with every run.
std::string WithoutVaryingHeaders(const std::string& content)
{
    return std::regex_replace(std::regex_replace(content, std::regex("\r\nDate: [^\r\n]*"), "\r\nDate: *"),
                              std::regex("\r\nMessage-ID: [^\r\n]*"), "\r\nMessage-ID: *");
}

bool HasBareLineFeed(const std::string& s)
{
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r'))
            return true;
    return false;
}

TEST(ReportSession, DeliversTheComposedReport)
{
    SmtpTestServer server;
    ReportJob job = MakeJob(server.Port());
    job.wsTo = "abuse@isp.example;noc@isp.example";
    job.bMultipleRecipients = true;
    job.wsBcc = "copy@reporter.example";
    job.bHasPreamble = true;
    job.wsPreamble = "Please stop this spammer.";
    RecordingHooks hooks;
    hooks.lines = wxArrayString();
    for (const char* line : {"Received: from unknown (192.0.2.7)", ".", "..two", "", ".trailing"})
        hooks.lines.Add(line);

    const SessionResult result = Deliver(job, hooks);
    ASSERT_EQ(result.outcome, SessionOutcome::Delivered) << hooks.Joined();
    EXPECT_EQ(result.recipients.size(), 2u);

    const std::vector<ReceivedMail> mails = server.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].helo, "reporter");
    EXPECT_EQ(mails[0].mailFrom, "desk@reporter.example");
    // The blind copy is an envelope recipient only, never a header.
    EXPECT_EQ(mails[0].rcptTos,
              (std::vector<std::string>{"abuse@isp.example", "noc@isp.example", "copy@reporter.example"}));
    EXPECT_EQ(WithoutVaryingHeaders(mails[0].content),
              "From: Spam Desk <desk@reporter.example>\r\n"
              "To: <abuse@isp.example;noc@isp.example>\r\n"
              "Subject: Spam from your network\r\n"
              "X-Mailer: Norvex - Vardel - Ver. 2.5  - Build: 41\r\n"
              "Mime-Version: 1.0\r\n"
              "Content-Type: text/plain;          charset=us-ascii\r\n"
              "Date: *\r\n"
              "Message-ID: *\r\n"
              "Organization: Reporters\r\n"
              "X-Report-No: R-017\r\n"
              "\r\n"
              "\r\n\r\nPlease stop this spammer.\r\n\r\n"
              " - - - Begin - - - \r\n"
              "Received: from unknown (192.0.2.7)\r\n"
              ".\r\n"
              "..two\r\n"
              "\r\n"
              ".trailing\r\n"
              "\r\n");
    EXPECT_TRUE(std::regex_search(mails[0].content, std::regex(
        "\r\nDate: (Mon|Tue|Wed|Thu|Fri|Sat|Sun), \\d{1,2} [A-Z][a-z]{2} \\d{4} \\d\\d:\\d\\d:\\d\\d [+-]\\d{4}\r\n")));
    EXPECT_TRUE(std::regex_search(mails[0].content,
                                  std::regex("\r\nMessage-ID: <\\d{14}\\.[0-9a-f]{16}@reporter\\.example>\r\n")));

    // The wire form: envelope in angle brackets, transparency dots, CR LF.
    EXPECT_NE(server.Commands().find("MAIL FROM:<desk@reporter.example>\n"), std::string::npos);
    const std::string log = hooks.Joined();
    for (const char* sent : {"EHLO reporter\r\n", "MAIL FROM:<desk@reporter.example>\r\n",
                             "RCPT TO:<abuse@isp.example>\r\n", "RCPT TO:<noc@isp.example>\r\n", "DATA\r\n",
                             "..\r\n", "...two\r\n", "..trailing\r\n", "\r\n.\r\n", "QUIT\r\n",
                             "received: 221"})
        EXPECT_NE(log.find(sent), std::string::npos) << sent;
    EXPECT_EQ(hooks.log.front().utf8_string(),
              "SMTP Session started " + result.wsSessionTime.utf8_string() + ". +++++++++++++++++++++++++++++++\n");
}

// A line longer than the wire allows goes quoted-printable, ASCII or not.
TEST(ReportSession, OverlongLinesGoQuotedPrintable)
{
    SmtpTestServer server;
    ReportJob job = MakeJob(server.Port());
    RecordingHooks hooks;
    hooks.lines = wxArrayString();
    hooks.lines.Add(wxString(1500, 'x'));
    hooks.lines.Add(".dot = sign");
    ASSERT_EQ(Deliver(job, hooks).outcome, SessionOutcome::Delivered) << hooks.Joined();
    const std::vector<ReceivedMail> mails = server.Mails();
    ASSERT_EQ(mails.size(), 1u);
    const std::string& content = mails[0].content;
    EXPECT_NE(content.find("charset=us-ascii\r\nContent-Transfer-Encoding: quoted-printable\r\n"),
              std::string::npos) << content;
    EXPECT_NE(content.find("\r\n.dot =3D sign\r\n"), std::string::npos) << content;
    size_t start = content.find("\r\n\r\n"); // the body's lines
    for (size_t end; (end = content.find("\r\n", start)) != std::string::npos; start = end + 2)
        EXPECT_LE(end - start, 76u) << content.substr(start, 80);
}

// Optional parts of the content come and go with their settings.
TEST(ReportSession, OptionalPartsFollowTheirSettings)
{
    struct Case
    {
        bool bPreamble, bDivider, bNmbr;
        wxString wsBcc;
        std::string expectedBody;  // what follows the Organization header
    };
    const Case cases[] = {
        {false, true, true, "", "X-Report-No: R-017\r\n\r\n - - - Begin - - - \r\nline\r\n\r\n"},
        {false, false, true, "", "X-Report-No: R-017\r\n\r\nline\r\n\r\n"},
        {true, false, false, "", "\r\n\r\n\r\npre\r\n\r\nline\r\n\r\n"},
    };
    SmtpTestServer server;
    for (const Case& c : cases)
    {
        ReportJob job = MakeJob(server.Port());
        job.bHasPreamble = c.bPreamble;
        job.wsPreamble = "pre";
        job.bDivider = c.bDivider;
        job.bIncludeReportNmbr = c.bNmbr;
        job.wsReportNmbr = c.bNmbr ? "R-017" : "";
        job.wsOrganization.clear();
        RecordingHooks hooks;
        hooks.lines.Add("line");
        ASSERT_EQ(Deliver(job, hooks).outcome, SessionOutcome::Delivered) << hooks.Joined();
    }
    const std::vector<ReceivedMail> mails = server.Mails();
    ASSERT_EQ(mails.size(), WXSIZEOF(cases));
    for (size_t i = 0; i < mails.size(); ++i)
    {
        const std::string& content = mails[i].content;
        EXPECT_EQ(content.find("Bcc:"), std::string::npos);
        const size_t org = content.find("Organization: \r\n");
        ASSERT_NE(org, std::string::npos) << content;
        EXPECT_EQ(content.substr(org + 16), cases[i].expectedBody) << "case " << i;
    }
}

// Multi-line replies and a greeting beyond one receive are read whole, so
// every reply stays with its command.
TEST(ReportSession, ReadsLongAndMultiLineRepliesWhole)
{
    for (const char* option : {"--multiline", "--long-greeting"})
    {
        SmtpTestServer server({option});
        RecordingHooks hooks;
        hooks.lines.Add("line");
        const SessionResult result = Deliver(MakeJob(server.Port()), hooks);
        ASSERT_EQ(result.outcome, SessionOutcome::Delivered) << option << hooks.Joined();
        ASSERT_EQ(server.Mails().size(), 1u);
        const std::string log = hooks.Joined();
        if (std::string(option) == "--multiline")
            EXPECT_NE(log.find("received: 250-first line of a longer answer\r\n250-second line\r\n"
                               "250 2.1.0 Sender OK\r\nRCPT TO:"),
                      std::string::npos)
                << log;
        else
            EXPECT_NE(log.find("received: 220 " + std::string(6000, 'g') + " ESMTP test\r\nEHLO reporter\r\n"
                               "received: 250-" + std::string(6000, 'g') + "\r\n"),
                      std::string::npos);
    }
}

// Any refused command ends the session with QUIT and says what was refused.
TEST(ReportSession, RefusalEndsTheSession)
{
    struct Case
    {
        const char* verb;
        const char* refused;
    };
    for (const Case& c : {Case{"HELO", "HELO reporter"}, Case{"MAIL", "MAIL FROM:<desk@reporter.example>"},
                          Case{"RCPT", "RCPT TO:<abuse@isp.example>"}, Case{"DATA", "DATA"},
                          Case{"END", "the end of the message"}})
    {
        // A server that refuses HELO has refused EHLO before.
        SmtpTestServer server(c.verb == std::string("HELO") ? std::vector<std::string>{"--refuse", "EHLO", "--refuse", "HELO"}
                                                           : std::vector<std::string>{"--refuse", c.verb});
        RecordingHooks hooks;
        hooks.lines.Add("line");
        const SessionResult result = Deliver(MakeJob(server.Port()), hooks);
        EXPECT_EQ(result.outcome, SessionOutcome::Refused) << c.verb;
        EXPECT_EQ(result.wsStep, c.refused);
        EXPECT_TRUE(result.wsReply.StartsWith(c.verb == std::string("END") ? "554 5.7.1" : "550 5.7.1"))
            << result.wsReply;
        EXPECT_TRUE(server.Mails().empty());
        ASSERT_GE(hooks.log.size(), 2u);
        EXPECT_EQ(hooks.log[hooks.log.size() - 2], "QUIT\r\n") << c.verb;
        EXPECT_TRUE(hooks.log.back().StartsWith("received: 221")) << c.verb;
        // Nothing else was tried after the refusal.
        const std::string commands = server.Commands();
        EXPECT_EQ(commands.substr(commands.rfind('\n', commands.size() - 2) + 1), "QUIT\n") << commands;
    }
}

TEST(ReportSession, WaitsAreBoundedAndLostConnectionsFail)
{
    struct Case
    {
        std::vector<std::string> options;
        const char* logged;
    };
    const Case cases[] = {
        {{"--slow", "MAIL=5"}, "No answer from the server within 0 seconds"},
        {{"--slow", "GREETING=5"}, "No answer from the server within 0 seconds"},
        {{"--drop", "RCPT"}, "The server closed the connection"},
        {{"--drop", "GREETING"}, "The server closed the connection"},
    };
    for (const Case& c : cases)
    {
        SmtpTestServer server(c.options);
        ReportJob job = MakeJob(server.Port());
        job.timeouts.iReplyMs = 400;
        RecordingHooks hooks;
        const SessionResult result = Deliver(job, hooks);
        EXPECT_EQ(result.outcome, SessionOutcome::Broken) << c.options[1];
        EXPECT_NE(hooks.Joined().find(c.logged), std::string::npos) << hooks.Joined();
        EXPECT_TRUE(server.Mails().empty());
    }
}

TEST(ReportSession, SocketFailuresGiveTheirCodes)
{
    RecordingHooks hooks;
    ReportJob job = MakeJob(norvex_test::RefusingLoopbackPort());
    SessionResult result = Deliver(job, hooks);
    EXPECT_EQ(result.outcome, SessionOutcome::SocketError);
    EXPECT_EQ(result.iSocketError, SOCKERR_CONNREFUSED);

    job.wsServer = "no-such-host.invalid";
    result = Deliver(job, hooks);
    EXPECT_EQ(result.outcome, SessionOutcome::SocketError);
    EXPECT_GE(result.iSocketError, SOCKERR_HOST_NOT_FOUND);
    EXPECT_LE(result.iSocketError, SOCKERR_NO_DATA);
    EXPECT_TRUE(result.recipients.empty());
}

// A listener whose queue is full never completes the handshake.
TEST(ReportSession, ConnectWaitIsBounded)
{
    norvex_test::StalledListener stalled;
    ReportJob job = MakeJob(stalled.Port());
    job.timeouts.iConnectMs = 500;
    RecordingHooks hooks;
    const auto start = std::chrono::steady_clock::now();
    const SessionResult result = Deliver(job, hooks);
    // Without the bound the kernel would give up only after minutes.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(result.outcome, SessionOutcome::SocketError);
    EXPECT_EQ(result.iSocketError, SOCKERR_TIMEDOUT);
}

// A report without a recipient or subject is refused before the server hears of it.
TEST(ReportSession, MissingRecipientOrSubjectIsRefusedBeforeConnecting)
{
    SmtpTestServer server;
    const auto without = [&server](void (*clear)(ReportJob&)) {
        ReportJob job = MakeJob(server.Port());
        clear(job);
        RecordingHooks hooks;
        return Deliver(job, hooks).outcome;
    };
    EXPECT_EQ(without([](ReportJob& job) { job.wsTo.clear(); }), SessionOutcome::NoRecipient);
    EXPECT_EQ(without([](ReportJob& job) { job.wsTo = ";"; job.bMultipleRecipients = true; }),
              SessionOutcome::NoRecipient);
    EXPECT_EQ(without([](ReportJob& job) { job.wsSubject.clear(); }), SessionOutcome::EmptySubject);
    EXPECT_EQ(server.Commands(), "");
    EXPECT_TRUE(server.Mails().empty());
}

// A large message whose lines start with periods arrives intact.
TEST(ReportSession, MegabyteMessageArrivesIntact)
{
    SmtpTestServer server;
    RecordingHooks hooks;
    std::string expected;
    for (int i = 0; expected.size() < 1024 * 1024; ++i)
    {
        const wxString line = wxString::Format(i % 3 == 0 ? ".%d line that starts with a period" :
                                               i % 3 == 1 ? "." : "%d plain line of the message body .", i);
        hooks.lines.Add(line);
        expected += line.utf8_string() + "\r\n";
    }
    ReportJob job = MakeJob(server.Port());
    job.bDivider = false;
    ASSERT_EQ(Deliver(job, hooks).outcome, SessionOutcome::Delivered);
    const std::vector<ReceivedMail> mails = server.Mails();
    ASSERT_EQ(mails.size(), 1u);
    const std::string& content = mails[0].content;
    EXPECT_FALSE(HasBareLineFeed(content));
    const size_t body = content.find("\r\n\r\n");
    ASSERT_NE(body, std::string::npos);
    EXPECT_TRUE(content.substr(body + 4) == expected + "\r\n");
}

} // namespace
