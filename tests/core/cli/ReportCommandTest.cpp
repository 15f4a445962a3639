// The command line walks the road without a window: against the loopback
// SMTP server, with the settings, logs and kept lookups of a temporary data
// folder.
#include "core/cli/ReportCommand.h"

#include "core/history/ReportHistory.h"
#include "core/intake/MessageHash.h"
#include "core/road/ComposeReport.h"
#include "core/whois/LookupCache.h"
#include "servers/SmtpTestServer.h"
#include "support/RecordingTransport.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <ctime>
#include <regex>
#include <string>

namespace
{
using namespace norvex_test;

const std::string kMessage = "Received: from mail.example (mail.example [192.0.2.10])\n"
                             "\tby mx.home.example; Tue, 15 Dec 2026 02:13:52 +0000\n"
                             "Received: from unknown (helo.example [203.0.113.5])\n"
                             "\tby mail.example; Tue, 15 Dec 2026 02:13:50 +0000\n"
                             "To: victim@home.example\n"
                             "Subject: cheap pills\n"
                             "\n"
                             "Dear victim, buy now.\n";

struct Outcome
{
    int iCode = -1;
    std::string out;
    std::string err;
};

std::string ReadBack(std::FILE* file)
{
    std::string text;
    std::rewind(file);
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), file)) > 0;)
        text.append(buffer, n);
    std::fclose(file);
    return text;
}

class ReportCommandTest : public testing::Test
{
protected:
    void SetUp() override
    {
        dir = MakeTempDir("cli");
        WriteFile(dir + "/message.eml", kMessage);
    }

    // A settings file with one sender, "desk", sending to the port given.
    void Settings(unsigned short uPort, const std::string& extra = "")
    {
        WriteFile(dir + "/Norvex.ini", "PrefVersion=3\n"
                                       "[LogFile]\nWanted=1\n"
                                       "[TrustedRelays]\nNetworks=192.0.2.0/24\n" +
                                           extra +
                                           "[Sender/desk]\nSMTP=127.0.0.1\nPort=" + std::to_string(uPort) +
                                           "\nFromAddress=desk@reporter.example\nFromName=Spam Desk\n"
                                           "ReportNmbr=R-007\nMyAddresses=victim@home.example\n"
                                           "[Subject/0]\nSubject=Spam from your network\n");
    }

    // A kept answer naming the relay's network and its abuse address.
    void CachedContact()
    {
        CachedLookup entry;
        entry.range = ParseNetworkRange("203.0.113.0 - 203.0.113.255");
        entry.wsText = "inetnum: 203.0.113.0 - 203.0.113.255\nabuse-mailbox: abuse@net.example\n";
        entry.stored = std::time(nullptr);
        WriteFile(dir + "/whois-cache.json", FormatLookupCache({entry}));
    }

    // Over SMTP, or to transport when one is given.
    Outcome Report(std::vector<const char*> args, ReportTransport* transport = nullptr)
    {
        args.insert(args.begin(), "Norvex");
        Outcome run;
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        const CommandLine line = ParseCommandLine(static_cast<int>(args.size()), args.data());
        const wxString wsDir = wxString::FromUTF8(dir);
        run.iCode = transport ? RunReportCommand(line, wsDir, stdin, out, err, *transport)
                              : RunReportCommand(line, wsDir, stdin, out, err);
        run.out = ReadBack(out);
        run.err = ReadBack(err);
        return run;
    }

    std::string Message() const { return dir + "/message.eml"; }
    std::string HistoryPath() const { return dir + "/history.sqlite"; }
    // The reports recorded; the history is made, as a first start would, when there is none.
    std::vector<HistoryReport> History() const
    {
        ReportHistory history;
        EXPECT_TRUE(history.Open(HistoryPath())) << history.LastError();
        EXPECT_TRUE(history.ImportIpLogOnce(dir + "/NorvexIpLog.log")) << history.LastError();
        return history.Search({});
    }
    std::string Ini() const { return ReadFile(dir + "/Norvex.ini"); }

    std::string dir;
};

TEST_F(ReportCommandTest, DryRunWritesTheReportAndChangesNothing)
{
    Settings(25);
    const std::string before = Ini();
    const Outcome run = Report({"--report", Message().c_str(), "--sender", "desk", "--to", "abuse@isp.example",
                            "--dry-run"});
    EXPECT_EQ(run.iCode, kExitSent) << run.err;
    EXPECT_EQ(run.err, "");
    for (const char* part : {"From: Spam Desk <desk@reporter.example>\r\n", "To: <abuse@isp.example>\r\n",
                             "Subject: Spam from your network\r\n", "X-Report-No: R-007\r\n",
                             "Received: from unknown (helo.example [203.0.113.5])\r\n", "To: **Deleted**\r\n",
                             "Dear **Deleted**, buy now.\r\n"})
        EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;
    EXPECT_EQ(run.out.find("victim"), std::string::npos) << run.out;
    EXPECT_EQ(Ini(), before);
    EXPECT_FALSE(FileExists(dir + "/NorvexLog.log"));
    EXPECT_FALSE(FileExists(dir + "/NorvexIpLog.log"));

    // ARF on request, whatever the sender keeps.
    const Outcome arf = Report({"--report", Message().c_str(), "--sender", "desk", "--to", "abuse@isp.example",
                            "--format", "arf", "--dry-run"});
    EXPECT_NE(arf.out.find("report-type=feedback-report"), std::string::npos) << arf.out;
    EXPECT_NE(arf.out.find("Source-IP: 203.0.113.5\r\n"), std::string::npos) << arf.out;
}

