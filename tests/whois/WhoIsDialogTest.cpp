#include "core/config/Preferences.h"
#include "core/whois/WhoIsServerList.h"
#include "core/whois/WhoIsWire.h"
#include "support/AppFixture.h"
#include "support/TestSupport.h"
#include "whois/WhoIsDialogPeer.h"
#include "servers/HttpFileServer.h"
#include "servers/LoopbackPorts.h"
#include "servers/WhoIsResponder.h"

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/modalhook.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
using namespace norvex_test;
using Peer = WhoIsDialogPeer;

class WhoIsDialogTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(StartApp());
        wxConfigBase::Get()->Write("/Proxy/zz-local/Proxy", "127.0.0.1");
        wxConfigBase::Get()->Flush();
    }

    void TearDown() override
    {
        delete m_dialog;
        SetWhoIsPortForTests(43);
        AppFixture::TearDown();
    }

    // A modeless dialog as the main window would show it, with the given server selected.
    MyDialogWhoIs* Open(const wxString& server = "127.0.0.1")
    {
        m_dialog = new MyDialogWhoIs(Frame(), *Frame(), App().prefs, wxString());
        m_dialog->Show();
        Pump();
        wxChoice* servers = Peer::Servers(m_dialog);
        if (!servers->SetStringSelection(server))
            servers->SetSelection(servers->Append(server));
        return m_dialog;
    }

    void LookUp(const wxString& address)
    {
        Peer::IpField(m_dialog)->SetValue(address);
        Click(Peer::LookItUp(m_dialog));
    }

    wxString Results() const { return Peer::Results(m_dialog)->GetText(); }

    bool WaitForEnd(int iTimeoutMs = 10000) const
    {
        return RunUntil(
            [this] {
                const std::string_view bytes = Peer::Results(m_dialog)->GetBytes();
                // A referral not followed is named after the last session's close.
                return m_dialog->IsConnectionClosed() &&
                       bytes.find("WhoIs Session Closed", bytes.size() < 400 ? 0 : bytes.size() - 400) !=
                           std::string_view::npos;
            },
            iTimeoutMs);
    }

    // The lookup runs off the window's thread: a refusal found there arrives later.
    bool WaitForLookup(int iTimeoutMs = 10000) const
    {
        return RunUntil([this] { return m_dialog->IsConnectionClosed(); }, iTimeoutMs);
    }

    MyDialogWhoIs* m_dialog = nullptr;
};

std::string AnswerFile(const std::string& bytes)
{
    const std::string path = MakeTempDir("answer") + "/answer.txt";
    WriteFile(path, bytes);
    return path;
}

wxButton* FindButton(wxWindow* window, const wxString& label)
{
    if (auto* button = dynamic_cast<wxButton*>(window); button && button->GetLabel() == label)
        return button;
    for (wxWindow* child : window->GetChildren())
        if (wxButton* found = FindButton(child, label))
            return found;
    return nullptr;
}

// An answer in the layout of each registry, ours and a recorded one.
class WhoIsAnswerShown : public WhoIsDialogTest, public testing::WithParamInterface<Fixture>
{
};

TEST_P(WhoIsAnswerShown, QuerySendsTheTrimmedAddressAndShowsTheAnswer)
{
    NORVEX_READ_FIXTURE(answer, GetParam());
    WhoIsResponder responder({"--answer", GetParam().Path(), "--expect", "192.0.2.1"});
    SetWhoIsPortForTests(responder.Port());
    Open();
    LookUp("  192.0.2.1 \t");
    ASSERT_TRUE(WaitForEnd());

    EXPECT_EQ(responder.Query(), "192.0.2.1\r\n");
    const wxString text = Results();
    EXPECT_TRUE(text.StartsWith("WhoIs Session started: ")) << text.Left(80);
    EXPECT_TRUE(text.Contains("Contacting Whois proxy: 127.0.0.1 at 127.0.0.1\n"));
    EXPECT_TRUE(text.Contains("127.0.0.1\nConnected: "));
    // Shown as UTF-8 where the bytes are UTF-8, else as Latin-1.
    wxString shown = wxString::FromUTF8(answer.c_str());
    if (shown.empty())
        shown = wxString(answer.c_str(), wxConvISO8859_1);
    EXPECT_TRUE(text.Contains(shown));
    // Tests never follow a referral off this machine: the pane says so at its end.
    EXPECT_TRUE(text.EndsWith(" +++++++++++++++\n") || text.EndsWith(" is not on this machine (test run).\n"))
        << text.Right(200);
    EXPECT_TRUE(text.Contains("\nClosing connection\nWhoIs Session Closed: "));
    EXPECT_TRUE(m_dialog->IsConnectionClosed());
    // Said when the registry has no abuse contact (AfriNIC's answer), else empty.
    const bool bNoContact = answer.find("% No abuse contact registered") != std::string::npos;
    EXPECT_EQ(Frame()->GetStatusBar()->GetStatusText(1),
              bNoContact ? "The registry has no abuse contact registered for this network" : "");
    EXPECT_EQ(Frame()->GetNextStep(), CUE_PUT_TO_MAIN);
    EXPECT_EQ(Peer::Servers(m_dialog)->GetSelection(), 0);  // back to the registry
}

