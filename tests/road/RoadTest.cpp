// The road of one report through the running program, from the pasted
// message to the report the SMTP server received, the logs, the report
// number and the settings after a restart (the steps: road/RoadFixture.h).
#include "core/config/Preferences.h"
#include "core/history/ReportHistory.h"
#include "core/send/SenderConfig.h"
#include "road/RoadFixture.h"
#include "send/ListDialogDriver.h"
#include "servers/SmtpTestServer.h"
#include "support/TestSupport.h"

#include <wx/config.h>
#include <wx/statusbr.h>

#include <regex>

namespace norvex_test
{
namespace
{
bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

std::string ReadIfThere(const std::string& path)
{
    return FileExists(path) ? ReadFile(path) : std::string();
}

class RoadTest : public RoadFixture
{
protected:
    std::string ReportLog() const { return ReadIfThere(DataDir() + "/NorvexLog.log"); }
    std::string IpLog() const { return ReadIfThere(DataDir() + "/NorvexIpLog.log"); }
    std::vector<HistoryReport> History() const { return Frame()->History().Search({}); }
    wxString StoredNumber() const { return StoredValue(ConfigFile(), "/Sender/Desk/ReportNmbr"); }
};

// Plain and CSV records of the IP log.
class RoadDelivered : public RoadTest, public testing::WithParamInterface<bool>
{
};

TEST_P(RoadDelivered, ReportArrivesIsLoggedNumberedAndSettingsSurviveARestart)
{
    const bool bCsv = GetParam();
    SmtpTestServer server;
    ASSERT_NE(server.Port(), 0);
    WalkToSend(server.Port(), bCsv);
    Press(Control(ID_SEND));
    WaitWhileSending();

    // What the server got.
    const std::vector<ReceivedMail> mails = server.Mails();
    ASSERT_EQ(mails.size(), 1u) << Frame()->GetReportLogPane()->GetValue();
    EXPECT_EQ(mails[0].mailFrom, "desk@reporter.example");
    EXPECT_EQ(mails[0].rcptTos, std::vector<std::string>{kAbuse});
    const std::string& content = mails[0].content;
    EXPECT_TRUE(Contains(content, std::string("From: Spam Desk <desk@reporter.example>\r\nTo: <") + kAbuse +
                                      ">\r\nSubject: SPAM from your network???\r\n"))
        << content;
    EXPECT_EQ(content.rfind("From: Spam Desk", 0), 0u) << content;
    EXPECT_TRUE(Contains(content, "\r\nOrganization: Reporters\r\nX-Report-No: NVX-199\r\n\r\n")) << content;
    // The preamble line arrives with its dots, the divider, then the message.
    EXPECT_TRUE(Contains(content, std::string("\r\n") + kPreamble + "\r\n\r\n - - - - - - Begin Attached Message"))
        << content;
    EXPECT_TRUE(Contains(content, "Received: from mail.spamhost.example.net ([203.0.113.52]) by gw.example.org\r\n"));
    EXPECT_TRUE(Contains(content, "\r\n4711\r\n")) << "the last line of the message";
    // Munged: the victim's mailbox is gone everywhere; a folded header keeps a blank.
    EXPECT_FALSE(Contains(content, "zqxv")) << content;
    EXPECT_TRUE(Contains(content, "\r\nTo: **Deleted**\r\n")) << content;
    EXPECT_TRUE(Contains(content, "\r\nCc: **Deleted** \r\n")) << content;
    // Every line ends in CR LF.
    for (size_t lf = content.find('\n'); lf != std::string::npos; lf = content.find('\n', lf + 1))
        ASSERT_TRUE(lf > 0 && content[lf - 1] == '\r') << "bare line feed at " << lf;

    // The report log holds the dialogue as sent: the dotted line stuffed.
    const std::string log = ReportLog();
    for (const char* part : {"SMTP: 127.0.0.1\r\n", "received: 250 ", "\r\n.\r\n", "QUIT\r\n",
                             "=========================== END ========================="})
        EXPECT_TRUE(Contains(log, part)) << part << "\n" << log;
    EXPECT_TRUE(Contains(log, std::string("RCPT TO:<") + kAbuse + ">\r\n")) << log;
    EXPECT_TRUE(Contains(log, std::string(".") + kPreamble + "\r\n")) << log;
    EXPECT_TRUE(Contains(log, "Munged line ")) << log;

    // One IP log record, in the chosen form.
    const std::string abuse = std::regex_replace(kAbuse, std::regex("\\."), "\\.");
    const std::string relay = std::regex_replace(kRelay, std::regex("\\."), "\\.");
    const std::regex record =
        bCsv ? std::regex("\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d ,NVX-199," + abuse + "," + relay + "\r\n")
             : std::regex("\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d NVX-199  - " + abuse + " - " + relay + "\r\n");
    EXPECT_TRUE(std::regex_match(IpLog(), record)) << IpLog();

    // The advanced number is on disk at once; the workspace waits for the next message.
    EXPECT_EQ(StoredNumber(), "NVX-200");
    EXPECT_EQ(Frame()->GetStatusBar()->GetStatusText(0), "Sent report: NVX-199");
    EXPECT_EQ(Frame()->GetToField()->GetValue(), "");
    EXPECT_EQ(Frame()->GetNextStep(), CUE_PASTE_MSG);

    // The history holds the report with what the lookup found.
    const std::vector<HistoryReport> reports = History();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].sender, "Desk");
    EXPECT_EQ(reports[0].number, "NVX-199");
    EXPECT_EQ(reports[0].relay, kRelay);
    EXPECT_EQ(reports[0].network, "203.0.113.0 - 203.0.113.255");
    EXPECT_EQ(reports[0].contacts, std::vector<std::string>{kAbuse});
    EXPECT_EQ(reports[0].recipients, std::vector<std::string>{kAbuse});
    EXPECT_EQ(reports[0].subject, kSubject);
    EXPECT_EQ(reports[0].hash.size(), 64u);
    EXPECT_EQ(reports[0].outcome, "sent");
    EXPECT_EQ(reports[0].reply.rfind("250", 0), 0u) << reports[0].reply;

