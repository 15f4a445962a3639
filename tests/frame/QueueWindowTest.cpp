// The queue beside the Message field: mailboxes read beside the window into
// rows, a row shown as a paste is, skipping and removing, the spool that
// "--queue" feeds, and reading that stops.
#include "frame/FrameButtons.h"
#include "frame/WorkspaceFixture.h"

#include "core/cli/QueueCommand.h"
#include "core/config/Preferences.h"
#include "core/intake/MessageHash.h"
#include "core/intake/MessageQueue.h"
#include "core/intake/Spool.h"
#include "core/whois/LookupCache.h"
#include "core/whois/WhoIsWire.h"
#include "servers/LoopbackPorts.h"
#include "servers/SmtpTestServer.h"
#include "servers/WhoIsResponder.h"
#include "frame/DeskSender.h"
#include "support/Fixtures.h"
#include "frame/QueueList.h"
#include "support/EventWait.h"
#include "support/TestFiles.h"

#include <filesystem>

#include <wx/msgdlg.h>
#include <wx/testing.h>

using namespace norvex_test;
namespace fs = std::filesystem;

namespace
{
std::string Message(const std::string& from, const std::string& subject, const std::string& relay)
{
    return "Received: from unknown ([" + relay + "]) by mx.home.example; Mon, 3 Mar 2025 09:14:40 +0000\n"
           "From: " + from + "\nSubject: " + subject + "\nDate: Mon, 3 Mar 2025 09:14:38 +0000\n\n"
           "Buy now.\n";
}

std::string Mbox(const std::vector<std::string>& messages)
{
    std::string box;
    for (const std::string& message : messages)
        box += "From spammer@example.net Mon Mar  3 09:14:52 2025\n" + message + "\n";
    return box;
}

const std::string kPills = Message("Pills <pills@spam.example>", "Cheap pills", "203.0.113.5");
const std::string kLoans = Message("loans@spam.example", "=?UTF-8?Q?Cr=C3=A9dit?= now", "198.51.100.7");
const std::string kWatch = Message("watch@spam.example", "Watches", "203.0.113.9");
// Another message from the relay of kPills.
const std::string kPillsAgain = Message("Pills <pills@spam.example>", "Cheaper pills", "203.0.113.5");

const char* const kQueueStopTip = "Stop reading mailboxes, looking up and sending the queue";

class QueueWindow : public WorkspaceFixture
{
protected:
    QueueList* List() const { return Frame()->GetQueueList(); }
    wxString Cell(long iItem, QueueList::Column column) const { return List()->GetItemText(iItem, column); }
    wxString QueueCount() const { return Frame()->GetStatusBar()->GetStatusText(2); }

    // Opens the paths and runs the window until they are read.
    void Open(const std::vector<std::string>& paths, size_t iRows)
    {
        Frame()->OpenMailboxes(paths);
        ASSERT_TRUE(RunUntil([&] { return !Frame()->IsReadingMailboxes() && List()->Count() == iRows; }))
            << List()->Count();
    }

    // The kept answers name abuse@net.example for 203.0.113.0/24, so Look Up
    // All needs no server.
    void KeepAnswerForTestNet3()
    {
        CachedLookup entry;
        entry.range = ParseNetworkRange("203.0.113.0 - 203.0.113.255");
        entry.wsText = "inetnum: 203.0.113.0 - 203.0.113.255\nabuse-mailbox: abuse@net.example\n";
        entry.stored = std::time(nullptr);
        WriteFile(DataDir() + "/whois-cache.json", FormatLookupCache({entry}));
    }

    void LookUpAll()
    {
        UpdateUI(Frame());
        Click(ButtonWithTip(Frame(), "Find the abuse contact of every new message's relay"));
        ASSERT_TRUE(RunUntil([&] { return !Frame()->IsLookingUpQueue(); }));
        Pump();
    }

    wxWindow* SendAllButton() const
    {
        return ButtonWithTip(Frame(), "Send a report for every looked-up message, one after another");
    }