INSTANTIATE_TEST_SUITE_P(Registries, WhoIsAnswerShown,
                         testing::Values(Own("whois/afrinic.txt"), Own("whois/apnic.txt"), Own("whois/arin-referral.txt"),
                                         Own("whois/lacnic.txt"), Own("whois/ripe.txt"),
                                         Recorded("whois/ripe-151.99.187.181.txt")),
                         CaseName<Fixture>);

TEST_F(WhoIsDialogTest, RegistryPicksTheServer)
{
    WriteFile(DataDir() + "/ipv4-address-space.xml",
              "<registry><record><prefix>192/8</prefix><whois>127.0.0.1</whois><status>LEGACY</status></record>"
              "<record><prefix>193/8</prefix><whois>127.0.0.1</whois><status>RESERVED</status></record></registry>");
    WhoIsResponder responder({"--answer", Own("whois/arin-referral.txt").Path()});
    SetWhoIsPortForTests(responder.Port());
    Open("Default - IANA");
    LookUp("192.0.2.1");
    ASSERT_TRUE(WaitForEnd());
    EXPECT_TRUE(Results().Contains("Contacting Whois proxy: 127.0.0.1 at 127.0.0.1"));
    EXPECT_EQ(responder.Query(), "192.0.2.1\r\n");

    // A block that is not allocated goes on with the choice's own text, which is no host name.
    MessageBoxSeen seen;
    wxTEST_DIALOG(LookUp("193.0.2.1"); ASSERT_TRUE(WaitForLookup()), ExpectMessageBox(wxOK, &seen));
    EXPECT_EQ(seen.message, "Can't find WhoIs Server: 'Default - IANA'");
    EXPECT_EQ(Frame()->GetStatusBar()->GetStatusText(1), "Waiting for Whois server Default - IANA ...");
}

TEST_F(WhoIsDialogTest, RefusalsAppendTheMessageAndShowIt)
{
    struct Case { const char* address; const char* server; const char* message; int cue; };
    const Case cases[] = {
        {"192.0.2.300", "127.0.0.1", "'192.0.2.300' is not a valid IP address", CUE_PASTE_MSG},
        {"255.255.255.255", "127.0.0.1", "'255.255.255.255' is not a valid IP address", CUE_PASTE_MSG},
        {"127.0.0.1", "127.0.0.1", "127.0.0.1 is part of the localhost/loopback address range", CUE_PASTE_MSG},
        {"172.31.255.255", "127.0.0.1", "172.31.255.255 is part of the private address range", CUE_PASTE_MSG},
        {"169.254.10.10", "127.0.0.1", "169.254.10.10 is part of the AutoConfig address range", CUE_PASTE_MSG},
        {"224.0.0.1", "127.0.0.1", "224.0.0.1 is part of the MultiCast address range", CUE_PASTE_MSG},
        {"192.0.2.1", "nonexistent.invalid", "Can't find WhoIs Server: 'nonexistent.invalid'", CUE_PASTE_MSG},
    };
    for (const Case& c : cases)
    {
        Open(c.server);
        Frame()->SetNextStep(CUE_PASTE_MSG);
        MessageBoxSeen seen;
        wxTEST_DIALOG(LookUp(c.address); ASSERT_TRUE(WaitForLookup()), ExpectMessageBox(wxOK, &seen));
        EXPECT_EQ(seen.message, c.message);
        EXPECT_EQ(seen.caption, "Error");
        EXPECT_TRUE(seen.style & wxICON_WARNING);
        EXPECT_TRUE(Results().EndsWith(wxString(c.message) + "\n")) << Results();
        EXPECT_EQ(Frame()->GetNextStep(), c.cue) << c.address;
        delete m_dialog;
        m_dialog = nullptr;
    }
    // The waiting line stays where the server name did not resolve.
    EXPECT_EQ(Frame()->GetStatusBar()->GetStatusText(1), "Waiting for Whois server nonexistent.invalid ...");
}