// The contact comes from the kept answers; the number advances and both logs get their lines.
TEST_F(ReportCommandTest, SendsToTheContactFoundAndRecordsTheReport)
{
    SmtpTestServer server;
    Settings(server.Port());
    CachedContact();
    const Outcome run = Report({"--report", Message().c_str(), "--sender", "desk"});
    ASSERT_EQ(run.iCode, kExitSent) << run.err;
    EXPECT_EQ(run.err, "");

    const std::vector<ReceivedMail> mails = server.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].rcptTos, std::vector<std::string>{"abuse@net.example"});
    EXPECT_NE(mails[0].content.find("X-Report-No: R-007\r\n"), std::string::npos);
    EXPECT_NE(Ini().find("ReportNmbr=R-008"), std::string::npos) << Ini();
    const std::string ipLog = ReadFile(dir + "/NorvexIpLog.log");
    EXPECT_NE(ipLog.find(",R-007,abuse@net.example,203.0.113.5\r\n"), std::string::npos) << ipLog;
    const std::string log = ReadFile(dir + "/NorvexLog.log");
    EXPECT_NE(log.find("Munged line"), std::string::npos) << log;
    EXPECT_NE(log.find("RCPT TO:<abuse@net.example>"), std::string::npos) << log;

    // The history holds it whole: the message's hash is over what was given, before munging.
    const std::vector<HistoryReport> reports = History();
    ASSERT_EQ(reports.size(), 1u);
    const HistoryReport& report = reports[0];
    EXPECT_EQ(report.sender, "desk");
    EXPECT_EQ(report.number, "R-007");
    EXPECT_EQ(report.relay, "203.0.113.5");
    EXPECT_EQ(report.network, "203.0.113.0 - 203.0.113.255");
    EXPECT_EQ(report.contacts, std::vector<std::string>{"abuse@net.example"});
    EXPECT_EQ(report.recipients, std::vector<std::string>{"abuse@net.example"});
    EXPECT_EQ(report.subject, "Spam from your network");
    EXPECT_EQ(report.hash, MessageHash(kMessage));
    EXPECT_EQ(report.format, "Text");
    EXPECT_EQ(report.outcome, "sent");
    EXPECT_EQ(report.reply.rfind("250", 0), 0u) << report.reply;
    EXPECT_LE(std::abs(report.iTime - static_cast<std::int64_t>(std::time(nullptr))), 60);
}