    void WaitWhileSendingQueue() const
    {
        ASSERT_TRUE(RunUntil([&] { return !Frame()->IsSendingQueue(); }, 30000));
        Pump();
    }

    void SelectOnly(std::initializer_list<long> items)
    {
        for (long i = 0; i < List()->GetItemCount(); ++i)
            List()->Select(i, false);
        for (long i : items)
            List()->Select(i, true);
        Pump();
    }
};
} // namespace

TEST_F(QueueWindow, MailboxesFillRowsAndARowIsShownAsAPasteIs)
{
    const std::string dir = MakeTempDir("mailboxes");
    WriteFile(dir + "/spam.mbox", Mbox({kPills, kLoans, kPills}));
    fs::create_directories(dir + "/Maildir/new");
    fs::create_directories(dir + "/Maildir/tmp");
    WriteFile(dir + "/Maildir/new/1.host", kWatch);
    WriteFile(dir + "/Maildir/tmp/2.host", "Subject: half deliv");
    WriteFile(dir + "/notmail.bin", std::string("\0\1\2", 3));
    Open({dir + "/spam.mbox", dir + "/Maildir", dir + "/notmail.bin"}, 4);

    struct Row
    {
        const char* from;
        const char* subject;
        const char* relay;
        const char* state;
    };
    const Row rows[] = {
        {"Pills <pills@spam.example>", "Cheap pills", "203.0.113.5", "new"},
        {"loans@spam.example", "Crédit now", "198.51.100.7", "new"},
        {"Pills <pills@spam.example>", "Cheap pills", "203.0.113.5", "duplicate: the same message as row 1"},
        {"watch@spam.example", "Watches", "203.0.113.9", "new"},
    };
    for (long i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Cell(i, QueueList::kReceived), "2025-03-03 " + wxDateTime(time_t(1740993280)).Format("%H:%M"));
        EXPECT_EQ(Cell(i, QueueList::kFrom), wxString::FromUTF8(rows[i].from));
        EXPECT_EQ(Cell(i, QueueList::kSubject), wxString::FromUTF8(rows[i].subject));
        EXPECT_EQ(Cell(i, QueueList::kRelay), rows[i].relay);
        EXPECT_EQ(Cell(i, QueueList::kState), rows[i].state);
    }
    EXPECT_EQ(QueueCount(), "4 messages: 3 new, 1 duplicate");
    EXPECT_NE(LogPane().find("notmail.bin is not a mail message: it does not start with a header line."), std::string::npos)
        << LogPane();

    // The second row: its message in the field, highlighted, its relay picked as a paste's would be.
    SelectOnly({1});
    EXPECT_EQ(FieldBytes(), kLoans);
    EXPECT_EQ(Frame()->GetShownQueueRow(), 1u);
    EXPECT_EQ(Frame()->GetStatusBar()->GetStatusText(0), "Message 2 of the queue ");
    ASSERT_EQ(Frame()->GetUnknownMatches().size(), 1u);
    EXPECT_EQ(Frame()->GetUnknownMatches()[0].iStart, PosOf("unknown"));

    // A paste afterwards belongs to no row.
    Paste(wxString::FromUTF8(kWatch));
    EXPECT_EQ(Frame()->GetShownQueueRow(), MyFrame::kNoQueueRow);
}

TEST_F(QueueWindow, SkipAndRemoveChangeTheRowsAndTheCount)
{
    const std::string dir = MakeTempDir("skip");
    WriteFile(dir + "/spam.mbox", Mbox({kPills, kLoans, kWatch, kPills}));
    Open({dir + "/spam.mbox"}, 4);

    SelectOnly({0, 3});
    Click(ButtonWithTip(Frame(), "Leave the selected messages unreported"));
    EXPECT_EQ(Cell(0, QueueList::kState), "skipped");
    EXPECT_EQ(Cell(3, QueueList::kState), "duplicate: the same message as row 1"); // stays what it is
    EXPECT_EQ(QueueCount(), "4 messages: 2 new, 1 skipped, 1 duplicate");

    SelectOnly({1, 2});
    Click(ButtonWithTip(Frame(), "Take the selected messages out of the queue"));
    ASSERT_EQ(List()->Count(), 2u);
    EXPECT_EQ(Cell(0, QueueList::kSubject), "Cheap pills");
    EXPECT_EQ(Cell(1, QueueList::kState), "duplicate: the same message as row 1");
    EXPECT_EQ(List()->GetSelectedItemCount(), 0);
    EXPECT_EQ(QueueCount(), "2 messages: 1 skipped, 1 duplicate");
}