TEST_F(WhoIsDialogTest, EachMessageOnItsOwnLineAndTheStatusTextWholeInItsTooltip)
{
    Open("nonexistent.invalid");
    const wxString wsFirst = "Can't find WhoIs Server: 'nonexistent.invalid'";
    const wxString wsSecond = "127.0.0.1 is part of the localhost/loopback address range";
    wxTEST_DIALOG(LookUp("192.0.2.1"); ASSERT_TRUE(WaitForLookup()), ExpectMessageBox(wxOK));
    wxTEST_DIALOG(LookUp("127.0.0.1"), ExpectMessageBox(wxOK));
    EXPECT_TRUE(Results().EndsWith("...\n" + wsFirst + "\n" + wsSecond + "\n")) << Results();

    // A status text wider than its field is whole in the status bar's tooltip.
    const wxString wsLong = "Waiting for Whois server " + wxString('w', 300) + " ...";
    Frame()->SetStatusText(wsLong, 1);
    EXPECT_TRUE(Frame()->GetStatusBar()->GetToolTipText().Contains(wsLong));
    Frame()->SetStatusText(wxString(), 0);
    Frame()->SetStatusText(wxString(), 1);
    EXPECT_EQ(Frame()->GetStatusBar()->GetToolTipText(), "");
}

TEST_F(WhoIsDialogTest, MissingRegistryIsOfferedForDownload)
{
    // No: the message of before, and nothing is fetched.
    Open("Default - IANA");
    Frame()->SetNextStep(CUE_PASTE_MSG);
    MessageBoxSeen offer, refusal;
    wxTEST_DIALOG(LookUp("192.0.2.1"), ExpectMessageBox(wxNO, &offer), ExpectMessageBox(wxOK, &refusal));
    EXPECT_TRUE(offer.message.EndsWith("\nDownload IANA's registry now?")) << offer.message;
    EXPECT_EQ(refusal.message,
              "The IANA data file 'ipv4-address-space.xml is not available\nPlease choose a different proxy");
    EXPECT_TRUE(Results().EndsWith(refusal.message + "\n"));
    EXPECT_EQ(Frame()->GetNextStep(), CUE_LOOK_IT_UP);
    EXPECT_FALSE(FileExists(DataDir() + "/latest.xml"));

    // Yes: the registry is fetched as "Check Now!" fetches it, and the lookup goes on with it.
    const std::string web = MakeTempDir("web");
    WriteFile(web + "/ipv4-address-space.xml",
              "<registry><updated>2025-01-02</updated><record><prefix>192/8</prefix><whois>127.0.0.1</whois>"
              "<status>ALLOCATED</status></record></registry>");
    HttpFileServer server(web);
    ServeLookupFilesFrom(server.BaseUrl());
    App().prefs.Set(Pref::IanaUrl, server.BaseUrl() + "/ipv4-address-space.xml");
    WhoIsResponder responder({"--answer", AnswerFile("netname: FOUND\n"), "--expect", "192.0.2.1"});
    SetWhoIsPortForTests(responder.Port());
    MessageBoxSeen done;
    wxTEST_DIALOG(LookUp("192.0.2.1"), ExpectMessageBox(wxYES), ExpectMessageBox(wxOK, &done));
    EXPECT_EQ(done.message, "Updated IANA data");
    ASSERT_TRUE(WaitForEnd());
    EXPECT_TRUE(Results().Contains("netname: FOUND"));
    EXPECT_EQ(App().prefs.Get(Pref::IanaDataFile), "ipv4-address-space-2025-01-02.xml");
}