// A history that cannot take the report: it is still sent and in both logs,
// and one line on standard error says the history misses it.
TEST_F(ReportCommandTest, HistoryThatCannotTakeTheReportLosesNothingElse)
{
    struct Case
    {
        const char* name;
        std::function<void()> spoil;
        std::function<void()> mend;
        const char* words;
    };
    sqlite3* locker = nullptr;
    const Case cases[] = {
        {"damaged", [&] { WriteFile(HistoryPath(), std::string(4096, '\x5a')); }, [] {}, "not a database"},
        {"read-only",
         [&] {
             History();
             ASSERT_EQ(std::system(("chattr +i '" + HistoryPath() + "'").c_str()), 0) << "chattr +i";
         },
         [&] { std::system(("chattr -i '" + HistoryPath() + "'").c_str()); }, "readonly"},
        {"locked by another program",
         [&] {
             History();
             ASSERT_EQ(sqlite3_open(HistoryPath().c_str(), &locker), SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(locker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
         },
         [&] {
             sqlite3_close(locker);
             locker = nullptr;
         },
         "locked"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        Settings(25);
        c.spoil();
        RecordingTransport transport;
        const Outcome run = Report({"--report", Message().c_str(), "--sender", "desk", "--to", "abuse@isp.example"},
                                   &transport);
        c.mend();
        EXPECT_EQ(run.iCode, kExitSent) << run.err;
        EXPECT_EQ(transport.sent.size(), 1u);
        EXPECT_NE(ReadFile(dir + "/NorvexIpLog.log").find("R-007"), std::string::npos);
        EXPECT_NE(ReadFile(dir + "/NorvexLog.log").find("END"), std::string::npos);
        EXPECT_NE(Ini().find("ReportNmbr=R-008"), std::string::npos) << Ini();
        EXPECT_EQ(run.err.rfind("Norvex: history: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.words), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

// What goes out is byte for byte the report the dry run shows (but for the
// date and the message's id), and it is recorded as sent.
TEST_F(ReportCommandTest, TransmitsTheReportTheDryRunShows)
{
    Settings(25);
    CachedContact();
    const Outcome dry = Report({"--report", Message().c_str(), "--sender", "desk", "--dry-run"});
    ASSERT_EQ(dry.iCode, kExitSent) << dry.err;
    RecordingTransport transport;
    const Outcome run = Report({"--report", Message().c_str(), "--sender", "desk"}, &transport);
    ASSERT_EQ(run.iCode, kExitSent) << run.err;
    ASSERT_EQ(transport.sent.size(), 1u);
    const std::regex varying("\r\n(Date|Message-ID): [^\r]*");
    EXPECT_EQ(std::regex_replace(transport.sent[0], varying, ""), std::regex_replace(dry.out, varying, ""));
    EXPECT_NE(Ini().find("ReportNmbr=R-008"), std::string::npos) << Ini();
    const std::string ipLog = ReadFile(dir + "/NorvexIpLog.log");
    EXPECT_NE(ipLog.find(",R-007,abuse@net.example,203.0.113.5\r\n"), std::string::npos) << ipLog;
}

// --save writes the report and changes nothing; a desk's shape is offered
// again once a report in it was sent there.
TEST_F(ReportCommandTest, SavesTheReportAndRemembersTheDesksShape)
{
    Settings(25);
    CachedContact();
    const std::string before = Ini();
    const std::string saved = dir + "/report.eml";
    const Outcome save =
        Report({"--report", Message().c_str(), "--sender", "desk", "--format", "attached", "--save", saved.c_str()});
    ASSERT_EQ(save.iCode, kExitSent) << save.err;
    EXPECT_EQ(save.out, "");
    EXPECT_NE(ReadFile(saved).find("Content-Type: multipart/mixed;"), std::string::npos) << ReadFile(saved);
    EXPECT_EQ(Ini(), before);
    EXPECT_FALSE(FileExists(dir + "/report-shapes.json"));

    RecordingTransport transport;
    ASSERT_EQ(Report({"--report", Message().c_str(), "--sender", "desk", "--format", "headers"}, &transport).iCode,
              kExitSent);
    const Outcome again = Report({"--report", Message().c_str(), "--sender", "desk", "--dry-run"});
    EXPECT_NE(again.out.find("only its headers are reported"), std::string::npos) << again.out;
    EXPECT_EQ(again.out.find("buy now"), std::string::npos) << again.out;

    // A damaged file is told on standard error; the report goes in the sender's shape.
    WriteFile(dir + "/report-shapes.json", "{ damaged");
    const Outcome damaged = Report({"--report", Message().c_str(), "--sender", "desk", "--dry-run"});
    EXPECT_EQ(damaged.iCode, kExitSent);
    EXPECT_NE(damaged.err.find("report-shapes.json is damaged"), std::string::npos) << damaged.err;
    EXPECT_NE(damaged.out.find("buy now"), std::string::npos) << damaged.out;
}

// Each failure: its own exit status, one line naming the step, and the number kept for the next report.
TEST_F(ReportCommandTest, FailuresNameTheirStepAndKeepTheNumber)
{
    SmtpTestServer refusing({"--refuse", "RCPT"});
    struct Case
    {
        const char* name;
        unsigned short uPort;
        std::string message;
        std::vector<const char*> args;
        int iCode;
        std::string errStart;
    };
    const std::string noChain = "To: victim@home.example\n\nbody\n";
    const Case cases[] = {
        {"no such sender", refusing.Port(), kMessage, {"--sender", "nobody", "--to", "a@b.example"}, kExitUsage,
         "Norvex: sender: no sender configuration named \"nobody\""},
        {"no relay", refusing.Port(), noChain, {"--sender", "desk", "--to", "a@b.example"}, kExitNoRelay,
         "Norvex: relay: no Received line names"},
        {"no contact", refusing.Port(), kMessage, {"--sender", "desk"}, kExitNoContact,
         "Norvex: contact: no abuse contact found for 203.0.113.5"},
        {"refused", refusing.Port(), kMessage, {"--sender", "desk", "--to", "a@b.example"}, kExitRefused,
         "Norvex: RCPT TO:<a@b.example>: 550 5.7.1 Test server refuses RCPT\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Settings(c.uPort);
        WriteFile(Message(), c.message);
        std::vector<const char*> args = {"--report", nullptr};
        const std::string path = Message();
        args[1] = path.c_str();
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome run = Report(args);
        EXPECT_EQ(run.iCode, c.iCode);
        EXPECT_EQ(run.err.rfind(c.errStart, 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(Ini().find("ReportNmbr=R-007"), std::string::npos) << Ini();
    }
    EXPECT_TRUE(refusing.Mails().empty());
    // Only the report that reached a server is in the history, with the server's words.
    const std::vector<HistoryReport> reports = History();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].outcome, "refused");
    EXPECT_EQ(reports[0].reply, "550 5.7.1 Test server refuses RCPT");
}
} // namespace
