// The Send command on the real main window, against a real SMTP server.
#include "core/cli/ReportCommand.h"
#include "core/config/Preferences.h"
#include "core/send/ReportText.h"
#include "core/send/SenderConfig.h"
#include "core/send/SmtpSecurity.h"
#include "send/ListDialogDriver.h"
#include "servers/TestCertificates.h"
#include "frame/MessageCtrl.h"
#include "servers/LoopbackPorts.h"
#include "servers/KeyringMode.h"
#include "servers/Maildir.h"
#include "servers/OAuthTestServer.h"
#include "servers/ReportStructure.h"
#include "servers/SmtpTestServer.h"
#include "servers/StandInMailProgram.h"
#include "support/EventWait.h"
#include "support/AppFixture.h"
#include "frame/DeskSender.h"
#include "support/RecordingTransport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/base64.h>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/time.h>
#include <wx/utils.h>
#include <wx/statusbr.h>
#include <wx/textdlg.h>
#include <wx/timer.h>

#include <cstdlib>
#include <functional>
#include <cstdio>
#include <ctime>
#include <regex>

namespace norvex_test
{
namespace
{
bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

const char* const kLoginUser = "desk@reporter.example";
const char* const kLoginPassword = "s3cret-Pa55";

// The user types a password into the box that asks for one; counts the times it was asked.
class ExpectPassword : public wxExpectModalBase<wxPasswordEntryDialog, ExpectPassword>
{
public:
    ExpectPassword(const wxString& wsPassword, int* pAsked) : m_wsPassword(wsPassword), m_pAsked(pAsked) {}

protected:
    int OnInvoked(wxPasswordEntryDialog* dlg) const override
    {
        ++*m_pAsked;
        dlg->SetValue(m_wsPassword);
        return wxID_OK;
    }

private:
    wxString m_wsPassword;
    int* m_pAsked;
};

class SendCommandTest : public AppFixture
{
protected:
    // A main window ready to send one report to the server on this port
    // (again after a case changed it).
    void Prepare(unsigned short iPort, const wxString& wsServer = "127.0.0.1")
    {
        if (!m_started)
            ASSERT_TRUE(StartApp());
        MyFrame* frame = Frame();
        UseDeskSender(frame, iPort, wsServer);
        App().prefs.Set(Pref::AutoMungeOnSend, false);
        App().prefs.Set(Pref::IncludeReportNmbr, true);
        App().prefs.Set(Pref::DisplaySmtpMessages, true);
        App().prefs.Set(Pref::LogWanted, true);
        App().prefs.Set(Pref::IpLogWanted, true);
        App().prefs.Set(Pref::IpLogCsv, false);
        App().prefs.Set(Pref::MultipleRecipients, false);
        App().prefs.Set(Pref::AddMsgHeaderDivider, true);
        // Cases send the same relay to the same desk again; the question before that has its own case.
        App().prefs.Set(Pref::RepeatRelayDays, 0);

        frame->GetToField()->SetValue("abuse@isp.example");
        frame->GetAbuseAddressField()->SetValue("abuse@isp.example");
        frame->GetMessageField()->ReplaceAllText("Received: from unknown ([192.0.2.7])\n.\nbody\n");
        frame->SetWhoIsIpAddress("192.0.2.7");
        Pump();
    }

    // Sends and lets the window run until the send has ended.
    void Send()
    {
        MenuCommand(Frame(), ID_SEND);
        WaitWhileSending();
    }

    // A TLS server that takes the login's user and password, with these options besides.
    static std::vector<std::string> LoginServerOptions(std::vector<std::string> extra = {})
    {
        std::vector<std::string> options = TlsServerOptions("good");
        options.insert(options.end(), extra.begin(), extra.end());
        options.insert(options.end(), {"--login", std::string(kLoginUser) + ":" + kLoginPassword});
        return options;
    }

    // The stored sender logs in with this security and user name.
    void UseLogin(SmtpSecurity security, const wxString& wsServer = "localhost")
    {
        SenderConfig sender = ReadSenderConfig(*wxConfigBase::Get(), "Desk");
        sender.wsSmtp = wsServer;
        sender.wsSecurity = SecurityText(security);
        sender.wsUser = kLoginUser;
        WriteSenderConfig(*wxConfigBase::Get(), "Desk", sender);
    }

    void UseArf(const wxString& wsMyAddresses = "")
    {
        wxConfigBase& config = *wxConfigBase::Get();
        SenderConfig sender = ReadSenderConfig(config, "Desk");
        sender.wsMyAddresses = wsMyAddresses;
        sender.wsReportFormat = kReportFormatArf;
        WriteSenderConfig(config, "Desk", sender);
    }
    // The hardened Postfix the test set-up started: its port and Maildir, or no port.
    static std::pair<unsigned short, std::string> StartedPostfix()
    {
        const char* port = std::getenv("NORVEX_POSTFIX_PORT");
        const char* maildir = std::getenv("NORVEX_POSTFIX_MAILDIR");
        if (!port || !maildir)
            return {0, ""};
        return {static_cast<unsigned short>(std::atoi(port)), maildir};
    }
    static wxString UniqueMarker()
    {
        return wxString::Format("marker %lld", static_cast<long long>(wxGetUTCTimeMillis().GetValue()));
    }
    std::string ReportLog() const { return ReadIfThere(DataDir() + "/NorvexLog.log"); }
    std::string IpLog() const { return ReadIfThere(DataDir() + "/NorvexIpLog.log"); }
    std::string Pane() const { return Frame()->GetReportLogPane()->GetValue().utf8_string(); }
    wxString StoredNumber() const { return ReadSenderConfig(*wxConfigBase::Get(), "Desk").wsReportNmbr; }