TEST_F(WhoIsDialogTest, ReferralsAreFollowedAndTheLastRegistrysContactPicked)
{
    App().prefs.Set(Pref::AutoWhoIsAbuse, true);
    WhoIsResponder ripe({"--answer", AnswerFile("% Abuse contact for '192.0.2.0 - 192.0.2.255' is 'abuse@second.example.net'\n"
                                                "inetnum: 192.0.2.0 - 192.0.2.255\n"
                                                "remarks: abuse questions to noc@second.example.net\n")});
    WhoIsResponder arin({"--answer", AnswerFile("NetRange: 192.0.0.0 - 192.0.255.255\nOrgAbuseEmail: abuse@first.example.net\n"
                                                "ReferralServer: whois://127.0.0.1:" + std::to_string(ripe.Port()) + "\n")});
    SetWhoIsPortForTests(arin.Port());
    // IANA's registry names the first server; the choice goes back to it after each lookup.
    WriteFile(DataDir() + "/ipv4-address-space.xml",
              "<registry><record><prefix>192/8</prefix><whois>127.0.0.1</whois><status>LEGACY</status></record>"
              "</registry>");
    Open("Default - IANA");
    LookUp("192.0.2.1");
    ASSERT_TRUE(WaitForEnd());
    EXPECT_TRUE(Results().Contains("abuse@first.example.net"));
    // The line rule alone would take the remark's address; the registry names its abuse contact.
    EXPECT_EQ(Peer::Results(m_dialog)->GetSelectedText(), "abuse@second.example.net");
    Pump();
    EXPECT_FALSE(Peer::AskAgain(m_dialog)->IsEnabled());

    // A second lookup in the same network is answered from the cache, at once.
    LookUp("192.0.2.200");
    EXPECT_TRUE(Results().StartsWith("From cache (less than a minute old): the answer for 192.0.2.0 - 192.0.2.255."))
        << Results().Left(200);
    EXPECT_EQ(Peer::Results(m_dialog)->GetSelectedText(), "abuse@second.example.net");
    Pump();
    EXPECT_TRUE(Peer::AskAgain(m_dialog)->IsEnabled());

    // "Ask Again" asks the servers.
    WhoIsResponder again({"--answer", AnswerFile("inetnum: 192.0.2.0 - 192.0.2.255\nabuse-mailbox: abuse@third.example.net\n"),
                          "--expect", "192.0.2.200"});
    SetWhoIsPortForTests(again.Port());
    Click(Peer::AskAgain(m_dialog));
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(Peer::Results(m_dialog)->GetSelectedText(), "abuse@third.example.net");
    EXPECT_FALSE(Results().StartsWith("From cache"));
}

TEST_F(WhoIsDialogTest, AnswerForTheWholeAddressSpaceIsNeverKept)
{
    // What a registry says for space it does not manage.
    WhoIsResponder unmanaged({"--answer", AnswerFile("inetnum: 0.0.0.0 - 255.255.255.255\n"
                                                     "abuse-mailbox: abuse@not-the-network.example\n")});
    SetWhoIsPortForTests(unmanaged.Port());
    Open();
    LookUp("192.0.2.1");
    ASSERT_TRUE(WaitForEnd());

    // The next address is asked of its server, not answered with that contact.
    WhoIsResponder right({"--answer", AnswerFile("inetnum: 192.0.2.128 - 192.0.2.255\n"
                                                 "abuse-mailbox: abuse@right.example\n"),
                          "--expect", "192.0.2.200"});
    SetWhoIsPortForTests(right.Port());
    Peer::Servers(m_dialog)->SetStringSelection("127.0.0.1");
    LookUp("192.0.2.200");
    ASSERT_TRUE(WaitForEnd());
    EXPECT_FALSE(Results().StartsWith("From cache")) << Results().Left(200);
    EXPECT_TRUE(Results().Contains("abuse@right.example")) << Results();
}

TEST_F(WhoIsDialogTest, CacheThatCannotBeWrittenIsOneLineInThePaneAndNoBox)
{
    // The file cannot be put in place: its new copy's name is taken by a folder.
    ASSERT_TRUE(wxFileName::Mkdir(DataDir() + "/whois-cache.json.new"));
    WhoIsResponder ripe({"--answer", AnswerFile("inetnum: 192.0.2.0 - 192.0.2.255\nabuse-mailbox: abuse@example.net\n")});
    SetWhoIsPortForTests(ripe.Port());
    // Any box would fail the test, and so would a line for the toolkit's own box.
    wxTestingModalHook noBoxes(__FILE__, __LINE__, __func__);
    ClearCapturedLog();
    Open();
    LookUp("192.0.2.1");
    ASSERT_TRUE(WaitForEnd());
    ASSERT_TRUE(RunUntil([this] { return Results().Contains("could not be written"); }, 10000)) << Results();
    EXPECT_TRUE(Results().Contains("\nWhoIs Session Closed: ")) << Results();
    EXPECT_TRUE(Results().EndsWith("/whois-cache.json' could not be written (Is a directory); the lookup goes on "
                                   "without it.\n"))
        << Results();
    EXPECT_TRUE(CapturedLog().empty()) << CapturedLog().front().text;
    // The answer is still kept for this session.
    LookUp("192.0.2.9");
    EXPECT_TRUE(Results().StartsWith("From cache")) << Results().Left(200);
}

TEST_F(WhoIsDialogTest, NoAbuseContactRegisteredIsSaidInTheStatusBar)
{
    WhoIsResponder afrinic({"--answer", AnswerFile("% No abuse contact registered for 192.0.2.0 - 192.0.2.255\n"
                                                   "inetnum: 192.0.2.0 - 192.0.2.255\n")});
    SetWhoIsPortForTests(afrinic.Port());
    Open();
    LookUp("192.0.2.1");
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(Frame()->GetStatusBar()->GetStatusText(1),
              "The registry has no abuse contact registered for this network");
}