// "--queue" while the window is open: the window takes the message from the
// spool, and a removed row's spool file goes.
TEST_F(QueueWindow, TakesWhatQueueCommandSpools)
{
    const std::string dir = MakeTempDir("spooled");
    WriteFile(dir + "/one.eml", kWatch);
    const char* argv[] = {"Norvex", "--queue", nullptr};
    const std::string path = dir + "/one.eml";
    argv[2] = path.c_str();
    std::FILE* err = std::tmpfile();
    ASSERT_EQ(RunQueueCommand(ParseCommandLine(3, argv), wxString::FromUTF8(DataDir()), -1, err), kExitSent);
    std::fclose(err);

    ASSERT_TRUE(RunUntil([&] { return !Frame()->IsReadingMailboxes() && List()->Count() == 1; }));
    EXPECT_EQ(Cell(0, QueueList::kSubject), "Watches");
    const std::string claimed = Frame()->GetQueue()->Location(0).path;
    EXPECT_EQ(ReadFile(claimed), kWatch);

    SelectOnly({0});
    Click(ButtonWithTip(Frame(), "Take the selected messages out of the queue"));
    EXPECT_FALSE(FileExists(claimed));
    Frame()->TakeSpool();
    Pump();
    EXPECT_EQ(List()->Count(), 0u);
}

// Stop ends the read at the next message and drops the mailboxes waiting.
TEST_F(QueueWindow, StopEndsTheReadAndDropsWhatWaits)
{
    const std::string dir = MakeTempDir("stop");
    std::vector<std::string> many;
    // Enough that the reading cannot end before the Stop, however the threads run.
    for (int i = 0; i < 30000; ++i)
        many.push_back(Message("a@spam.example", "number " + std::to_string(i), "203.0.113.5"));
    WriteFile(dir + "/big.mbox", Mbox(many));
    WriteFile(dir + "/after.eml", kLoans);
    Frame()->OpenMailboxes({dir + "/big.mbox", dir + "/after.eml"});
    UpdateUI(Frame());
    Click(ButtonWithTip(Frame(), kQueueStopTip));
    ASSERT_TRUE(RunUntil([&] { return !Frame()->IsReadingMailboxes(); }));
    Pump();
    EXPECT_LT(List()->Count(), many.size());
    for (size_t i = 0; i < List()->Count(); ++i)
        EXPECT_NE(Cell(static_cast<long>(i), QueueList::kSubject), wxString::FromUTF8("Crédit now"));

    // What is opened right after a Stop, before the read has ended, is read.
    const size_t iBefore = List()->Count();
    Frame()->OpenMailboxes({dir + "/big.mbox"});
    UpdateUI(Frame());
    Click(ButtonWithTip(Frame(), kQueueStopTip));
    Frame()->OpenMailboxes({dir + "/after.eml"});
    ASSERT_TRUE(RunUntil([&] { return !Frame()->IsReadingMailboxes(); }));
    Pump();
    ASSERT_GT(List()->Count(), iBefore);
    EXPECT_EQ(Cell(static_cast<long>(List()->Count() - 1), QueueList::kSubject), wxString::FromUTF8("Crédit now"));
}

// "Norvex FILE...": the window opens with the files' messages in its queue.
class QueueAtStart : public AppFixture
{
};