    static std::string ReadIfThere(const std::string& path) { return FileExists(path) ? ReadFile(path) : ""; }
};

TEST_F(SendCommandTest, DeliversLogsAndResetsTheWorkspace)
{
    SmtpTestServer server;
    Prepare(server.Port());
    Send();

    const std::vector<ReceivedMail> mails = server.Mails();
    ASSERT_EQ(mails.size(), 1u) << Pane();
    EXPECT_EQ(mails[0].mailFrom, "desk@reporter.example");
    EXPECT_EQ(mails[0].rcptTos, std::vector<std::string>{"abuse@isp.example"});
    const std::string& content = mails[0].content;
    for (const char* part : {"From: Spam Desk <desk@reporter.example>\r\nTo: <abuse@isp.example>\r\n"
                             "Subject: Spam from your network\r\n",
                             "charset=us-ascii\r\n", "Organization: Reporters\r\nX-Report-No: R-099\r\n\r\n"
                             "\r\n\r\nPlease act.\r\n\r\n - - - - - - Begin Attached Message - - - - - \r\n"
                             "Received: from unknown ([192.0.2.7])\r\n.\r\nbody\r\n"})
        EXPECT_TRUE(Contains(content, part)) << part << "\n" << content;

    // The workspace is ready for the next report; the message stays.
    MyFrame* frame = Frame();
    EXPECT_EQ(frame->GetToField()->GetValue(), "");
    EXPECT_EQ(frame->GetAbuseAddressField()->GetValue(), "");
    EXPECT_EQ(frame->GetPreambleChoice()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(frame->GetSubjectChoice()->GetSelection(), 0);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Sent report: R-099");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "");
    EXPECT_EQ(frame->GetNextStep(), CUE_PASTE_MSG);
    EXPECT_FALSE(frame->GetMessageField()->GetText().empty());
    EXPECT_EQ(StoredNumber(), "R-100");
    EXPECT_TRUE(Contains(ConfigText(), "ReportNmbr=R-100")) << "the advanced number is on disk at once";

    const std::string pane = Pane();
    EXPECT_TRUE(std::regex_search(pane, std::regex("---------\n>> \\d{4}-\\d\\d-\\d\\d - \\d\\d:\\d\\d:\\d\\d [AP]M "
                                                   "Sending: R-099 \n")))
        << pane;
    EXPECT_TRUE(Contains(pane, "**Success ")) << pane;
    // Each line sent or received shows on a line of its own.
    EXPECT_TRUE(Contains(pane, "MAIL FROM:<desk@reporter.example>\r\n\nreceived: 250 2.1.0 Sender OK\r\n\n"))
        << pane;
    EXPECT_TRUE(Contains(pane, "Received: from unknown ([192.0.2.7])\r\n\n..\r\n\nbody\r\n\n")) << pane;

    const std::string log = ReportLog();
    for (const char* part : {"SMTP: 127.0.0.1\r\n", "SMTP Session started ", "Connecting to 127.0.0.1 - ",
                             "Connected to 127.0.0.1 - ", "received: 220 ", "MAIL FROM:<desk@reporter.example>\r\n",
                             "RCPT TO:<abuse@isp.example>\r\n", "..\r\n", "\r\n.\r\n", "QUIT\r\n",
                             "=========================== END =========================\n"})
        EXPECT_TRUE(Contains(log, part)) << part << "\n" << log;
    EXPECT_FALSE(Contains(log, "Success"));
    EXPECT_FALSE(Contains(log, "Sending:"));
    EXPECT_TRUE(std::regex_match(IpLog(), std::regex("\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d R-099  - "
                                                     "abuse@isp\\.example - 192\\.0\\.2\\.7\r\n")))
        << IpLog();
}

// The window hands the report it composed to the transport it was given, as
// the command line does, and finishes the send with the transport's outcome.
TEST_F(SendCommandTest, TheWindowSendsThroughItsTransport)
{
    ReportTransport* const smtp = App().pTransport;
    RecordingTransport transport;
    App().pTransport = &transport;
    Prepare(1); // nothing listens there: only the transport may take the report
    Send();
    EXPECT_EQ(Frame()->GetStatusBar()->GetStatusText(0), "Sent report: R-099");
    EXPECT_EQ(StoredNumber(), "R-100");
    StopApp();
    App().pTransport = smtp;

    ASSERT_EQ(transport.sent.size(), 1u);
    for (const char* part : {"To: <abuse@isp.example>\r\nSubject: Spam from your network\r\n", "X-Report-No: R-099\r\n",
                             "Please act.\r\n", "Received: from unknown ([192.0.2.7])\r\n.\r\nbody\r\n"})
        EXPECT_TRUE(Contains(transport.sent[0], part)) << part << "\n" << transport.sent[0];
}

// The history holds a report of the relay to the same desk from yesterday:
// Send asks first, within the days the options name.
TEST_F(SendCommandTest, TheSameRelayToTheSameDeskAgainAsksFirst)
{
    SmtpTestServer server;
    Prepare(server.Port());
    App().prefs.Set(Pref::RepeatRelayDays, 7);
    HistoryReport earlier;
    earlier.iTime = std::time(nullptr) - 24 * 60 * 60;
    earlier.relay = "192.0.2.7";
    earlier.contacts = {"ABUSE@isp.example"};
    earlier.outcome = "sent";
    ASSERT_TRUE(Frame()->History().Record(earlier));

    wxTEST_DIALOG(MenuCommand(Frame(), ID_SEND), wxExpectModal<wxMessageDialog>(wxID_NO));
    EXPECT_FALSE(Frame()->IsSending());
    EXPECT_EQ(StoredNumber(), "R-099");
    wxTEST_DIALOG(Send(), wxExpectModal<wxMessageDialog>(wxID_YES));
    EXPECT_EQ(server.Mails().size(), 1u);

    Prepare(server.Port()); // the question is off
    Send();
    EXPECT_EQ(server.Mails().size(), 2u);
}

TEST_F(SendCommandTest, SeveralRecipientsCsvLogNoNumberAndUtf8)
{
    SmtpTestServer server;
    Prepare(server.Port());
    App().prefs.Set(Pref::MultipleRecipients, true);
    App().prefs.Set(Pref::IpLogCsv, true);
    App().prefs.Set(Pref::IncludeReportNmbr, false);
    App().prefs.Set(Pref::AddMsgHeaderDivider, false);
    Frame()->GetPreambleChoice()->SetSelection(wxNOT_FOUND);
    Frame()->GetToField()->SetValue("abuse@isp.example;noc@isp.example");
    Frame()->GetMessageField()->ReplaceAllText(wxString::FromUTF8("Subject: Gr\xc3\xbc\xc3\x9f""e\n"));
    Send();

    const std::vector<ReceivedMail> mails = server.Mails();
    ASSERT_EQ(mails.size(), 1u) << Pane();
    EXPECT_EQ(mails[0].rcptTos, (std::vector<std::string>{"abuse@isp.example", "noc@isp.example"}));
    const std::string& content = mails[0].content;
    EXPECT_TRUE(Contains(content, "charset=utf-8\r\n"));
    EXPECT_FALSE(Contains(content, "X-Report-No"));
    EXPECT_TRUE(Contains(content, "Organization: Reporters\r\n\r\nSubject: Gr\xc3\xbc\xc3\x9f""e\r\n")) << content;
    EXPECT_TRUE(Contains(Pane(), "Sending:  \n"));
    // The number still advances, though reports carry none.
    EXPECT_EQ(StoredNumber(), "R-100");
    EXPECT_TRUE(std::regex_match(IpLog(), std::regex("\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d ,,abuse@isp\\.example,"
                                                     "192\\.0\\.2\\.7,noc@isp\\.example,192\\.0\\.2\\.7\r\n")))
        << IpLog();
}

// The same message with the same settings gives the same report from the
// window and from the command line, but for its date and message id.
TEST_F(SendCommandTest, TheCommandLineSendsWhatTheWindowSends)
{
    SmtpTestServer server;
    Prepare(server.Port());
    App().prefs.Set(Pref::AutoMungeOnSend, true);
    const std::string message = "Received: from unknown ([192.0.2.7])\nTo: victim@example.org\n\n"
                                "Dear victim, see victim@example.org\n.\n";
    Frame()->GetMessageField()->ReplaceAllText(wxString::FromUTF8(message));
    const std::string path = DataDir() + "/spam.eml";
    WriteFile(path, message);
    // What the window shows is what it keeps in the settings file.
    Frame()->SaveWindowState();
    App().prefs.Write(*wxConfigBase::Get());
    ASSERT_TRUE(wxConfigBase::Get()->Flush());
    Send();
    // The same number again for the command line.
    wxConfigBase::Get()->Write("/Sender/Desk/ReportNmbr", "R-099");
    ASSERT_TRUE(wxConfigBase::Get()->Flush());

    const char* args[] = {"Norvex", "--report", path.c_str(), "--sender", "Desk", "--to", "abuse@isp.example"};
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(RunReportCommand(ParseCommandLine(WXSIZEOF(args), args), wxString::FromUTF8(DataDir()), stdin, stdout,
                               err),
              kExitSent);
    std::fclose(err);

    const std::vector<ReceivedMail> mails = server.Mails();
    ASSERT_EQ(mails.size(), 2u) << Pane();
    const std::regex varying("\r\n(Date|Message-ID): [^\r]*");
    const std::string fromWindow = std::regex_replace(mails[0].content, varying, "");
    EXPECT_EQ(fromWindow, std::regex_replace(mails[1].content, varying, ""));
    EXPECT_TRUE(Contains(fromWindow, "X-Report-No: R-099\r\n")) << fromWindow;
    EXPECT_TRUE(Contains(fromWindow, "Please act.")) << fromWindow;
    EXPECT_FALSE(Contains(fromWindow, "victim")) << fromWindow;
    EXPECT_EQ(mails[0].rcptTos, mails[1].rcptTos);
}

// With munging on send, the recipient's address leaves the message before
// the report is composed; the munging notes come before the report's lines
// in the report log. The send reads the option from the settings, where the
// options dialog's OK puts it, so a change takes effect without a restart.
TEST_F(SendCommandTest, MungesTheMessageWhenAsked)
{
    SmtpTestServer server;
    Prepare(server.Port());
    App().prefs.Set(Pref::AutoMungeOnSend, true);
    Frame()->GetMessageField()->ReplaceAllText("Received: from unknown ([192.0.2.7])\nTo: victim@example.org\n\n"
                                               "Dear victim@example.org\n");
    Send();

    const std::vector<ReceivedMail> mails = server.Mails();
    ASSERT_EQ(mails.size(), 1u) << Pane();
    EXPECT_FALSE(Contains(mails[0].content, "victim@example.org")) << mails[0].content;
    EXPECT_TRUE(Contains(mails[0].content, "**Deleted**")) << mails[0].content;
    const std::string log = ReportLog();
    const size_t divider = log.find("Begin Attached Message");
    const size_t notes = log.find("Munged line");
    const size_t firstLine = log.find("Received: from unknown ([192.0.2.7])\r\n");
    ASSERT_NE(notes, std::string::npos) << log;
    EXPECT_LT(notes, divider);
    EXPECT_LT(divider, firstLine);
}

// Munging on send can decode an encoded part into 8-bit text: the report is
// declared for it before the message is read, with BODY=8BITMIME where the
// server offers it and quoted-printable where it does not.
TEST_F(SendCommandTest, EightBitTextFromMungingIsDeclared)
{
    const std::string greeting = "Gr\xc3\xbc\xc3\x9f""e an victim@example.org";
    const std::string message = "To: victim@example.org\nMIME-Version: 1.0\n"
                                "Content-Type: text/plain; charset=utf-8\nContent-Transfer-Encoding: base64\n\n" +
                                wxBase64Encode(greeting.data(), greeting.size()).utf8_string() + "\n";
    for (const bool bOffered : {true, false})
    {
        SCOPED_TRACE(bOffered ? "8BITMIME offered" : "no 8BITMIME");
        SmtpTestServer server(bOffered ? std::vector<std::string>{} : std::vector<std::string>{"--no-8bitmime"});
        Prepare(server.Port());
        App().prefs.Set(Pref::AutoMungeOnSend, true);
        Frame()->GetMessageField()->ReplaceAllText(wxString::FromUTF8(message));
        Send();

        const std::vector<ReceivedMail> mails = server.Mails();
        ASSERT_EQ(mails.size(), 1u) << Pane();
        const std::string& content = mails[0].content;
        EXPECT_FALSE(Contains(content, "victim@example.org")) << content;
        EXPECT_TRUE(Contains(content, "charset=utf-8") || Contains(content, "charset=UTF-8")) << content;
        EXPECT_EQ(Contains(server.Commands(), "BODY=8BITMIME"), bOffered) << server.Commands();
        EXPECT_EQ(Contains(content, "Gr\xc3\xbc\xc3\x9f""e"), bOffered) << content;
        EXPECT_EQ(Contains(content, "Gr=C3=BC=C3=9Fe"), !bOffered) << content;
    }
}

// A settings file that cannot be written: the user is told, and the
// advanced number is used for the next report instead of the old one again.
TEST_F(SendCommandTest, ReportNumberThatCannotBeSavedIsNotUsedAgain)
{
    SmtpTestServer server;
    Prepare(server.Port());
    App().prefs.Set(Pref::LogWanted, false);
    App().prefs.Set(Pref::IpLogWanted, false);
    const std::string dir = DataDir();
    ASSERT_EQ(std::rename(dir.c_str(), (dir + ".gone").c_str()), 0);

    MessageBoxSeen settings, number;
    wxTEST_DIALOG(Send(), ExpectMessageBox(wxOK, &settings), ExpectMessageBox(wxOK, &number));
    EXPECT_TRUE(settings.message.StartsWith("The settings could not be saved to\n" +
                                            wxString::FromUTF8(ConfigFile()) + ":\nNo such file or directory\n"))
        << settings.message;
    EXPECT_EQ(settings.caption, "Error");
    EXPECT_TRUE(number.message.StartsWith("The next report number R-100 could not be saved")) << number.message;
    EXPECT_EQ(number.caption, "Error");

    Frame()->GetToField()->SetValue("abuse@isp.example");
    wxTEST_DIALOG(Send(), ExpectMessageBox(wxOK, &number));
    EXPECT_TRUE(number.message.StartsWith("The next report number R-101 could not be saved")) << number.message;
    ASSERT_EQ(std::rename((dir + ".gone").c_str(), dir.c_str()), 0);

    const std::vector<ReceivedMail> mails = server.Mails();
    ASSERT_EQ(mails.size(), 2u) << Pane();
    EXPECT_TRUE(Contains(mails[0].content, "X-Report-No: R-099\r\n"));
    EXPECT_TRUE(Contains(mails[1].content, "X-Report-No: R-100\r\n"));
}

// A refused report is not reported as sent: the user is told, and the
// fields stay so the report can go again.
TEST_F(SendCommandTest, RefusedReportKeepsTheWorkspace)
{
    SmtpTestServer server({"--refuse", "RCPT"});
    Prepare(server.Port());
    MessageBoxSeen seen;
    wxTEST_DIALOG(Send(), ExpectMessageBox(wxOK, &seen));

    EXPECT_EQ(seen.caption, "Error");
    EXPECT_TRUE(seen.message.Contains("RCPT TO:<abuse@isp.example>")) << seen.message;
    EXPECT_TRUE(seen.message.Contains("550 5.7.1 Test server refuses RCPT")) << seen.message;
    EXPECT_TRUE(server.Mails().empty());
    MyFrame* frame = Frame();
    EXPECT_EQ(frame->GetToField()->GetValue(), "abuse@isp.example");
    EXPECT_EQ(frame->GetAbuseAddressField()->GetValue(), "abuse@isp.example");
    EXPECT_EQ(frame->GetPreambleChoice()->GetSelection(), 0);
    EXPECT_EQ(frame->GetSubjectChoice()->GetSelection(), 1);
    EXPECT_EQ(StoredNumber(), "R-099");
    EXPECT_FALSE(Contains(Pane(), "**Success"));
    EXPECT_TRUE(Contains(ReportLog(), "QUIT\r\n"));
    EXPECT_EQ(IpLog(), "");
    // The status bar tells the outcome, not the last step.
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Report not sent: R-099");
    EXPECT_TRUE(frame->GetStatusBar()->GetStatusText(1).StartsWith("Not sent: the server refused RCPT TO:"))
        << frame->GetStatusBar()->GetStatusText(1);
    EXPECT_EQ(frame->GetNextStep(), CUE_SEND);
}

// A server that drops the connection is a failure the user sees in a box
// and the status bar, even with the SMTP messages off.
TEST_F(SendCommandTest, LostConnectionShowsAnErrorBox)
{
    SmtpTestServer server({"--drop", "RCPT"});
    Prepare(server.Port());
    App().prefs.Set(Pref::DisplaySmtpMessages, false);
    MessageBoxSeen seen;
    wxTEST_DIALOG(Send(), ExpectMessageBox(wxOK, &seen));
    EXPECT_EQ(seen.caption, "Error");
    EXPECT_EQ(seen.message, "The server closed the connection.\nStep: RCPT TO:<abuse@isp.example>\n\n"
                            "The report was not sent.");
    EXPECT_EQ(Frame()->GetStatusBar()->GetStatusText(0), "Report not sent: R-099");
    EXPECT_EQ(Frame()->GetStatusBar()->GetStatusText(1), "Not sent: the server closed the connection");
    EXPECT_EQ(StoredNumber(), "R-099");
    EXPECT_EQ(IpLog(), "");
}

// The window stays alive while a slow server keeps the report waiting, and
// the Send button, now Stop, ends the send at once.
TEST_F(SendCommandTest, SendRunsBesideTheWindowAndStops)
{
    SmtpTestServer server({"--slow", "GREETING=5"});
    Prepare(server.Port());
    MyFrame* frame = Frame();
    int iTicks = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { ++iTicks; });
    timer.Start(50);
    MenuCommand(frame, ID_SEND);
    const wxLongLong llWatch = wxGetUTCTimeMillis() + 600;
    while (wxGetUTCTimeMillis() < llWatch)
    {
        Pump(1);
        wxMilliSleep(5);
    }
    EXPECT_GE(iTicks, 5);
    ASSERT_TRUE(frame->IsSending());
    EXPECT_EQ(frame->GetSendButton()->GetLabel(), "Stop");
    EXPECT_EQ(frame->GetNextStep(), CUE_NONE);
    // What is reported is what was there at Send: the message and the sender
    // configuration (its report number) cannot change meanwhile.
    UpdateUI(frame);
    EXPECT_TRUE(frame->GetMessageField()->GetReadOnly());
    for (int id : {ID_PASTE_MSG, ID_MUNGE, ID_NEW_SENDER, ID_EDIT_SENDER})
        EXPECT_FALSE(frame->FindWindow(id)->IsEnabled()) << id;

    const wxLongLong llStop = wxGetUTCTimeMillis();
    MenuCommand(frame, ID_SEND);
    WaitWhileSending(1000);
    EXPECT_FALSE(frame->IsSending());
    EXPECT_LT(wxGetUTCTimeMillis() - llStop, 1000);
    timer.Stop();

    EXPECT_EQ(frame->GetSendButton()->GetLabel(), "&Send");
    EXPECT_FALSE(frame->GetMessageField()->GetReadOnly());
    EXPECT_TRUE(Contains(Pane(), "Sending stopped by the user; the report was not sent.")) << Pane();
    EXPECT_TRUE(Contains(ReportLog(), "Sending stopped by the user; the report was not sent.\n"));
    EXPECT_FALSE(Contains(Pane(), "**Success"));
    EXPECT_EQ(IpLog(), "");
    EXPECT_EQ(StoredNumber(), "R-099");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "Sending stopped; the report was not sent");
    EXPECT_EQ(frame->GetToField()->GetValue(), "abuse@isp.example");
    EXPECT_EQ(frame->GetNextStep(), CUE_SEND);
}

// Once the whole report and its end went out the server may deliver it
// whatever comes next: a Stop before its answer counts the report as sent,
// unconfirmed, so the next Send does not give the desk a second copy under
// the same number.
TEST_F(SendCommandTest, StopAfterTheEndOfTheReportCountsItAsMaybeDelivered)
{
    SmtpTestServer server({"--hold-end"});
    Prepare(server.Port());
    MyFrame* frame = Frame();
    MenuCommand(frame, ID_SEND);
    const wxLongLong llLimit = wxGetUTCTimeMillis() + 10000;
    while (!Contains(server.Commands(), "END\n") && wxGetUTCTimeMillis() < llLimit)
        Pump(1);
    ASSERT_TRUE(Contains(server.Commands(), "END\n")) << Pane();
    ASSERT_TRUE(frame->IsSending());

    MessageBoxSeen seen;
    wxTEST_DIALOG(
        {
            MenuCommand(frame, ID_SEND);
            WaitWhileSending(5000);
        },
        ExpectMessageBox(wxOK, &seen));
    EXPECT_EQ(seen.caption, "Notice");
    EXPECT_TRUE(seen.message.StartsWith("The server received the whole report but did not confirm it; it may have "
                                        "been delivered.\nSending stopped by the user"))
        << seen.message;
    EXPECT_TRUE(seen.message.Contains("R-099 is counted as used")) << seen.message;
    EXPECT_EQ(StoredNumber(), "R-100");
    EXPECT_TRUE(std::regex_match(IpLog(), std::regex("\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d R-099 \\(unconfirmed\\)  - "
                                                     "abuse@isp\\.example - 192\\.0\\.2\\.7\r\n")))
        << IpLog();
    const std::string log = ReportLog();
    EXPECT_TRUE(Contains(log, "Sending stopped by the user after the end of the message: the server received the "
                              "whole report but did not confirm it; it may have been delivered.\n"))
        << log;
    EXPECT_TRUE(Contains(log, "END (unconfirmed)")) << log;
    EXPECT_FALSE(Contains(log, "the report was not sent"));
    EXPECT_TRUE(Contains(Pane(), "**Unconfirmed ")) << Pane();
    EXPECT_FALSE(Contains(Pane(), "**Success"));
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Report not confirmed: R-099");
    EXPECT_EQ(frame->GetNextStep(), CUE_PASTE_MSG);
    // Nothing is cleared: the user may check with the desk and send again.
    EXPECT_EQ(frame->GetToField()->GetValue(), "abuse@isp.example");
}

TEST_F(SendCommandTest, SocketFailuresAreLoggedInWords)
{
    Prepare(RefusingLoopbackPort());
    Send();
    EXPECT_TRUE(Contains(Pane(), "The attempt to connect was forcefully rejected.\n")) << Pane();
    EXPECT_TRUE(Contains(ReportLog(), "The attempt to connect was forcefully rejected.\n"));

    SenderConfig sender = ReadSenderConfig(*wxConfigBase::Get(), "Desk");
    sender.wsSmtp = "no-such-host.invalid";
    WriteSenderConfig(*wxConfigBase::Get(), "Desk", sender);
    Send();
    EXPECT_TRUE(Contains(ReportLog(), "Connecting to no-such-host.invalid - "));
    EXPECT_TRUE(Contains(ReportLog(), "Authoritative Answer Host not found.\n")) << ReportLog();

    EXPECT_EQ(StoredNumber(), "R-099");
    EXPECT_EQ(IpLog(), "");
    EXPECT_EQ(Frame()->GetToField()->GetValue(), "abuse@isp.example");
    EXPECT_FALSE(Contains(Pane(), "**Success"));
}

// Checks before anything goes out: the window's own, and the recipient and
// subject the session refuses before it connects.
TEST_F(SendCommandTest, MissingValuesStopTheReport)
{
    SmtpTestServer server;
    Prepare(server.Port());
    MyFrame* frame = Frame();
    struct Case
    {
        std::function<void()> change;
        std::function<void()> undo;
        const char* caption;
        const char* message;
        bool bConnects;
    };
    const Case cases[] = {
        {[&] { frame->GetFromChoice()->SetSelection(wxNOT_FOUND); },
         [&] { frame->GetFromChoice()->SetSelection(0); }, "Notice", "No Sender was specified\n", false},
        {[&] { wxConfigBase::Get()->Write("/Sender/Desk/ReportNmbr", ""); },
         [&] { wxConfigBase::Get()->Write("/Sender/Desk/ReportNmbr", "R-099"); }, "Notice",
         "You requested inclusion of the report number but it is blank\n", false},
        {[&] { frame->GetToField()->SetValue(""); }, [&] { frame->GetToField()->SetValue("abuse@isp.example"); },
         "Notice", "No recipient was specified", false},
        {[&] { frame->GetSubjectChoice()->SetSelection(wxNOT_FOUND); },
         [&] { frame->GetSubjectChoice()->SetSelection(1); }, "Notice", "Subject line cannot be empty", false},
    };
    for (const Case& c : cases)
    {
        c.change();
        const size_t iCommandsBefore = server.Commands().size();
        MessageBoxSeen seen;
        wxTEST_DIALOG(Send(), ExpectMessageBox(wxOK, &seen));
        EXPECT_EQ(seen.caption, c.caption);
        EXPECT_TRUE(seen.message.StartsWith(c.message)) << seen.message;
        EXPECT_EQ(server.Commands().size() > iCommandsBefore, c.bConnects) << c.message;
        c.undo();
    }
    EXPECT_TRUE(server.Mails().empty());
    EXPECT_EQ(IpLog(), "");
    EXPECT_EQ(StoredNumber(), "R-099");
    // A report without a recipient or subject is refused before the server hears of it.
    EXPECT_FALSE(Contains(ReportLog(), "MAIL FROM:"));
}

TEST_F(SendCommandTest, NoRecipientCuesThePutButton)
{
    SmtpTestServer server;
    Prepare(server.Port());
    Frame()->GetToField()->SetValue("");
    wxTEST_DIALOG(Send(), ExpectMessageBox(wxOK));
    EXPECT_EQ(Frame()->GetNextStep(), CUE_PUT);
}

// Line breaks in the values that reach the dialogue or the headers would let
// them write commands or headers of their own: nothing is sent.
TEST_F(SendCommandTest, LineBreaksNeverReachTheServer)
{
    SmtpTestServer server;
    Prepare(server.Port());
    MyFrame* frame = Frame();
    struct Case
    {
        std::function<void()> inject;
        const char* field;
    };
    const Case cases[] = {
        {[&] { frame->GetSubjectChoice()->SetSelection(frame->GetSubjectChoice()->Append("Spam\r\nBcc: v@x.example")); },
         "subject"},
        {[&] { frame->GetPreambleChoice()->SetSelection(frame->GetPreambleChoice()->Append("Hi\r\n.\r\nMAIL FROM:<x@y>")); },
         "preamble"},
        {[&] { frame->GetToField()->SetValue("abuse@isp.example>\nRCPT TO:<v@x.example"); }, "To: field"},
        {[&] { wxConfigBase::Get()->Write("/Sender/Desk/FromAddress", "desk@reporter.example>\r\nRCPT TO:<x@y"); },
         "From address"},
        {[&] { wxConfigBase::Get()->Write("/Sender/Desk/Organization", "Org\nBcc: victim@example.org"); },
         "organization"},
    };
    for (const Case& c : cases)
    {
        c.inject();
        MessageBoxSeen seen;
        wxTEST_DIALOG(Send(), ExpectMessageBox(wxOK, &seen));
        EXPECT_EQ(seen.caption, "Error");
        EXPECT_TRUE(seen.message.Contains(c.field)) << seen.message;
        EXPECT_TRUE(seen.message.Contains("line break")) << seen.message;
        Prepare(server.Port());
    }
    EXPECT_EQ(server.Commands(), "");
    EXPECT_EQ(ReportLog().find("SMTP:"), std::string::npos);
}

// No keyring: the password is asked for once in a run of the program, kept
// in memory only, and never written anywhere; a refused one is asked again.
TEST_F(SendCommandTest, LoginPasswordIsAskedOnceWithoutAKeyring)
{
    if (KeyringMode() != "none")
        GTEST_SKIP() << "runs under tests/servers/with-keyring.sh none";
    SmtpTestServer server(LoginServerOptions());
    Prepare(server.Port());
    UseLogin(SmtpSecurity::StartTls);

    // A wrong password: the server's words, nothing delivered.
    int iAsked = 0;
    MessageBoxSeen seen;
    wxTEST_DIALOG(Send(), ExpectPassword("wrong", &iAsked), ExpectMessageBox(wxOK, &seen));
    EXPECT_EQ(iAsked, 1);
    EXPECT_EQ(seen.caption, "Error");
    EXPECT_TRUE(seen.message.StartsWith("The mail server refused AUTH PLAIN:\n535")) << seen.message;
    EXPECT_TRUE(Contains(seen.message.utf8_string(), "The user name or password was not accepted; the password will be "
                                                     "asked again at the next Send."))
        << seen.message;
    EXPECT_TRUE(server.Mails().empty());
    EXPECT_FALSE(Contains(Pane(), "**Success"));

    // Asked again, then not any more.
    for (int i = 0; i < 2; ++i)
    {
        Prepare(server.Port());
        UseLogin(SmtpSecurity::StartTls);
        wxTEST_DIALOG(Send(), ExpectPassword(kLoginPassword, &iAsked).Optional());
    }
    EXPECT_EQ(iAsked, 2);
    EXPECT_EQ(server.Mails().size(), 2u) << Pane();
    EXPECT_TRUE(Contains(ReportLog(), "AUTH PLAIN <hidden>\r\nreceived: 235"));
    for (const std::string& text : {ReportLog(), Pane(), ConfigText()})
        EXPECT_FALSE(Contains(text, kLoginPassword));
    EXPECT_EQ(ReadSenderConfig(*wxConfigBase::Get(), "Desk").wsUser, kLoginUser);
}

// With a keyring, the password typed into the sender dialog is there after a
// restart, and the report goes without asking.
TEST_F(SendCommandTest, LoginPasswordFromTheKeyringAfterARestart)
{
    if (KeyringMode() != "keyring")
        GTEST_SKIP() << "runs under tests/servers/with-keyring.sh keyring";
    SmtpTestServer server(LoginServerOptions({"--implicit-tls"}));
    Prepare(server.Port());
    DialogSeen seen;
    wxTEST_DIALOG(Click(Frame()->FindWindow(ID_EDIT_SENDER)),
                  FillSenderDialog(
                      [&](MyDialogSenderOptions* dlg) {
                          dynamic_cast<wxChoice*>(dlg->FindWindow(ID_SENDER_SECURITY))->SetSelection(2);
                          DialogField(dlg, ID_SENDER_SMTP)->ChangeValue("localhost");
                          DialogField(dlg, ID_SENDER_USER)->ChangeValue(kLoginUser);
                          DialogField(dlg, ID_SENDER_PASSWORD)->ChangeValue(kLoginPassword);
                      },
                      &seen));
    ASSERT_TRUE(seen.bAccepted);
    EXPECT_FALSE(Contains(ConfigText(), kLoginPassword));
    EXPECT_TRUE(Contains(ConfigText(), "Security=TLS\nUser=desk@reporter.example\n")) << ConfigText();

    StopApp();
    Prepare(server.Port());
    UseLogin(SmtpSecurity::Tls);
    int iAsked = 0;
    wxTEST_DIALOG(Send(), ExpectPassword("never typed", &iAsked).Optional());
    EXPECT_EQ(iAsked, 0);
    ASSERT_EQ(server.Mails().size(), 1u) << Pane();
    EXPECT_TRUE(Contains(ReportLog(), "AUTH PLAIN <hidden>\r\n"));
    for (const std::string& text : {ReportLog(), Pane(), ConfigText()})
        EXPECT_FALSE(Contains(text, kLoginPassword));
}

// A keyring that never answers: Stop ends the wait for it at once, and the
// log says the user stopped it, not that the keyring was silent.
TEST_F(SendCommandTest, LoginPasswordWaitForASilentKeyringIsStopped)
{
    if (KeyringMode() != "silent")
        GTEST_SKIP() << "runs under tests/servers/with-keyring.sh silent";
    SmtpTestServer server(LoginServerOptions());
    Prepare(server.Port());
    UseLogin(SmtpSecurity::StartTls);
    MyFrame* frame = Frame();
    MenuCommand(frame, ID_SEND);
    const wxLongLong llLimit = wxGetUTCTimeMillis() + 10000;
    while (frame->GetStatusBar()->GetStatusText(1) != "Logging in ..." && wxGetUTCTimeMillis() < llLimit)
        Pump(1);
    ASSERT_EQ(frame->GetStatusBar()->GetStatusText(1), "Logging in ...") << Pane();

    const wxLongLong llStop = wxGetUTCTimeMillis();
    MenuCommand(frame, ID_SEND);
    WaitWhileSending(5000);
    EXPECT_FALSE(frame->IsSending());
    EXPECT_LT(wxGetUTCTimeMillis() - llStop, 3000);
    const std::string log = ReportLog();
    EXPECT_TRUE(Contains(log, "The wait for the keyring was stopped by the user.\n"
                              "Sending stopped by the user; the report was not sent.\n"))
        << log;
    EXPECT_FALSE(Contains(log, "did not answer within")) << log;
    EXPECT_TRUE(server.Mails().empty());
    EXPECT_EQ(StoredNumber(), "R-099");
}

// Security OAuth2: the sender dialog signs in with the browser (the test
// plays it) against a local authorization server, and the report goes with
// AUTH XOAUTH2 and the access token that server issued; no token anywhere
// the user or a file could show it.
TEST_F(SendCommandTest, SignInWithTheBrowserThenSendWithTheToken)
{
    if (KeyringMode() != "keyring")
        GTEST_SKIP() << "runs under tests/servers/with-keyring.sh keyring";
    const std::string access = "window-access-token";
    OAuthTestServer authority({"--user", kLoginUser, "--access-token", access});
    std::vector<std::string> options = TlsServerOptions("good");
    options.insert(options.end(), {"--token", std::string(kLoginUser) + ":" + access});
    SmtpTestServer server(options);
    Prepare(server.Port());
    TestBrowser browser;
    Frame()->SetBrowserOpener([&browser](const std::string& url) { return browser.Open(url); });
    const OAuthClient client = authority.Client();
    wxString wsState;
    DialogSeen seen;
    wxTEST_DIALOG(Click(Frame()->FindWindow(ID_EDIT_SENDER)),
                  FillSenderDialog(
                      [&](MyDialogSenderOptions* dlg) {
                          dynamic_cast<wxChoice*>(dlg->FindWindow(ID_SENDER_SECURITY))->SetSelection(3);
                          dynamic_cast<wxChoice*>(dlg->FindWindow(ID_SENDER_OAUTH_PROVIDER))->SetSelection(2);
                          DialogField(dlg, ID_SENDER_SMTP)->ChangeValue("localhost");
                          DialogField(dlg, ID_SENDER_USER)->ChangeValue(kLoginUser);
                          DialogField(dlg, ID_SENDER_OAUTH_AUTH_URL)->ChangeValue(client.authUrl);
                          DialogField(dlg, ID_SENDER_OAUTH_TOKEN_URL)->ChangeValue(client.tokenUrl);
                          DialogField(dlg, ID_SENDER_OAUTH_SCOPE)->ChangeValue(client.scope);
                          DialogField(dlg, ID_SENDER_OAUTH_CLIENT_ID)->ChangeValue(client.clientId);
                          Click(dlg->FindWindow(ID_SENDER_OAUTH_SIGN_IN));
                          browser.Finish();
                          for (wxWindow* child : dlg->FindWindow(ID_SENDER_OAUTH_SIGN_IN)->GetParent()->GetChildren())
                              if (auto* label = dynamic_cast<wxStaticText*>(child))
                                  if (label->GetLabel().StartsWith("Signed in"))
                                      wsState = label->GetLabel();
                      },
                      &seen));
    ASSERT_TRUE(seen.bAccepted);
    EXPECT_EQ(wsState, wxString("Signed in as ") + kLoginUser + ".");
    EXPECT_TRUE(Contains(ConfigText(), "Security=OAuth2\nUser=desk@reporter.example\n")) << ConfigText();

    Send();
    ASSERT_EQ(server.Mails().size(), 1u) << Pane();
    EXPECT_TRUE(Contains(ReportLog(), "AUTH XOAUTH2 <hidden>\r\nreceived: 235")) << ReportLog();
    // The refresh token the sign-in kept, as the send used it.
    const std::string requests = authority.RequestLog();
    const size_t at = requests.find("\"refresh_token\": \"");
    ASSERT_NE(at, std::string::npos) << requests;
    const std::string refresh = requests.substr(at + 18, requests.find('"', at + 18) - at - 18);
    for (const std::string& text : {ReportLog(), Pane(), ConfigText(), IpLog()})
        for (const std::string& secret : {access, refresh})
            EXPECT_FALSE(Contains(text, secret)) << secret;
}

// A hardened Postfix (bare LF refused, strict envelopes, HELO required),
// started by the test set-up, takes the report and delivers it.
TEST_F(SendCommandTest, HardenedPostfixDeliversTheReport)
{
    const auto [port, maildir] = StartedPostfix();
    if (!port)
        GTEST_SKIP() << "no test Postfix (scripts/test.sh starts one)";
    Prepare(port);
    const wxString wsMarker = UniqueMarker();
    Frame()->GetMessageField()->ReplaceAllText(wsMarker + "\n.\n..two\nlast line\n");
    Send();
    EXPECT_FALSE(Contains(ReportLog(), "received: 5")) << ReportLog();

    const std::string delivered = DeliveredMessageWith(maildir, wsMarker.utf8_string());
    ASSERT_FALSE(delivered.empty()) << "not delivered; report log:\n" << ReportLog();
    for (const char* part : {"From: Spam Desk <desk@reporter.example>\n", "To: <abuse@isp.example>\n",
                             "Subject: Spam from your network\n", "X-Report-No: R-099\n",
                             "\n\nPlease act.\n\n - - - - - - Begin Attached Message - - - - - \n"})
        EXPECT_TRUE(Contains(delivered, part)) << part << "\n" << delivered;
    EXPECT_TRUE(Contains(delivered, wsMarker.utf8_string() + "\n.\n..two\nlast line\n")) << delivered;
    EXPECT_EQ(Frame()->GetToField()->GetValue(), "");
    EXPECT_EQ(StoredNumber(), "R-100");
}

// The same Postfix takes a report in the Abuse Reporting Format: what it
// delivers still reads as a feedback report with the original inside.
TEST_F(SendCommandTest, HardenedPostfixDeliversAnArfReport)
{
    const auto [port, maildir] = StartedPostfix();
    if (!port)
        GTEST_SKIP() << "no test Postfix (scripts/test.sh starts one)";
    Prepare(port);
    UseArf();
    const std::string marker = UniqueMarker().utf8_string();
    const std::string original = "Received: from spammer.example ([203.0.113.99])\n\tby mx.home.example; "
                                 "Tue, 15 Dec 2026 09:00:00 +0000\nSubject: " + marker +
                                 "\n\n.\nbody line\n";
    Frame()->GetMessageField()->ReplaceAllText(wxString::FromUTF8(original));
    Frame()->SetWhoIsIpAddress("203.0.113.99");
    Send();

    const std::string delivered = DeliveredMessageWith(maildir, marker);
    ASSERT_FALSE(delivered.empty()) << "not delivered; report log:\n" << ReportLog();
    const std::string path = MakeTempDir("arf") + "/delivered.eml";
    WriteFile(path, delivered);
    ReportStructure seen = ReadReportStructure(path);
    EXPECT_EQ(seen["report-type"], std::vector<std::string>{"feedback-report"}) << delivered;
    EXPECT_EQ(seen["parts"], std::vector<std::string>{"text/plain message/feedback-report message/rfc822"});
    EXPECT_EQ(seen["feedback Source-IP"], std::vector<std::string>{"203.0.113.99"});
    EXPECT_EQ(seen["feedback Arrival-Date"].size(), 1u);
    EXPECT_TRUE(Contains(delivered, "\n.\nbody line\n")) << delivered;
}

// The report in the Abuse Reporting Format, as Python's email package reads
// what the server received: the report type, the three parts, the fields, and
// the original's bytes after munging; recorded reports have the same shape.
TEST_F(SendCommandTest, ArfReportHoldsThePreambleTheFieldsAndTheMungedOriginal)
{
    SmtpTestServer server;
    Prepare(server.Port());
    UseArf("me@home.example");
    App().prefs.Set(Pref::AutoMungeOnSend, true);
    const std::string original = ReadFile(Own("received/forwarded-chain.eml").Path()) + ".me@home.example wrote\n";
    Frame()->GetMessageField()->ReplaceAllText(wxString::FromUTF8(original));
    Frame()->SetWhoIsIpAddress("203.0.113.99");
    Send();

    const std::vector<ReceivedMail> mails = server.Mails();
    ASSERT_EQ(mails.size(), 1u) << Pane();
    const std::string& content = mails[0].content;
    EXPECT_FALSE(Contains(content, "me@home.example")) << content;
    const std::string path = MakeTempDir("arf") + "/report.eml";
    WriteFile(path, content);
    ReportStructure seen = ReadReportStructure(path);
    EXPECT_EQ(seen["content-type"], std::vector<std::string>{"multipart/report"});
    EXPECT_EQ(seen["report-type"], std::vector<std::string>{"feedback-report"});
    EXPECT_EQ(seen["parts"], std::vector<std::string>{"text/plain message/feedback-report message/rfc822"});
    EXPECT_EQ(seen["feedback Feedback-Type"], std::vector<std::string>{"abuse"});
    EXPECT_EQ(seen["feedback Version"], std::vector<std::string>{"1"});
    EXPECT_EQ(seen["feedback User-Agent"],
              std::vector<std::string>{
                  wxString::Format("Norvex/%d.%d.%d", g_iVersionMajor, g_iVersionMinor, g_iVersionBuild).utf8_string()});
    EXPECT_EQ(seen["feedback Source-IP"], std::vector<std::string>{"203.0.113.99"});
    EXPECT_EQ(seen["feedback Arrival-Date"].size(), 1u);
    EXPECT_EQ(seen["feedback Original-Mail-From"].size(), 0u); // the message names no envelope sender
    EXPECT_TRUE(Contains(content, "\r\n\r\nPlease act.\r\n")) << content;

    // The original as munged in the Message field, without its mbox line, CR LF and transparency undone.
    wxArrayString lines = SplitMessageLines(Frame()->GetMessageField()->GetText());
    ASSERT_TRUE(lines[0].StartsWith("From "));
    lines.RemoveAt(0);
    const std::string munged = wxJoin(lines, '\n', 0).utf8_string();
    EXPECT_FALSE(Contains(munged, "me@home.example"));
    std::string expected;
    for (const wxString& line : lines)
        expected += (expected.empty() ? "" : "\r\n") + line.utf8_string();
    std::string hex;
    for (unsigned char c : expected)
        hex += wxString::Format("%02x", c).utf8_string();
    EXPECT_EQ(seen["original-hex"], std::vector<std::string>{hex});

    if (!HaveSharedFixtures())
        return;
    for (const char* name : {"01-fbl-crlf-source-ip.eml", "02-yahoo-fbl-folded-type.eml", "03-returnpath-fbl-many-rcpt.eml"})
    {
        ReportStructure recorded = ReadReportStructure(Recorded(std::string("arf/") + name).Path());
        for (const char* key : {"content-type", "report-type", "parts", "feedback Feedback-Type"})
            EXPECT_EQ(recorded[key], seen[key]) << name << " " << key;
        EXPECT_EQ(recorded["feedback User-Agent"].size(), 1u) << name;
    }
}

// The report in the shape chosen goes to the mail program; only a "yes"
// records it as sent, and its shape is offered again for that desk.
TEST_F(SendCommandTest, HandsTheReportToTheMailProgramAndRecordsItWhenSent)
{
    Prepare(25);
    StandInMailProgram mailProgram;
    MyFrame* frame = Frame();
    wxChoice* shape = frame->GetShapeChoice();
    EXPECT_EQ(shape->GetSelection(), static_cast<int>(ReportFormat::Text));
    shape->SetSelection(static_cast<int>(ReportFormat::Arf));
    wxCommandEvent chosen(wxEVT_CHOICE, shape->GetId());
    chosen.SetEventObject(shape);
    shape->GetEventHandler()->ProcessEvent(chosen);

    const auto handOver = [&](int iAnswer, MessageBoxSeen* seen) {
        wxTEST_DIALOG((MenuCommand(frame, ID_HAND_OVER), RunUntil([&] { return !frame->IsHandingOver(); })),
                      ExpectMessageBox(iAnswer, seen));
        Pump();
    };
    MessageBoxSeen asked;
    handOver(wxNO, &asked);
    EXPECT_TRUE(asked.message.Contains("Did you send it")) << asked.message;
    const auto link = mailProgram.Link();
    ASSERT_EQ(link.count("attach"), 1u) << Pane();
    const std::string report = ReadFile(link.at("attach"));
    EXPECT_TRUE(Contains(report, "report-type=feedback-report")) << report;
    EXPECT_TRUE(Contains(report, "X-Report-No: R-099\r\n")) << report;
    EXPECT_EQ(link.at("body"), "Please act.");
    EXPECT_EQ(StoredNumber(), "R-099");
    EXPECT_EQ(IpLog(), "");
    EXPECT_TRUE(Contains(ReportLog(), "handed to the mail program, not sent: R-099 to abuse@isp.example"))
        << ReportLog();
    EXPECT_EQ(frame->GetToField()->GetValue(), "abuse@isp.example");

    handOver(wxYES, nullptr);
    EXPECT_EQ(StoredNumber(), "R-100");
    EXPECT_TRUE(Contains(IpLog(), "R-099  - abuse@isp.example - 192.0.2.7\r\n")) << IpLog();
    EXPECT_TRUE(Contains(ReportLog(), "handed to the mail program: R-099 to abuse@isp.example\r\n")) << ReportLog();
    EXPECT_TRUE(Contains(Pane(), "**Sent from the mail program")) << Pane();
    EXPECT_EQ(frame->GetToField()->GetValue(), "");
    // Only the report the user sent is in the history, as handed over.
    const std::vector<HistoryReport> reports = frame->History().Search({});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].outcome, "handed to the mail program");
    EXPECT_EQ(reports[0].number, "R-099");
    EXPECT_EQ(reports[0].format, "ARF");
    EXPECT_EQ(reports[0].recipients, std::vector<std::string>{"abuse@isp.example"});

    // The desk's domain gets its shape again; another desk the sender's.
    frame->GetToField()->SetValue("noc@isp.example");
    EXPECT_EQ(shape->GetSelection(), static_cast<int>(ReportFormat::Arf));
    frame->GetToField()->SetValue("abuse@other.example");
    EXPECT_EQ(shape->GetSelection(), static_cast<int>(ReportFormat::Text));
}