TEST_F(WhoIsDialogTest, NoServerSelected)
{
    Open();
    Peer::Servers(m_dialog)->SetSelection(wxNOT_FOUND);
    MessageBoxSeen seen;
    wxTEST_DIALOG(LookUp("192.0.2.1"), ExpectMessageBox(wxOK, &seen));
    EXPECT_EQ(seen.message, "You must select a WhoIs server to query!");
    EXPECT_EQ(seen.caption, "");
    EXPECT_EQ(Results(), "");
    EXPECT_EQ(Frame()->GetNextStep(), CUE_LOOK_IT_UP);
}

TEST_F(WhoIsDialogTest, RefusedConnectionEndsTheQuery)
{
    SetWhoIsPortForTests(RefusingLoopbackPort());
    Open();
    MessageBoxSeen seen;
    wxTEST_DIALOG(LookUp("192.0.2.1"); ASSERT_TRUE(WaitForEnd()), ExpectMessageBox(wxOK, &seen));
    EXPECT_EQ(seen.caption, "Error");
    EXPECT_EQ(seen.message, "The attempt to connect was forcefully rejected.");
    EXPECT_TRUE(m_dialog->IsConnectionClosed());
}

TEST_F(WhoIsDialogTest, StopTwiceAndStopFromTheMainWindow)
{
    WhoIsResponder responder({"--never"});
    SetWhoIsPortForTests(responder.Port());
    Open();
    Frame()->SetCurrentWhoIsDialog(m_dialog);
    LookUp("192.0.2.1");
    ASSERT_TRUE(RunUntil([this] { return Results().Contains("Connected: "); }));
    EXPECT_FALSE(m_dialog->IsConnectionClosed());

    Click(Peer::StopLookup(m_dialog));
    EXPECT_TRUE(Results().EndsWith("Interrupted by user!\nConnection closed\n"));
    EXPECT_TRUE(m_dialog->IsConnectionClosed());
    EXPECT_TRUE(responder.WaitForExit());  // the responder saw the connection close

    MessageBoxSeen seen;
    wxTEST_DIALOG(Click(Peer::StopLookup(m_dialog)), ExpectMessageBox(wxOK, &seen));
    EXPECT_EQ(seen.message, "Socket is closed already!");

    MessageBoxSeen fromMain;
    wxTEST_DIALOG(Click(FindButton(Frame(), "&Stop WhoIs\nLookup")), ExpectMessageBox(wxOK, &fromMain));
    EXPECT_EQ(fromMain.message, "WhoIs socket is not open!");
    EXPECT_TRUE(fromMain.style & wxICON_INFORMATION);
    EXPECT_EQ(Frame()->GetNextStep(), CUE_WHOIS_IP);
}

// An answer in ARIN's layout with a referral, a technical contact first and
// three OrgAbuseEmail lines then one RAbuseEmail line.
struct AbuseAnswer
{
    Fixture fixture;
    const char* address;
    const char* techEmail;
    const char* abuseEmail;  // the last address on an abuse line
};

class WhoIsAbuseAnswer : public WhoIsDialogTest, public testing::WithParamInterface<AbuseAnswer>
{
};

TEST_P(WhoIsAbuseAnswer, IsHighlightedAndTheAbuseAddressPutToMain)
{
    const AbuseAnswer& c = GetParam();
    NORVEX_SKIP_UNLESS_PRESENT(c.fixture);
    App().prefs.Set(Pref::AutoWhoIsAbuse, true);
    WhoIsResponder responder({"--answer", c.fixture.Path(), "--chunk", "700"});
    SetWhoIsPortForTests(responder.Port());
    Open();
    LookUp(c.address);
    ASSERT_TRUE(WaitForEnd());

    MessageCtrl* pane = Peer::Results(m_dialog);
    const std::string bytes(pane->GetBytes());
    const auto colourAt = [&](const std::string& text, size_t offset = 0) {
        const size_t pos = bytes.find(text);
        return pos == std::string::npos ? wxColour() : pane->GetForegroundAt(static_cast<int>(pos + offset));
    };
    EXPECT_EQ(colourAt(c.techEmail), wxColour("#008000"));
    EXPECT_EQ(colourAt("Abuse"), wxColour("#FF0000"));
    EXPECT_EQ(colourAt("Referral"), wxColour("#A52A2A"));
    EXPECT_EQ(colourAt("rwhois", 1), wxColour("#FFD700"));
    EXPECT_EQ(colourAt("OrgTechEmail"), colourAt("Contacting"));

    EXPECT_EQ(pane->GetSelectedText(), c.abuseEmail);
    Click(Peer::PutToMain(m_dialog));
    EXPECT_EQ(Frame()->GetAbuseAddressField()->GetValue(), c.abuseEmail);
    EXPECT_EQ(Frame()->GetNextStep(), CUE_PUT);
}

