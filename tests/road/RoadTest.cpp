// The road of one report, driven through the running program as a user
// would: paste a real spam message, look its relay up on a loopback WHOIS
// server picked by the registry file, take the abuse address, send the report
// to a loopback SMTP server, close the program and start it again.
//
// The message is spam/02-folded-cc.eml: its "Received: from" rule selects the
// relay 211.90.31.52, an APNIC address. The registry file is IANA's real one
// with the 211/8 record pointing at the loopback responder, which answers
// with APNIC's recorded answer for a neighbouring block (210.178.148.129,
// abuse contact irt@nic.or.kr); the responder checks the query it gets.
#include "config/Preferences.h"
#include "frame/FrameButtons.h"
#include "frame/MessageCtrl.h"
#include "send/ListDialogDriver.h"
#include "send/MyDialogPreEdit.h"
#include "send/SenderConfig.h"
#include "servers/SmtpTestServer.h"
#include "support/AppFixture.h"
#include "support/TestSupport.h"
#include "whois/WhoIsDialogPeer.h"
#include "whois/WhoIsResponder.h"

#include <wx/clipbrd.h>
#include <wx/config.h>

#include <regex>

namespace norvex_test
{
namespace
{

const char* const kRelay = "211.90.31.52";
const char* const kAbuse = "irt@nic.or.kr";
const char* const kSubject = "SPAM from your network???";
// A preamble that begins with dots, so the report has a line SMTP must stuff.
const char* const kPreamble = "...once again spam from your network. Please stop it.";

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

std::string ReadIfThere(const std::string& path)
{
    return FileExists(path) ? ReadFile(path) : std::string();
}

class RoadTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(StartApp());
        // Preferences as the options dialog stores them.
        IniPrefEntry* d = g_iniPrefs.data;
        d[IE_AUTO_RECD_FROM].dataCurrent.bVal = true;
        d[IE_AUTO_WHOIS_ABUSE].dataCurrent.bVal = true;
        d[IE_LOG_WANTED].dataCurrent.bVal = true;
        WriteRegistry();
    }

    void TearDown() override
    {
        SetWhoIsPortForTests(43);
        AppFixture::TearDown();
    }

    // IANA's registry with the relay's /8 served by the loopback host.
    void WriteRegistry()
    {
        std::string xml = ReadFile(SharedFixture("iana/ipv4-address-space.xml"));
        const size_t record = xml.find("<prefix>211/8</prefix>");
        ASSERT_NE(record, std::string::npos);
        const std::string apnic = "<whois>whois.apnic.net</whois>";
        const size_t whois = xml.find(apnic, record);
        ASSERT_LT(whois, xml.find("</record>", record));
        xml.replace(whois, apnic.size(), "<whois>127.0.0.1</whois>");
        WriteFile(DataDir() + "/ipv4-address-space.xml", xml);
    }

    wxWindow* Control(int id) const { return Frame()->FindWindow(id); }

    // Presses a button the way the user can: only while it is enabled.
    void Press(wxWindow* button)
    {
        ASSERT_NE(button, nullptr);
        UpdateUI(button->GetParent());
        ASSERT_TRUE(button->IsEnabled()) << button->GetLabel();
        Click(button);
        Pump();
    }

    void PasteSpam()
    {
        {
            wxClipboardLocker locker;
            ASSERT_TRUE(!!locker);
            wxTheClipboard->SetData(
                new wxTextDataObject(wxString::FromUTF8(ReadFile(SharedFixture("spam/02-folded-cc.eml")))));
        }
        Press(Control(ID_PASTE_MSG));
        EXPECT_EQ(Frame()->GetMessageField()->GetSelectedText(), kRelay);
        EXPECT_EQ(Frame()->GetNextStep(), CUE_WHOIS_IP);
    }