// What the mail program cannot take is told in a box, and nothing is recorded.
TEST_F(SendCommandTest, AHandOverThatFailsIsToldAndRecordsNothing)
{
    Prepare(25);
    StandInMailProgram noMailProgram(StandInMailProgram::Kind::None);
    MyFrame* frame = Frame();
    MessageBoxSeen box;
    wxTEST_DIALOG((MenuCommand(frame, ID_HAND_OVER), RunUntil([&] { return !frame->IsHandingOver(); })),
                  ExpectMessageBox(wxOK, &box));
    EXPECT_TRUE(box.message.Contains("No mail program is set up")) << box.message;
    EXPECT_EQ(StoredNumber(), "R-099");
    EXPECT_EQ(IpLog(), "");
}

// Saved is exactly what Send would send, and nothing counts it as sent.
TEST_F(SendCommandTest, SavesTheReportAsAFile)
{
    SmtpTestServer server;
    Prepare(server.Port());
    const std::string path = DataDir() + "/saved report.eml";
    wxTEST_DIALOG(MenuCommand(Frame(), ID_SAVE_REPORT), wxExpectModal<wxFileDialog>(wxString::FromUTF8(path)));
    const std::string saved = ReadFile(path);
    EXPECT_EQ(StoredNumber(), "R-099");
    EXPECT_EQ(IpLog(), "");
    Send();
    const std::vector<ReceivedMail> mails = server.Mails();
    ASSERT_EQ(mails.size(), 1u) << Pane();
    // The server's copy ends in the line break before the final dot.
    const std::regex varying("\r\n(Date|Message-ID): [^\r]*|(\r\n)+$");
    EXPECT_EQ(std::regex_replace(saved, varying, ""), std::regex_replace(mails[0].content, varying, ""));
}

} // namespace
} // namespace norvex_test