    // Closing and starting again keeps what the user chose.
    StopApp();
    EXPECT_TRUE(Contains(ReportLog(), "Exit")) << ReportLog();
    ASSERT_TRUE(StartApp());
    EXPECT_TRUE(App().prefs.Get(Pref::AutoRecdFrom));
    EXPECT_TRUE(App().prefs.Get(Pref::LogWanted));
    EXPECT_EQ(App().prefs.Get(Pref::IpLogCsv), bCsv);
    EXPECT_EQ(Frame()->GetFromChoice()->GetStringSelection(), "Desk");
    EXPECT_EQ(Frame()->GetSubjectChoice()->GetStringSelection(), kSubject);
    EXPECT_NE(Frame()->GetPreambleChoice()->FindString(kPreamble), wxNOT_FOUND);
    EXPECT_EQ(StoredNumber(), "NVX-200");
    EXPECT_EQ(ReadSenderConfig(*wxConfigBase::Get(), "Desk").wsPort, wxString::Format("%u", server.Port()));
}

INSTANTIATE_TEST_SUITE_P(IpLog, RoadDelivered, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Csv" : "Plain"; });

TEST_F(RoadTest, RefusedRecipientLeavesNoRecordAndTheNumber)
{
    SmtpTestServer server({"--refuse", "RCPT"});
    ASSERT_NE(server.Port(), 0);
    WalkToSend(server.Port(), false);
    MessageBoxSeen seen;
    wxTEST_DIALOG({
        Press(Control(ID_SEND));
        WaitWhileSending();
    }, ExpectMessageBox(wxOK, &seen));

    EXPECT_TRUE(seen.message.StartsWith("The mail server refused RCPT TO")) << seen.message;
    EXPECT_EQ(seen.caption, "Error");
    EXPECT_TRUE(server.Mails().empty());
    EXPECT_EQ(IpLog(), "");
    EXPECT_EQ(StoredNumber(), "NVX-199");
    EXPECT_FALSE(Contains(ReportLog(), "=========================== END")) << ReportLog();
    // The report stays ready to be sent again.
    EXPECT_EQ(Frame()->GetToField()->GetValue(), kAbuse);
    const std::vector<HistoryReport> reports = History();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].outcome, "refused");
    EXPECT_EQ(reports[0].reply.rfind("550", 0), 0u) << reports[0].reply;

    StopApp();
    ASSERT_TRUE(StartApp());
    EXPECT_EQ(StoredNumber(), "NVX-199");
    EXPECT_EQ(IpLog(), "");
}

// A damaged history: the start says so, and the report is still sent and
// written to both logs; the pane says the history misses it. The file is left
// as it was.
TEST_F(RoadTest, DamagedHistoryLosesNoReport)
{
    StopApp();
    const std::string damaged(4096, '\x5a');
    WriteFile(DataDir() + "/history.sqlite", damaged);
    ASSERT_TRUE(StartApp());
    EXPECT_TRUE(Contains(Frame()->GetReportLogPane()->GetValue().utf8_string(), "could not be opened"))
        << Frame()->GetReportLogPane()->GetValue();
    SmtpTestServer server;
    ASSERT_NE(server.Port(), 0);
    WalkToSend(server.Port(), false);
    Press(Control(ID_SEND));
    WaitWhileSending();

    EXPECT_EQ(server.Mails().size(), 1u);
    EXPECT_TRUE(Contains(IpLog(), "NVX-199")) << IpLog();
    EXPECT_TRUE(Contains(ReportLog(), "=========================== END")) << ReportLog();
    EXPECT_EQ(StoredNumber(), "NVX-200");
    const std::string pane = Frame()->GetReportLogPane()->GetValue().utf8_string();
    EXPECT_TRUE(Contains(pane, "The report NVX-199 is in the report log and the IP log, but not in the history."))
        << pane;
    EXPECT_EQ(ReadFile(DataDir() + "/history.sqlite"), damaged);
}

} // namespace
} // namespace norvex_test