    // "&WhoIs\nIP", the answer, "Put to &Main" and "Put".
    void LookUpAndTakeTheAbuseAddress()
    {
        WhoIsResponder responder({"--answer", SharedFixture("whois/apnic-210.178.148.129.txt"), "--expect", kRelay});
        ASSERT_NE(responder.Port(), 0);
        SetWhoIsPortForTests(responder.Port());
        Press(Control(ID_WHOIS_IP));

        auto* dialog = dynamic_cast<MyDialogWhoIs*>(Frame()->GetCurrentWhoIsDialog());
        ASSERT_NE(dialog, nullptr);
        MessageCtrl* results = WhoIsDialogPeer::Results(dialog);
        ASSERT_TRUE(RunUntil([&] { return dialog->IsConnectionClosed() && Contains(std::string(results->GetBytes()),
                                                                                   "WhoIs Session Closed"); }))
            << results->GetText();
        EXPECT_EQ(responder.Query(), std::string(kRelay) + "\r\n");
        EXPECT_TRUE(results->GetText().Contains("Contacting Whois proxy: 127.0.0.1 at 127.0.0.1"));
        EXPECT_EQ(Frame()->GetWhoIsIpAddress(), kRelay);
        // The dialog selected the abuse contact of the answer.
        EXPECT_EQ(results->GetSelectedText(), kAbuse);

        Press(WhoIsDialogPeer::PutToMain(dialog));
        EXPECT_EQ(Frame()->GetAbuseAddressField()->GetValue(), kAbuse);
        EXPECT_EQ(Frame()->GetNextStep(), CUE_PUT);
        Press(Control(ID_PUT));
        EXPECT_EQ(Frame()->GetToField()->GetValue(), kAbuse);
        EXPECT_EQ(Frame()->GetNextStep(), CUE_SEND);
    }

    // A sender typed into the sender dialog, the stock subject and a new preamble.
    void PickSenderSubjectAndPreamble(unsigned short port)
    {
        DialogSeen seen;
        wxTEST_DIALOG(Press(ButtonWithTip(Frame(), "Create a new 'From' entry")),
                      TypeSender({{ID_SENDER_NAME, "Desk"},
                                  {ID_SENDER_SMTP, "127.0.0.1"},
                                  {ID_SENDER_PORT, wxString::Format("%u", port)},
                                  {ID_SENDER_FROM_ADDRESS, "desk@reporter.example"},
                                  {ID_SENDER_FROM_NAME, "Spam Desk"},
                                  {ID_SENDER_ORGANIZATION, "Reporters"},
                                  {ID_SENDER_REPORT_NMBR, "NVX-199"}},
                                 &seen));
        ASSERT_TRUE(seen.bAccepted);
        EXPECT_EQ(Frame()->GetFromChoice()->GetStringSelection(), "Desk");

        EXPECT_EQ(Frame()->GetSubjectChoice()->GetStringSelection(), kSubject);
        wxTEST_DIALOG(Press(ButtonWithTip(Frame(), "Create a new 'Preamble' entry.")),
                      TypeLine<MyDialogPreEdit>(kPreamble, &seen));
        ASSERT_TRUE(seen.bAccepted);
        EXPECT_EQ(Frame()->GetPreambleChoice()->GetStringSelection(), kPreamble);
    }

    // The road up to the Send button.
    void WalkToSend(unsigned short smtpPort)
    {
        PasteSpam();
        LookUpAndTakeTheAbuseAddress();
        PickSenderSubjectAndPreamble(smtpPort);
    }

    std::string ReportLog() const { return ReadIfThere(DataDir() + "/NorvexLog.log"); }
    std::string IpLog() const { return ReadIfThere(DataDir() + "/NorvexIpLog.log"); }
    wxString StoredNumber() const { return StoredValue(ConfigFile(), "/Sender/Desk/ReportNmbr"); }
};

// Plain and CSV records of the IP log.
class RoadDelivered : public RoadTest, public testing::WithParamInterface<bool>
{
};