TEST_F(QueueAtStart, FilesOnTheCommandLineFillTheQueue)
{
    const std::string dir = MakeTempDir("atstart");
    WriteFile(dir + "/spam.mbox", Mbox({kPills, kLoans}));
    App().asOpenAtStart.Add(wxString::FromUTF8(dir + "/spam.mbox"));
    ASSERT_TRUE(StartApp());
    ASSERT_TRUE(RunUntil([&] { return !Frame()->IsReadingMailboxes() && Frame()->GetQueueList()->Count() == 2; }));
    EXPECT_TRUE(App().asOpenAtStart.empty());
}

// "Look up all": the kept answers name the contact of two relays; a relay
// nobody answers for and a message without an untrusted relay fail with the
// reason in their row.
TEST_F(QueueWindow, LookUpAllFillsTheContactOrTheReason)
{
    KeepAnswerForTestNet3();
    const std::string dir = MakeTempDir("lookup");
    const std::string noRelay = "Received: from inside ([10.1.2.3]) by mx.home.example\nSubject: internal\n\nhi\n";
    WriteFile(dir + "/spam.mbox", Mbox({kPills, kLoans, kWatch, noRelay}));
    Open({dir + "/spam.mbox"}, 4);

    LookUpAll();
    EXPECT_EQ(Cell(0, QueueList::kState), "looked up");
    EXPECT_EQ(Cell(0, QueueList::kContact), "abuse@net.example");
    EXPECT_EQ(Cell(1, QueueList::kState), "failed: no abuse contact found");
    EXPECT_EQ(Cell(1, QueueList::kContact), "");
    EXPECT_EQ(Cell(2, QueueList::kContact), "abuse@net.example");
    EXPECT_EQ(Cell(3, QueueList::kState), "failed: no untrusted relay in its Received lines");
    EXPECT_EQ(QueueCount(), "4 messages: 2 looked up, 2 failed");

    // A row skipped while its lookup runs stays skipped when the answer comes.
    const std::string more = MakeTempDir("lookup-skip");
    WriteFile(more + "/spam.mbox", Mbox({kPillsAgain}));
    Open({more + "/spam.mbox"}, 5);
    UpdateUI(Frame());
    Click(ButtonWithTip(Frame(), "Find the abuse contact of every new message's relay"));
    SelectOnly({4});
    Click(ButtonWithTip(Frame(), "Leave the selected messages unreported"));
    ASSERT_TRUE(RunUntil([&] { return !Frame()->IsLookingUpQueue(); }));
    Pump();
    EXPECT_EQ(Cell(4, QueueList::kState), "skipped");
}

// A registry's "too many requests" is said in the row, and the registry is
// left alone: the next row waits for it until Stop.
TEST_F(QueueWindow, ARegistrysRateLimitIsSaidAndStopEndsTheWait)
{
    std::string xml = ReadFile(Own("iana/ipv4-address-space.xml").Path());
    const size_t record = xml.find("<prefix>203/8</prefix>");
    ASSERT_NE(record, std::string::npos);
    xml.replace(xml.find("<whois>whois.apnic.net</whois>", record), 30, "<whois>127.0.0.1</whois>");
    WriteFile(DataDir() + "/ipv4-address-space.xml", xml);
    const std::string dir = MakeTempDir("ratelimit");
    WriteFile(dir + "/limit.txt", "%ERROR:201: access denied for 127.0.0.1\n% Query rate limit exceeded\n");
    WhoIsResponder responder({"--answer", dir + "/limit.txt", "--expect", "203.0.113.5"});
    ASSERT_NE(responder.Port(), 0);
    SetWhoIsPortForTests(responder.Port());
    WriteFile(dir + "/spam.mbox", Mbox({kPills, kWatch}));
    Open({dir + "/spam.mbox"}, 2);

    UpdateUI(Frame());
    Click(ButtonWithTip(Frame(), "Find the abuse contact of every new message's relay"));
    const bool bSaid = RunUntil([&] { return Cell(0, QueueList::kState) != "new"; });
    EXPECT_TRUE(bSaid);
    EXPECT_EQ(Cell(0, QueueList::kState),
              "failed: the registry asked to slow down; it is left alone for a minute");
    EXPECT_TRUE(Frame()->IsLookingUpQueue()); // the second row waits its turn
    UpdateUI(Frame());
    Click(ButtonWithTip(Frame(), kQueueStopTip));
    EXPECT_TRUE(RunUntil([&] { return !Frame()->IsLookingUpQueue(); }));
    EXPECT_EQ(Cell(1, QueueList::kState), "new");
    SetWhoIsPortForTests(kWhoIsPort);
}

