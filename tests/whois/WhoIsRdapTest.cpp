// The WhoIs dialog asking RDAP first: an HTTPS server on loopback with a
// certificate made for the run serves the answers the bootstrap files point
// to; a WHOIS responder answers when RDAP cannot.
#include "core/config/Preferences.h"
#include "core/net/HttpFetch.h"
#include "core/whois/WhoIsWire.h"
#include "servers/HttpFileServer.h"
#include "servers/LoopbackPorts.h"
#include "servers/WhoIsResponder.h"
#include "support/AppFixture.h"
#include "support/TestSupport.h"
#include "whois/WhoIsDialogPeer.h"

#include <filesystem>

namespace
{
using namespace norvex_test;
using Peer = WhoIsDialogPeer;

// A lookup passes through three stages here: the bootstrap files in DataDir() map an address to a
// service URL, the service answers from the files Publish() wrote, and a fallback goes to the port
// given to SetWhoIsPortForTests(). Each test therefore picks its outcome by the address it looks
// up.
class WhoIsRdapTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(StartApp());
        m_web = MakeTempDir("rdap-web");
        // Publish() writes below this directory, whose path matches the request path: the service
        // URL plus "ip/" and the address.
        std::filesystem::create_directories(m_web + "/rdap/ip");
        m_https = std::make_unique<HttpFileServer>(m_web, true);
        ASSERT_TRUE(m_https->Running());
        // No system store knows a certificate made for the run, so it is named here as trusted.
        // This needs the server to exist already, and TearDown() takes it back.
        SetTrustedCaFile(wxString::FromUTF8(m_https->CertificateFile()));

        // Every block's WHOIS server is the responder on loopback.
        WriteFile(DataDir() + "/ipv4-address-space.xml",
                  "<registry><record><prefix>192/8</prefix><whois>127.0.0.1</whois><status>ALLOCATED</status>"
                  "</record></registry>");
        WriteFile(DataDir() + "/ipv6-unicast-address-assignments.xml",
                  "<registry><record><prefix>2001:db8::/32</prefix><whois>127.0.0.1</whois>"
                  "<status>ALLOCATED</status></record></registry>");
        const std::string service = m_https->BaseUrl() + "/rdap/";
        WriteFile(DataDir() + "/ipv4.json", R"({"services": [[["192.0.2.0/25"], [")" + service + R"("]],
            [["192.0.2.128/25"], ["https://127.0.0.1:)" + std::to_string(m_stalled.Port()) + R"(/"]]]})");
        WriteFile(DataDir() + "/ipv6.json", R"({"services": [[["2001:db8::/32"], [")" + service + R"("]]]})");
        // A technical contact before the abuse desk, which is nested in the holder.
        Publish("2001:db8:4000::1", R"({"objectClassName": "ip network", "startAddress": "2001:db8:4000::",
            "endAddress": "2001:db8:4fff:ffff:ffff:ffff:ffff:ffff", "name": "EXAMPLE-V6", "entities": [
            {"roles": ["technical"], "vcardArray": ["vcard", [["email", {}, "text", "noc@example.net"]]]},
            {"roles": ["registrant"], "entities": [{"roles": ["abuse"],
                "vcardArray": ["vcard", [["email", {}, "text", "abuse@example.net"]]]}]}]})");
        Publish("2001:db8:4000::2", ReadFile(Own("rdap/ipv6-nested-abuse.json").Path()));
        // Cut off inside the entities array, so the server answers with success but the body
        // cannot be parsed.
        Publish("192.0.2.1", "{\"objectClassName\": \"ip network\", \"entities\": [");
        // An abuse desk without an address, as LACNIC may answer.
        Publish("192.0.2.3", R"({"objectClassName": "ip network", "startAddress": "192.0.2.0",
            "endAddress": "192.0.2.127", "entities": [{"handle": "CSIRT", "roles": ["abuse"]}]})");
        App().prefs.Set(Pref::AutoWhoIsAbuse, true);
        // One second lets the stalled lookup give up well within the 15 s of WaitForLookup(). The
        // value is also part of the reason text that WhoIsAnswersWhenRdapCannot expects.
        App().prefs.Set(Pref::ConnectTimeout, 1);
    }

    // The dialog goes first, while the frame and the preferences it was given by reference still
    // exist; deleting null is harmless when a test ended before its first LookUp(). The CA file
    // and the port are set through free functions, outside the fixture's own state, so they are
    // put back by hand, the port to 43, the standard one for WHOIS.
    void TearDown() override
    {
        delete m_dialog;
        SetTrustedCaFile(wxString());
        SetWhoIsPortForTests(43);
        AppFixture::TearDown();
    }

    // The address becomes the file name, so it must be spelled as the dialog requests it: lower
    // case and compressed, whatever the user typed.
    void Publish(const std::string& address, const std::string& answer)
    {
        WriteFile(m_web + "/rdap/ip/" + address, answer);
    }

    // Creates the dialog on the first call and reuses it afterwards, so a second lookup in a test
    // meets the state the first one left. It returns after the click; a lookup that asks a server
    // is finished once WaitForLookup() says so.
    void LookUp(const wxString& address)
    {
        if (!m_dialog)
        {
            m_dialog = new MyDialogWhoIs(Frame(), *Frame(), App().prefs, wxString());
            m_dialog->Show();
            Pump();
            Peer::Servers(m_dialog)->SetStringSelection("Default - IANA");
        }
        Peer::IpField(m_dialog)->SetValue(address);
        Click(Peer::LookItUp(m_dialog));
    }

    // Needs a dialog, so LookUp() has to come first; the same holds for Results() and Selected().
    bool WaitForLookup(int iTimeoutMs = 15000) const
    {
        return RunUntil([this] { return m_dialog->IsConnectionClosed(); }, iTimeoutMs);
    }

    wxString Results() const { return Peer::Results(m_dialog)->GetText(); }
    wxString Selected() const { return Peer::Results(m_dialog)->GetSelectedText(); }

    std::string m_web;
    // Constructed with the fixture, so its port is known when SetUp() writes it into ipv4.json.
    StalledListener m_stalled;
    std::unique_ptr<HttpFileServer> m_https;
    MyDialogWhoIs* m_dialog = nullptr;
};

