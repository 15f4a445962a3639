#include "config/Preferences.h"
#include "support/AppFixture.h"
#include "support/TestSupport.h"
#include "whois/WhoIsDialogPeer.h"
#include "whois/WhoIsResponder.h"
#include "whois/WhoIsServerList.h"

#include <wx/config.h>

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
        m_dialog = new MyDialogWhoIs(Frame());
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

    bool WaitForEnd() const
    {
        return RunUntil([this] { return Results().Contains("WhoIs Session Closed"); });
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

unsigned short ClosedPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

TEST_F(WhoIsDialogTest, QuerySendsTheTrimmedAddressAndShowsTheAnswer)
{
    const std::string answer = SharedFixture("whois/ripe-151.99.187.181.txt");
    WhoIsResponder responder({"--answer", answer, "--expect", "192.0.2.1"});
    SetWhoIsPortForTests(responder.Port());
    Open();
    LookUp("  192.0.2.1 \t");
    ASSERT_TRUE(WaitForEnd());

    EXPECT_EQ(responder.Query(), "192.0.2.1\r\n");
    const wxString text = Results();
    EXPECT_TRUE(text.StartsWith("WhoIs Session started: ")) << text.Left(80);
    EXPECT_TRUE(text.Contains("Contacting Whois proxy: 127.0.0.1 at 127.0.0.1\n"));
    EXPECT_TRUE(text.Contains("127.0.0.1\nConnected: "));
    EXPECT_TRUE(text.Contains(wxString::FromUTF8(ReadFile(answer).c_str())));
    EXPECT_TRUE(text.EndsWith(" +++++++++++++++\n"));
    EXPECT_TRUE(text.Contains("\nClosing connection\nWhoIs Session Closed: "));
    EXPECT_TRUE(m_dialog->IsConnectionClosed());
    EXPECT_EQ(Frame()->GetStatusBar()->GetStatusText(1), "");
    EXPECT_EQ(Frame()->GetNextStep(), CUE_PUT_TO_MAIN);
    EXPECT_EQ(Peer::Servers(m_dialog)->GetSelection(), 0);  // back to the registry
}

TEST_F(WhoIsDialogTest, RegistryPicksTheServer)
{
    WriteFile(DataDir() + "/ipv4-address-space.xml",
              "<registry><record><prefix>192/8</prefix><whois>127.0.0.1</whois><status>LEGACY</status></record>"
              "<record><prefix>193/8</prefix><whois>127.0.0.1</whois><status>RESERVED</status></record></registry>");
    WhoIsResponder responder({"--answer", SharedFixture("whois/arin-207.217.120.54.txt")});
    SetWhoIsPortForTests(responder.Port());
    Open("Default - IANA");
    LookUp("192.0.2.1");
    EXPECT_TRUE(Results().Contains("Contacting Whois proxy: 127.0.0.1 at 127.0.0.1"));
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(responder.Query(), "192.0.2.1\r\n");

    // A block that is not allocated goes on with the choice's own text, which does not resolve.
    MessageBoxSeen seen;
    wxTEST_DIALOG(LookUp("193.0.2.1"), ExpectMessageBox(wxOK, &seen));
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
        {"192.0.2.1", "Default - IANA",
         "The IANA data file 'ipv4-address-space.xml is not available\nPlease choose a different proxy", CUE_LOOK_IT_UP},
        {"192.0.2.1", "nonexistent.invalid", "Can't find WhoIs Server: 'nonexistent.invalid'", CUE_PASTE_MSG},
    };
    for (const Case& c : cases)
    {
        Open(c.server);
        Frame()->SetNextStep(CUE_PASTE_MSG);
        MessageBoxSeen seen;
        wxTEST_DIALOG(LookUp(c.address), ExpectMessageBox(wxOK, &seen));
        EXPECT_EQ(seen.message, c.message);
        EXPECT_EQ(seen.caption, "Error");
        EXPECT_TRUE(seen.style & wxICON_WARNING);
        EXPECT_TRUE(Results().EndsWith(c.message)) << Results();
        EXPECT_EQ(Frame()->GetNextStep(), c.cue) << c.address;
        delete m_dialog;
        m_dialog = nullptr;
    }
    // The waiting line stays where the server name did not resolve.
    EXPECT_EQ(Frame()->GetStatusBar()->GetStatusText(1), "Waiting for Whois server nonexistent.invalid ...");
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
    SetWhoIsPortForTests(ClosedPort());
    Open();
    MessageBoxSeen seen;
    wxTEST_DIALOG(LookUp("192.0.2.1"); ASSERT_TRUE(WaitForEnd()), ExpectMessageBox(wxOK, &seen));
    EXPECT_EQ(seen.caption, "Error");
    EXPECT_TRUE(seen.message.StartsWith("wxSOCKET_")) << seen.message;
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
} // namespace