namespace
{
bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Looked-up rows ready for "Send All Looked Up" with the sender "Desk".
class QueueSendAll : public QueueWindow
{
protected:
    void LookedUp(const std::vector<std::string>& messages, unsigned short iSmtpPort)
    {
        App().prefs.Set(Pref::AutoMungeOnSend, false);
        App().prefs.Set(Pref::IncludeReportNmbr, true);
        UseDeskSender(Frame(), iSmtpPort);
        KeepAnswerForTestNet3();
        const std::string dir = MakeTempDir("sendall");
        WriteFile(dir + "/spam.mbox", Mbox(messages));
        Open({dir + "/spam.mbox"}, messages.size());
        LookUpAll();
    }

    std::vector<std::string> States() const
    {
        std::vector<std::string> states;
        for (long i = 0; i < List()->GetItemCount(); ++i)
            states.push_back(Cell(i, QueueList::kState).utf8_string());
        return states;
    }
};
} // namespace

// Each looked-up row is its own report with its own number to its row's
// contact, recorded in the history; a row whose lookup failed is left alone.
// After a restart the same messages are duplicates of those reports.
TEST_F(QueueSendAll, EachLookedUpRowIsItsOwnReportAndLaterADuplicate)
{
    SmtpTestServer server;
    ASSERT_NE(server.Port(), 0);
    LookedUp({kPills, kLoans, kWatch}, server.Port());
    UpdateUI(Frame());
    Click(SendAllButton());
    WaitWhileSendingQueue();

    const std::vector<ReceivedMail> mails = server.Mails();
    ASSERT_EQ(mails.size(), 2u) << LogPane();
    EXPECT_EQ(mails[0].rcptTos, std::vector<std::string>{"abuse@net.example"});
    EXPECT_TRUE(Contains(mails[0].content, "X-Report-No: R-099\r\n")) << mails[0].content;
    EXPECT_TRUE(Contains(mails[0].content, "\r\nSubject: Cheap pills\r\n")) << mails[0].content;
    EXPECT_TRUE(Contains(mails[1].content, "X-Report-No: R-100\r\n")) << mails[1].content;
    EXPECT_TRUE(Contains(mails[1].content, "\r\nSubject: Watches\r\n")) << mails[1].content;
    EXPECT_EQ(States(), (std::vector<std::string>{"sent", "failed: no abuse contact found", "sent"}));
    EXPECT_EQ(QueueCount(), "3 messages: 2 sent, 1 failed");
    EXPECT_TRUE(Contains(LogPane(), "The queue's reports: 2 sent, 0 not sent.")) << LogPane();

    const std::vector<HistoryReport> reports = Frame()->History().Search({});
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].relay, "203.0.113.5");
    EXPECT_EQ(reports[1].number, "R-099");
    EXPECT_EQ(reports[1].network, "203.0.113.0 - 203.0.113.255");
    EXPECT_EQ(reports[1].contacts, std::vector<std::string>{"abuse@net.example"});
    EXPECT_EQ(reports[1].outcome, "sent");
    EXPECT_EQ(reports[1].hash, MessageHash(kPills));

    StopApp();
    ASSERT_TRUE(StartApp());
    const std::string dir = MakeTempDir("again");
    WriteFile(dir + "/spam.mbox", Mbox({kPills, kLoans, kWatch}));
    Open({dir + "/spam.mbox"}, 3);
    const std::string today = wxDateTime::Now().FormatISODate().utf8_string();
    EXPECT_EQ(States(), (std::vector<std::string>{"duplicate of the report of " + today, "new",
                                                  "duplicate of the report of " + today}));
}