TEST_F(WhoIsRdapTest, RdapAnswerIsShownHighlightedAndItsAbuseAddressPicked)
{
    // Typed in upper case on purpose: the URL shown and the request logged must both carry the
    // lower-case form.
    LookUp("2001:DB8:4000::1");
    ASSERT_TRUE(WaitForLookup());
    const wxString text = Results();
    EXPECT_TRUE(text.StartsWith("RDAP lookup: " + m_https->BaseUrl() + "/rdap/ip/2001:db8:4000::1\n")) << text;
    EXPECT_TRUE(text.Contains("% Abuse contact for '2001:db8:4000:: - 2001:db8:4fff:ffff:ffff:ffff:ffff:ffff' is "
                              "'abuse@example.net'"))
        << text;
    EXPECT_EQ(Selected(), "abuse@example.net");
    MessageCtrl* pane = Peer::Results(m_dialog);
    // The offset is taken from the pane's bytes, since an index into the wxString would differ
    // after any non-ASCII character. The first match is the address within the URL of the opening
    // line.
    const int iAt = static_cast<int>(std::string(pane->GetBytes()).find("2001:db8:4000::"));
    EXPECT_EQ(pane->GetForegroundAt(iAt), wxColour(App().prefs.Get(Pref::IpAddressColour)));
    EXPECT_EQ(Frame()->GetNextStep(), CUE_PUT_TO_MAIN);
    EXPECT_NE(m_https->RequestLog().find("/rdap/ip/2001:db8:4000::1"), std::string::npos);
}

// The abuse desk's preferred address of three is picked, and the answer is
// kept for the network's start and end addresses.
TEST_F(WhoIsRdapTest, RdapAnswerIsKeptForItsRangeWithItsPreferredAbuseAddress)
{
    LookUp("2001:db8:4000::2");
    ASSERT_TRUE(WaitForLookup());
    EXPECT_TRUE(Results().Contains("abuse-mailbox:  reports@example.net")) << Results();
    EXPECT_EQ(Selected(), "abuse@example.net");

    // 4abc lies between 4000 and 4fff, so the kept answer covers this address although it was
    // never asked for. No wait is needed: the text is there when the click returns, and the
    // request log proves that the server was not contacted.
    LookUp("2001:db8:4abc::9");
    EXPECT_TRUE(Results().StartsWith("From cache (less than a minute old): the answer for 2001:db8:4000:: - "
                                     "2001:db8:4fff:ffff:ffff:ffff:ffff:ffff."))
        << Results().Left(200);
    EXPECT_EQ(Selected(), "abuse@example.net");
    EXPECT_EQ(m_https->RequestLog().find("4abc"), std::string::npos);
}