INSTANTIATE_TEST_SUITE_P(Answers, WhoIsAbuseAnswer,
                         testing::Values(AbuseAnswer{Own("whois/arin-referral.txt"), "198.51.100.23",
                                                     "net-admin@hosting.example.net", "morgan.lee@hosting.example.net"},
                                         AbuseAnswer{Recorded("whois/arin-63.95.254.3.txt"), "63.95.254.3",
                                                     "arin-admin@accelecom.net", "akeem.mcdaniel@accelecom.net"}),
                         CaseName<AbuseAnswer>);

// Answers the "almost too long" warnings, however many reads draw one.
class AcceptWarnings : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dialog) override
    {
        EXPECT_EQ(dialog->GetTitle(), "Warning");
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

// Whoever writes the answer cannot freeze the program: a line of a megabyte
// of letters is highlighted in time linear in its length.
TEST_F(WhoIsDialogTest, MegabyteLineOfLettersIsHighlighted)
{
    const std::string run(1024 * 1024, 'x');
    WhoIsResponder responder({"--answer", AnswerFile(run + "@a.bc " + run + "\nabuse-mailbox: abuse@example.net\n")});
    SetWhoIsPortForTests(responder.Port());
    Open();
    AcceptWarnings warnings;
    warnings.Register();
    LookUp("192.0.2.1");
    ASSERT_TRUE(WaitForEnd(60000));
    warnings.Unregister();

    MessageCtrl* pane = Peer::Results(m_dialog);
    const std::string_view bytes = pane->GetBytes();
    const size_t line = bytes.find(run);
    ASSERT_NE(line, std::string_view::npos);
    EXPECT_EQ(pane->GetForegroundAt(static_cast<int>(line)), wxColour("#008000"));
    EXPECT_NE(pane->GetForegroundAt(static_cast<int>(line + run.size() + 6)), wxColour("#008000"));
    EXPECT_EQ(pane->GetForegroundAt(static_cast<int>(bytes.find("@example.net"))), wxColour("#008000"));
}

// With the default settings the pane selects nothing, yet the cue points at
// Put to Main: it puts the contact the lookup chose, whole, whatever the
// length of its top-level domain.
TEST_F(WhoIsDialogTest, PutToMainTakesTheChosenContactWhole)
{
    WhoIsResponder responder({"--answer", AnswerFile("inetnum: 192.0.2.0 - 192.0.2.255\n"
                                                     "tech-c: noc@written.example\n"
                                                     "abuse-mailbox: abuse@written.example\n")});
    SetWhoIsPortForTests(responder.Port());
    Open();
    LookUp("192.0.2.1");
    ASSERT_TRUE(WaitForEnd());
    EXPECT_TRUE(Peer::Results(m_dialog)->GetSelectionEmpty());
    EXPECT_EQ(Frame()->GetNextStep(), CUE_PUT_TO_MAIN);
    Click(Peer::PutToMain(m_dialog));
    EXPECT_EQ(Frame()->GetAbuseAddressField()->GetValue(), "abuse@written.example");
    EXPECT_EQ(Frame()->GetNextStep(), CUE_PUT);

    // What the user selects wins over the chosen contact.
    MessageCtrl* pane = Peer::Results(m_dialog);
    const int iTech = static_cast<int>(std::string(pane->GetBytes()).find("noc@"));
    pane->SetSelection(iTech, iTech + 19);
    Click(Peer::PutToMain(m_dialog));
    EXPECT_EQ(Frame()->GetAbuseAddressField()->GetValue(), "noc@written.example");
}

TEST_F(WhoIsDialogTest, PutToMainTrimsTheSelection)
{
    Open();
    MessageCtrl* pane = Peer::Results(m_dialog);
    pane->ReplaceAllText("abuse-mailbox: <abuse@example.net>.\n---\n");
    pane->SetSelection(15, 35);
    Click(Peer::PutToMain(m_dialog));
    EXPECT_EQ(Frame()->GetAbuseAddressField()->GetValue(), "abuse@example.net");

    pane->SetSelection(36, 39);
    MessageBoxSeen seen;
    wxTEST_DIALOG(Click(Peer::PutToMain(m_dialog)), ExpectMessageBox(wxOK, &seen));
    EXPECT_EQ(seen.message, " You need to highlight some text to copy");
    EXPECT_EQ(seen.caption, "Notice");
    EXPECT_TRUE(seen.style & wxICON_ERROR);
    EXPECT_EQ(Frame()->GetAbuseAddressField()->GetValue(), "abuse@example.net");
}

TEST_F(WhoIsDialogTest, ViewScrollsToTheAbuseAddress)
{
    std::string answer;
    for (int i = 0; i < 200; ++i)
        answer += i == 150 ? "abuse-mailbox: abuse@example.net\n" : "remarks: line " + std::to_string(i) + "\n";
    WhoIsResponder responder({"--answer", AnswerFile(answer)});
    SetWhoIsPortForTests(responder.Port());
    Open();
    LookUp("192.0.2.1");
    ASSERT_TRUE(WaitForEnd());
    MessageCtrl* pane = Peer::Results(m_dialog);
    const int iLine = pane->LineFromPosition(static_cast<int>(pane->GetBytes().find("abuse@example.net")));
    EXPECT_GT(pane->GetFirstVisibleLine(), 100);
    EXPECT_GE(iLine, pane->GetFirstVisibleLine());
    EXPECT_LT(iLine, pane->GetFirstVisibleLine() + pane->LinesOnScreen());
}

TEST_F(WhoIsDialogTest, LongAnswerInOnePieceIsReadInTwoChunks)
{
    std::string answer;
    while (answer.size() < 5000)
        answer += "descr: " + std::string(70, 'a' + answer.size() % 26) + "\n";
    answer.resize(4999);
    answer += "\n";
    WhoIsResponder responder({"--answer", AnswerFile(answer)});
    SetWhoIsPortForTests(responder.Port());
    Open();
    MessageBoxSeen seen;
    wxTEST_DIALOG(LookUp("192.0.2.1"); ASSERT_TRUE(WaitForEnd()), ExpectMessageBox(wxOK, &seen));
    EXPECT_EQ(seen.message, "Whois string is almost too long for buffer!");
    EXPECT_EQ(seen.caption, "Warning");
    EXPECT_TRUE(Results().Contains(answer + "\nClosing connection\n"));
}

TEST_F(WhoIsDialogTest, Latin1AnswerIsShownAsLatin1)
{
    WhoIsResponder responder({"--answer", AnswerFile("descr: M\xfcller Stra\xdf" "e\r\naddress: K\xf8" "benhavn\r\n"),
                              "--chunk", "9"});
    SetWhoIsPortForTests(responder.Port());
    Open();
    LookUp("192.0.2.1");
    ASSERT_TRUE(WaitForEnd());
    EXPECT_TRUE(Results().Contains(wxString::FromUTF8("descr: M\xc3\xbcller Stra\xc3\x9f" "e\r\naddress: K\xc3\xb8" "benhavn\r\n")))
        << Results();
}

TEST_F(WhoIsDialogTest, AnswerBeyondTheLimitIsCutAndTheConnectionClosed)
{
    WhoIsResponder responder({"--answer", Own("whois/ripe.txt").Path(), "--size",
                              std::to_string(5 * 1024 * 1024), "--hold"});
    SetWhoIsPortForTests(responder.Port());
    Open();
    // One warning for the whole answer, not one per read.
    MessageBoxSeen seen;
    wxTEST_DIALOG(LookUp("192.0.2.1");
                  ASSERT_TRUE(WaitForEnd(60000)),
                  ExpectMessageBox(wxOK, &seen));
    EXPECT_TRUE(Results().Contains("\nThe answer is longer than 4 MB: the rest was dropped.\n\nClosing connection\n"));
    EXPECT_LT(Results().length(), 4u * 1024 * 1024 + 1000);
    EXPECT_TRUE(responder.WaitForExit());  // the connection was closed by the dialog
}

TEST_F(WhoIsDialogTest, NewLookupWhileConnectedClosesTheEarlierOne)
{
    WhoIsResponder first({"--answer", AnswerFile("FIRST-ANSWER\n"), "--chunk", "1", "--pause", "0.05"});
    SetWhoIsPortForTests(first.Port());
    Open();
    LookUp("192.0.2.1");
    ASSERT_TRUE(RunUntil([this] { return Results().Contains("F"); }));

    WhoIsResponder second({"--answer", AnswerFile("second answer\n"), "--expect", "192.0.2.2"});
    SetWhoIsPortForTests(second.Port());
    LookUp("192.0.2.2");
    ASSERT_TRUE(WaitForEnd());
    EXPECT_TRUE(first.WaitForExit());
    Pump(10);
    EXPECT_TRUE(Results().Contains("second answer\n"));
    EXPECT_FALSE(Results().Contains("F")) << Results();
    EXPECT_EQ(Results().Freq('+'), 45u);  // started, connected and closed once each
}

class WhoIsIpTest : public WhoIsDialogTest
{
protected:
    void TearDown() override
    {
        m_dialog = nullptr;  // owned by the main window
        WhoIsDialogTest::TearDown();
    }

    // Selects text of the Message field and presses "&WhoIs\nIP".
    MyDialogWhoIs* PressWhoIsIp(const wxString& message, int from, int to)
    {
        MessageCtrl* field = Frame()->GetMessageField();
        field->ReplaceAllText(message);
        field->SetSelection(from, to);
        Click(Frame()->FindWindow(ID_WHOIS_IP));
        return dynamic_cast<MyDialogWhoIs*>(Frame()->GetCurrentWhoIsDialog());
    }

    int LocalServerIndex()
    {
        const wxArrayString hosts = ReadWhoIsServers(*wxConfigBase::Get());
        return hosts.Index("127.0.0.1") + 1;
    }
};

TEST_F(WhoIsIpTest, SelectedAddressIsTrimmedAndLookedUpAtOnce)
{
    WhoIsResponder responder({"--answer", Own("whois/ripe.txt").Path(), "--expect", "192.0.2.1"});
    SetWhoIsPortForTests(responder.Port());
    App().prefs.Set(Pref::LastProxy, LocalServerIndex());
    m_dialog = PressWhoIsIp("Received: from mail ([192.0.2.1], port 25)", 20, 32);
    ASSERT_NE(m_dialog, nullptr);
    EXPECT_TRUE(m_dialog->IsShown());
    EXPECT_FALSE(m_dialog->IsModal());
    EXPECT_EQ(Peer::IpField(m_dialog)->GetValue(), "192.0.2.1");
    EXPECT_EQ(Frame()->GetWhoIsIpAddress(), "192.0.2.1");
    EXPECT_EQ(Frame()->GetNextStep(), CUE_PUT_TO_MAIN);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(responder.Query(), "192.0.2.1\r\n");
}

TEST_F(WhoIsIpTest, SecondPressReplacesTheOpenDialogAndClosesItsQuery)
{
    WhoIsResponder responder({"--never"});
    SetWhoIsPortForTests(responder.Port());
    App().prefs.Set(Pref::LastProxy, LocalServerIndex());

    // Only non-digits are trimmed from the ends; the private address is refused at once.
    MyDialogWhoIs* old = nullptr;
    MessageBoxSeen refusal;
    wxTEST_DIALOG(old = PressWhoIsIp("host 10.1.2.3 text", 0, 18), ExpectMessageBox(wxOK, &refusal));
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(Peer::IpField(old)->GetValue(), "10.1.2.3");
    EXPECT_EQ(refusal.message, "10.1.2.3 is part of the private address range");

    Peer::IpField(old)->SetValue("192.0.2.1");
    Click(Peer::LookItUp(old));
    ASSERT_TRUE(RunUntil([old] { return Peer::Results(old)->GetText().Contains("Connected: "); }));
    old->Move(120, 80);
    const wxPoint oldPosition = old->GetPosition();
    const wxSize size = old->GetSize();

    // A selection without digits opens an empty dialog and looks nothing up.
    m_dialog = PressWhoIsIp("unknown", 0, 7);
    ASSERT_NE(m_dialog, nullptr);
    EXPECT_EQ(m_dialog->GetPosition(), oldPosition);
    EXPECT_EQ(m_dialog->GetSize(), size);
    EXPECT_EQ(m_dialog->GetSelectedServer(), LocalServerIndex());
    EXPECT_EQ(Peer::IpField(m_dialog)->GetValue(), "");
    EXPECT_EQ(Results(), "");
    EXPECT_EQ(Frame()->GetWhoIsIpAddress(), "");
    EXPECT_TRUE(responder.WaitForExit());  // the replaced dialog closed its connection
    Pump(5);
}

TEST_F(WhoIsIpTest, NothingSelected)
{
    MessageBoxSeen seen;
    wxTEST_DIALOG(m_dialog = PressWhoIsIp("192.0.2.1", 0, 0), ExpectMessageBox(wxOK, &seen));
    EXPECT_EQ(seen.message, "You must select a valid IP address to look up");
    EXPECT_EQ(seen.caption, "");
    EXPECT_EQ(m_dialog, nullptr);
}
} // namespace