// The history holds a report of the relay of the first two rows to their
// desk, two days old: one question for both rows, whatever the answer.
TEST_F(QueueSendAll, ARelayReportedToItsDeskShortlyBeforeAsksOnce)
{
    const struct
    {
        int iAnswer;
        std::vector<std::string> states;
        size_t nMails;
    } cases[] = {
        {wxID_YES, {"sent", "sent", "sent"}, 3},
        {wxID_NO,
         {"skipped: reported to them a short while ago", "skipped: reported to them a short while ago", "sent"},
         1},
        {wxID_CANCEL, {"looked up", "looked up", "looked up"}, 0},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.iAnswer);
        SmtpTestServer server;
        ASSERT_NE(server.Port(), 0);
        LookedUp({kPills, kPillsAgain, kWatch}, server.Port());
        HistoryReport earlier;
        earlier.iTime = std::time(nullptr) - 2 * 24 * 60 * 60;
        earlier.relay = "203.0.113.5";
        earlier.contacts = {"abuse@net.example"};
        earlier.recipients = earlier.contacts;
        earlier.outcome = "sent";
        ASSERT_TRUE(Frame()->History().Record(earlier));

        UpdateUI(Frame());
        wxTEST_DIALOG(Click(SendAllButton()), wxExpectModal<wxMessageDialog>(test.iAnswer));
        WaitWhileSendingQueue();
        EXPECT_EQ(States(), test.states);
        EXPECT_EQ(server.Mails().size(), test.nMails);

        StopApp();
        UseFreshConfigHome();
        ASSERT_TRUE(StartApp());
    }
}

// The queue's Stop lets the report on its way end and keeps the rest; the
// Send button's Stop ends that report too; a server nobody answers at ends
// the run at its first report.
TEST_F(QueueSendAll, StopAndAnUnreachableServerEndTheRun)
{
    {
        SmtpTestServer server;
        ASSERT_NE(server.Port(), 0);
        LookedUp({kPills, kWatch}, server.Port());
        UpdateUI(Frame());
        Click(SendAllButton());
        UpdateUI(Frame());
        Click(ButtonWithTip(Frame(), kQueueStopTip));
        WaitWhileSendingQueue();
        EXPECT_EQ(States(), (std::vector<std::string>{"sent", "looked up"}));
        EXPECT_EQ(server.Mails().size(), 1u);
    }
    {
        StalledListener silent;
        UseDeskSender(Frame(), silent.Port());
        UpdateUI(Frame());
        Click(SendAllButton());
        ASSERT_TRUE(Frame()->IsSending());
        MenuCommand(Frame(), ID_SEND); // the Send command is Stop now
        WaitWhileSendingQueue();
        EXPECT_EQ(States(), (std::vector<std::string>{"sent", "looked up"}));
    }
    {
        UseDeskSender(Frame(), RefusingLoopbackPort());
        UpdateUI(Frame());
        Click(SendAllButton());
        WaitWhileSendingQueue();
        const std::vector<std::string> states = States();
        EXPECT_EQ(states[1].rfind("failed: ", 0), 0u) << states[1];
        EXPECT_TRUE(Contains(LogPane(), "Sending the queue stopped: ")) << LogPane();
        EXPECT_TRUE(Contains(LogPane(), "The queue's reports: 0 sent, 1 not sent.")) << LogPane();
    }
}