// Each way RDAP can fail leaves a line saying why, then WHOIS answers below it.
TEST_F(WhoIsRdapTest, WhoIsAnswersWhenRdapCannot)
{
    struct Case
    {
        const char* address;
        const char* reason;
    } cases[] = {
        {"192.0.2.1", "RDAP cannot answer: it is not valid JSON"},
        {"192.0.2.2", "RDAP cannot answer: the server has no record of this address (HTTP status 404)"},
        {"192.0.2.200", "RDAP cannot answer: no answer in time (1 s to connect, 30 s for the whole answer)"},
        {"2001:db8::1", "RDAP cannot answer: the server has no record of this address (HTTP status 404)"},
    };
    for (const Case& c : cases)
    {
        // Each case asks the servers: the answer kept for the network from the case before is dropped.
        Frame()->KeptAnswers().Clear();
        // A fresh responder for each case, so that Query() cannot return what an earlier case
        // sent.
        WhoIsResponder responder({"--answer", Own("whois/ripe.txt").Path()});
        SetWhoIsPortForTests(responder.Port());
        LookUp(c.address);
        ASSERT_TRUE(WaitForLookup()) << c.address;
        const wxString text = Results();
        const int iReason = text.Find(c.reason);
        // Fatal on purpose, because the checks below use iReason as a position to search from.
        ASSERT_NE(iReason, wxNOT_FOUND) << text;
        // Both searches start at the reason and must stop at the same newline, which means that
        // the reason ends its line and the WHOIS notice is the very next one.
        EXPECT_EQ(text.find("\nAsking WHOIS instead.\n", iReason), text.find('\n', iReason)) << text;
        EXPECT_TRUE(text.Contains("WhoIs Session Closed")) << text;
        EXPECT_LT(iReason, text.Find("Contacting Whois proxy: 127.0.0.1"));
        // The published RDAP answers name addresses at example.net, so this one at isp.example.net
        // shows that the pick came from WHOIS.
        EXPECT_EQ(Selected(), "abuse@isp.example.net") << c.address;
        EXPECT_EQ(responder.Query(), std::string(c.address) + "\r\n");
    }
}

TEST_F(WhoIsRdapTest, AnRdapAnswerWithoutAnAbuseAddressIsCompletedByWhoIs)
{
    WhoIsResponder responder({"--answer", Own("whois/ripe.txt").Path()});
    SetWhoIsPortForTests(responder.Port());
    LookUp("192.0.2.3");
    ASSERT_TRUE(WaitForLookup());
    const wxString text = Results();
    // The three positions must rise: the RDAP note, the announcement of WHOIS, the end of the
    // session. A missing announcement gives wxNOT_FOUND, which is -1 and fails the comparison with
    // iRdap, so it needs no check of its own.
    const int iRdap = text.Find("% The abuse contact has no e-mail address in this answer\n");
    const int iWhoIs = text.Find("\nRDAP names no abuse address: asking WHOIS as well.\n");
    EXPECT_NE(iRdap, wxNOT_FOUND) << text;
    EXPECT_GT(iWhoIs, iRdap) << text;
    EXPECT_GT(text.Find("WhoIs Session Closed"), iWhoIs) << text;
    EXPECT_EQ(responder.Query(), "192.0.2.3\r\n");
    EXPECT_EQ(Selected(), "abuse@isp.example.net");
}

TEST_F(WhoIsRdapTest, WhoIsOnlyLeavesRdapAlone)
{
    WhoIsResponder responder({"--answer", Own("whois/ripe.txt").Path()});
    SetWhoIsPortForTests(responder.Port());
    // This address has a complete RDAP answer published, so the absence of RDAP below is due to
    // the preference and not to a failed request. The empty request log shows that HTTPS was not
    // even tried.
    App().prefs.Set(Pref::Lookup, LookupProtocol::WhoIsOnly);
    LookUp("2001:db8:4000::1");
    ASSERT_TRUE(WaitForLookup());
    EXPECT_FALSE(Results().Contains("RDAP")) << Results();
    EXPECT_EQ(responder.Query(), "2001:db8:4000::1\r\n");
    EXPECT_EQ(m_https->RequestLog(), "");
}

TEST_F(WhoIsRdapTest, StopEndsAnRdapWaitAndNoWhoIsFollows)
{
    WhoIsResponder responder({"--answer", Own("whois/ripe.txt").Path()});
    SetWhoIsPortForTests(responder.Port());
    // Replaces the one second of SetUp(), so that the wait cannot time out by itself before Stop
    // is clicked.
    App().prefs.Set(Pref::ConnectTimeout, 60);
    LookUp("192.0.2.200");
    // Waits until the lookup has announced itself, so that the click interrupts a running request.
    ASSERT_TRUE(RunUntil([this] { return Results().Contains("RDAP lookup: "); }));
    EXPECT_FALSE(m_dialog->IsConnectionClosed());
    Click(Peer::StopLookup(m_dialog));
    EXPECT_TRUE(m_dialog->IsConnectionClosed());
    EXPECT_TRUE(Results().EndsWith("Interrupted by user!\nConnection closed\n"));
    // Gives late events a chance to run: a fallback started after the stop would add text here or
    // reach the responder.
    Pump(20);
    EXPECT_TRUE(Results().EndsWith("Interrupted by user!\nConnection closed\n"));
    EXPECT_EQ(responder.Query(), "");
}
} // namespace