TEST_P(RoadDelivered, ReportArrivesIsLoggedNumberedAndSettingsSurviveARestart)
{
    const bool bCsv = GetParam();
    g_iniPrefs.data[IE_IPLOG_CSV].dataCurrent.bVal = bCsv;
    SmtpTestServer server;
    ASSERT_NE(server.Port(), 0);
    WalkToSend(server.Port());
    Press(Control(ID_SEND));

    // What the server got.
    const std::vector<ReceivedMail> mails = server.Mails();
    ASSERT_EQ(mails.size(), 1u) << Frame()->GetReportLogPane()->GetValue();
    EXPECT_EQ(mails[0].mailFrom, "desk@reporter.example");
    EXPECT_EQ(mails[0].rcptTos, std::vector<std::string>{kAbuse});
    const std::string& content = mails[0].content;
    EXPECT_TRUE(std::regex_search(content, std::regex("^From: Spam Desk <desk@reporter\\.example>\r\n"
                                                      "To: <irt@nic\\.or\\.kr>\r\n"
                                                      "Subject: SPAM from your network\\?\\?\\?\r\n")))
        << content;
    EXPECT_TRUE(Contains(content, "\r\nOrganization: Reporters\r\nX-Report-No: NVX-199\r\n\r\n")) << content;
    // The preamble line arrives with its dots, the divider, then the message.
    EXPECT_TRUE(Contains(content, std::string("\r\n") + kPreamble + "\r\n\r\n - - - - - - Begin Attached Message"))
        << content;
    EXPECT_TRUE(Contains(content, "Received: from xsjzx.net ([211.90.31.52]) by mandark.labs.netnoteinc.com\r\n"));
    EXPECT_TRUE(Contains(content, "\r\n189\r\n")) << "the last line of the message";
    // Munged: the victim's mailbox is gone everywhere; a folded header keeps a blank.
    EXPECT_FALSE(Contains(content, "yyyy")) << content;
    EXPECT_TRUE(Contains(content, "\r\nTo: **Deleted**\r\n")) << content;
    EXPECT_TRUE(Contains(content, "\r\nCc: **Deleted** \r\n")) << content;
    // Every line ends in CR LF.
    for (size_t lf = content.find('\n'); lf != std::string::npos; lf = content.find('\n', lf + 1))
        ASSERT_TRUE(lf > 0 && content[lf - 1] == '\r') << "bare line feed at " << lf;

    // The report log holds the dialogue as sent: the dotted line stuffed.
    const std::string log = ReportLog();
    for (const char* part : {"SMTP: 127.0.0.1\r\n", "RCPT TO:<irt@nic.or.kr>\r\n", "received: 250 ",
                             "\r\n.\r\n", "QUIT\r\n", "=========================== END ========================="})
        EXPECT_TRUE(Contains(log, part)) << part << "\n" << log;
    EXPECT_TRUE(Contains(log, std::string(".") + kPreamble + "\r\n")) << log;
    EXPECT_TRUE(Contains(log, "Munged line ")) << log;

    // One IP log record, in the chosen form.
    const std::regex record = bCsv ? std::regex("\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d ,NVX-199,"
                                                "irt@nic\\.or\\.kr,211\\.90\\.31\\.52\r\n")
                                   : std::regex("\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d NVX-199  - "
                                                "irt@nic\\.or\\.kr - 211\\.90\\.31\\.52\r\n");
    EXPECT_TRUE(std::regex_match(IpLog(), record)) << IpLog();

    // The advanced number is on disk at once; the workspace waits for the next message.
    EXPECT_EQ(StoredNumber(), "NVX-200");
    EXPECT_EQ(Frame()->GetStatusBar()->GetStatusText(0), "Sent report: NVX-199");
    EXPECT_EQ(Frame()->GetToField()->GetValue(), "");
    EXPECT_EQ(Frame()->GetNextStep(), CUE_PASTE_MSG);

    // Closing and starting again keeps what the user chose.
    StopApp();
    EXPECT_TRUE(Contains(ReportLog(), "Exit")) << ReportLog();
    ASSERT_TRUE(StartApp());
    const IniPrefEntry* d = g_iniPrefs.data;
    EXPECT_TRUE(d[IE_AUTO_RECD_FROM].dataCurrent.bVal);
    EXPECT_TRUE(d[IE_AUTO_WHOIS_ABUSE].dataCurrent.bVal);
    EXPECT_TRUE(d[IE_LOG_WANTED].dataCurrent.bVal);
    EXPECT_EQ(d[IE_IPLOG_CSV].dataCurrent.bVal, bCsv);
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
    WalkToSend(server.Port());
    MessageBoxSeen seen;
    wxTEST_DIALOG(Press(Control(ID_SEND)), ExpectMessageBox(wxOK, &seen));

    EXPECT_TRUE(seen.message.StartsWith("The mail server refused RCPT TO")) << seen.message;
    EXPECT_EQ(seen.caption, "Error");
    EXPECT_TRUE(server.Mails().empty());
    EXPECT_EQ(IpLog(), "");
    EXPECT_EQ(StoredNumber(), "NVX-199");
    EXPECT_FALSE(Contains(ReportLog(), "=========================== END")) << ReportLog();
    // The report stays ready to be sent again.
    EXPECT_EQ(Frame()->GetToField()->GetValue(), kAbuse);

    StopApp();
    ASSERT_TRUE(StartApp());
    EXPECT_EQ(StoredNumber(), "NVX-199");
    EXPECT_EQ(IpLog(), "");
}

} // namespace
} // namespace norvex_test