// Messages "--queue" spooled: the file of one reported goes when the window
// closes, the one not reported stays for the next start.
TEST_F(QueueSendAll, ASpooledMessageReportedLeavesTheSpoolAtTheEnd)
{
    SmtpTestServer server;
    ASSERT_NE(server.Port(), 0);
    const std::string dir = MakeTempDir("spooled");
    for (const std::string* message : {&kPills, &kLoans})
    {
        WriteFile(dir + "/one.eml", *message);
        const std::string path = dir + "/one.eml";
        const char* argv[] = {"Norvex", "--queue", path.c_str(), nullptr};
        std::FILE* err = std::tmpfile();
        ASSERT_EQ(RunQueueCommand(ParseCommandLine(3, argv), wxString::FromUTF8(DataDir()), -1, err), kExitSent);
        std::fclose(err);
    }
    App().prefs.Set(Pref::AutoMungeOnSend, false);
    UseDeskSender(Frame(), server.Port());
    KeepAnswerForTestNet3();
    ASSERT_TRUE(RunUntil([&] { return !Frame()->IsReadingMailboxes() && List()->Count() == 2; }));
    LookUpAll();
    UpdateUI(Frame());
    Click(SendAllButton());
    WaitWhileSendingQueue();
    ASSERT_EQ(States(), (std::vector<std::string>{"sent", "failed: no abuse contact found"}));
    const std::string sentFile = Frame()->GetQueue()->Location(0).path;
    const std::string keptFile = Frame()->GetQueue()->Location(1).path;

    StopApp();
    EXPECT_FALSE(FileExists(sentFile));
    EXPECT_EQ(ReadFile(keptFile), kLoans);
}

// A spooled mailbox whose reading was stopped keeps its file when its rows are
// removed: the messages not read yet are not lost.
TEST_F(QueueWindow, APartlyReadSpoolMailboxKeepsItsFile)
{
    const std::string dir = MakeTempDir("partly");
    std::vector<std::string> many;
    for (int i = 0; i < 100000; ++i)
        many.push_back(Message("a@spam.example", "number " + std::to_string(i), "203.0.113.5"));
    WriteFile(dir + "/big.mbox", Mbox(many));
    const std::string path = dir + "/big.mbox";
    const char* argv[] = {"Norvex", "--queue", path.c_str(), nullptr};
    std::FILE* err = std::tmpfile();
    ASSERT_EQ(RunQueueCommand(ParseCommandLine(3, argv), wxString::FromUTF8(DataDir()), -1, err), kExitSent);
    std::fclose(err);

    // Stopped at once: the reader hands over what it read until it saw the Stop.
    Frame()->TakeSpool();
    UpdateUI(Frame());
    Click(ButtonWithTip(Frame(), kQueueStopTip));
    ASSERT_TRUE(RunUntil([&] { return !Frame()->IsReadingMailboxes(); }));
    Pump();
    ASSERT_GT(List()->Count(), 0u);
    ASSERT_LT(List()->Count(), many.size());
    const std::string claimed = Frame()->GetQueue()->Location(0).path;
    for (long i = 0; i < List()->GetItemCount(); ++i)
        List()->Select(i, true);
    Pump();
    Click(ButtonWithTip(Frame(), "Take the selected messages out of the queue"));
    EXPECT_EQ(List()->Count(), 0u);
    EXPECT_TRUE(FileExists(claimed));
}

// A pasted message munged by Send keeps its hash in the history, for the
// first report and for one sent again: the queue knows it as reported.
TEST_F(QueueWindow, AMessageMungedBySendKeepsItsHashInTheHistory)
{
    SmtpTestServer server;
    ASSERT_NE(server.Port(), 0);
    App().prefs.Set(Pref::AutoMungeOnSend, true);
    App().prefs.Set(Pref::RepeatRelayDays, 0);
    UseDeskSender(Frame(), server.Port());
    std::string pasted = kPills;
    pasted.insert(pasted.find("From: "), "To: victim@home.example\n");
    Paste(wxString::FromUTF8(pasted));
    for (int i = 0; i < 2; ++i)
    {
        Frame()->GetToField()->SetValue("abuse@net.example");
        MenuCommand(Frame(), ID_SEND);
        WaitWhileSending();
    }
    const std::vector<ReceivedMail> mails = server.Mails();
    ASSERT_EQ(mails.size(), 2u) << LogPane();
    EXPECT_EQ(mails[0].content.find("victim@home.example"), std::string::npos) << mails[0].content;
    const std::vector<HistoryReport> reports = Frame()->History().Search({});
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].hash, MessageHash(pasted));
    EXPECT_EQ(reports[1].hash, MessageHash(pasted));
}
