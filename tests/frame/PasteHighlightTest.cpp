#include "frame/WorkspaceFixture.h"

#include "core/config/Preferences.h"

#include <wx/ffile.h>

#include <chrono>

using namespace norvex_test;

namespace
{
const wxColour kUnknown("#800080"), kReceived("#008000"), kEmail("#FF4500"), kUrl("#0000FF"), kIp("#00FFFF");

class PasteHighlight : public WorkspaceFixture
{
protected:
    // Expects the colour over the whole occurrence and the base colour just around it.
    void ExpectPainted(const std::string& text, const wxColour& colour, int n = 0)
    {
        const int pos = PosOf(text, n);
        for (int i = 0; i < static_cast<int>(text.size()); ++i)
            EXPECT_EQ(Field()->GetForegroundAt(pos + i), colour) << text << " at " << i;
    }
    wxString StatusField0() const { return Frame()->GetStatusBar()->GetStatusText(0); }
    wxString StatusField1() const { return Frame()->GetStatusBar()->GetStatusText(1); }
};

// A whole message with one relay that called itself "unknown", its sender's
// address and the relay's address.
struct SpamCase
{
    Fixture fixture;
    const char* sender;
    const char* relay;
};
const SpamCase kOwnSpam{Own("spam/short-from-unknown.eml"), "offers@bargain-mail.example.net", "203.0.113.86"};

class PasteMessage : public PasteHighlight, public testing::WithParamInterface<SpamCase>
{
};
} // namespace

TEST_P(PasteMessage, IsShownHighlightedWithCaretAfterUnknown)
{
    NORVEX_READ_FIXTURE(spam, GetParam().fixture);
    Paste(wxString::FromUTF8(spam));

    EXPECT_EQ(FieldBytes(), spam);
    EXPECT_EQ(StatusField0(), "Pasted message ");
    // No relay is selected by default: the relay is to be picked in the field.
    EXPECT_EQ(Frame()->GetNextStep(), CUE_MESSAGE);
    ASSERT_EQ(Frame()->GetUnknownMatches().size(), 1u);
    const int unknown = PosOf("unknown");
    EXPECT_EQ(Frame()->GetUnknownMatches()[0].iStart, unknown);
    EXPECT_EQ(Frame()->GetUnknownMatches()[0].iLine, Field()->LineFromPosition(unknown));
    EXPECT_EQ(Field()->GetCurrentPos(), unknown + 7);
    EXPECT_TRUE(Field()->GetSelectionEmpty());
    EXPECT_FALSE(Field()->CanUndo());

    ExpectPainted("unknown", kUnknown);
    ExpectPainted("Received: from", kReceived, 3);
    ExpectPainted(GetParam().sender, kEmail);
    ExpectPainted(GetParam().relay, kIp);
    EXPECT_EQ(Field()->GetForegroundAt(0), *wxBLACK);
    EXPECT_EQ(Field()->GetBackgroundAt(PosOf(GetParam().relay)), *wxWHITE);
}

INSTANTIATE_TEST_SUITE_P(Messages, PasteMessage,
                         testing::Values(kOwnSpam, SpamCase{Recorded("spam/01-short-from-unknown.eml"),
                                                            "info@cheapsmoking.com", "213.9.245.86"}),
                         CaseName<SpamCase>);

TEST_F(PasteHighlight, PassOrderDecidesOverlapsAndPatternsFollowTheirRules)
{
    Paste("Unknown relay\nhttp://www.spam.biz/a?b=1 and http://10.1.2.3/x\n"
          "http://example.com:8080/p mail: joe@mail.example.org\n");

    EXPECT_TRUE(Frame()->GetUnknownMatches().empty()); // capital U does not count
    EXPECT_EQ(Field()->GetCurrentPos(), 0);
    ExpectPainted("http://www.spam.biz/a?b=1", kUrl);
    // The address inside a URL gets the address colour and the rest is no URL.
    ExpectPainted("10.1.2.3", kIp);
    EXPECT_EQ(Field()->GetForegroundAt(PosOf("http://10")), *wxBLACK);
    // The URL colour ends before the port's colon.
    ExpectPainted("http://example.com", kUrl);
    EXPECT_EQ(Field()->GetForegroundAt(PosOf(":8080")), *wxBLACK);
    ExpectPainted("joe@mail.example.org", kEmail);
}

TEST_F(PasteHighlight, BackgroundColouringLeavesTextBlack)
{
    App().prefs.Set(Pref::ColouringForeground, false);
    Paste("from 192.0.2.44 by\n");
    const int pos = PosOf("192.0.2.44");
    EXPECT_EQ(Field()->GetBackgroundAt(pos), kIp);
    EXPECT_EQ(Field()->GetForegroundAt(pos), *wxBLACK);
    EXPECT_EQ(Field()->GetBackgroundAt(pos - 1), *wxWHITE);
}

// The chain walk picks the first hop from outside the trusted networks, keeps
// that selection over the caret move to "unknown", and says why in the status bar.
TEST_F(PasteHighlight, ReceivedChainWalkSelectsTheRelayAndSaysWhy)
{
    App().prefs.Set(Pref::AutoRecdFrom, true);
    App().prefs.Set(Pref::TrustedRelays, "192.0.2.0/24");
    const char* message = "Received: from mx.example (mx.example [10.0.0.5]) by box for <rcpt@x.org>\n"
                          "Received: from a.example (a.example [192.0.2.1]) by mx.example\n"
                          "Received: from relay.example (unknown [IPv6:2001:db8::66]) by a.example\n"
                          "From: sender@y.com\n\nhello from unknown\n";
    Paste(message);
    EXPECT_EQ(Field()->GetSelectedText(), "2001:db8::66");
    EXPECT_EQ(StatusField1(), "first untrusted relay: line 3; trusted: 192.0.2.0/24, private");
    EXPECT_EQ(Frame()->GetNextStep(), CUE_WHOIS_IP);
    ASSERT_EQ(Frame()->GetUnknownMatches().size(), 2u);

    App().prefs.Set(Pref::TrustedRelays, "192.0.2.0/24 2001:db8::/32");
    Paste(message);
    EXPECT_TRUE(Field()->GetSelectionEmpty());
    EXPECT_EQ(Frame()->GetNextStep(), CUE_MESSAGE);
    EXPECT_EQ(Field()->GetCurrentPos(), PosOf("unknown") + 7);
    EXPECT_EQ(StatusField1(),
              "no untrusted relay: every Received line comes from a trusted network; trusted: 192.0.2.0/24, "
              "2001:db8::/32, private");

    App().prefs.Set(Pref::TrustedRelays, "");
    Paste("Received: from mx.example ([user@192.0.2]) by box\nReceived: from b ([192.0.2.1]) by mx\n\nbody\n");
    EXPECT_TRUE(Field()->GetSelectionEmpty());
    EXPECT_EQ(StatusField1(), "no readable address in the Received line on line 1, nothing selected; trusted: private");

    // An entry a hand-edited settings file slipped in is passed over and named.
    App().prefs.Set(Pref::TrustedRelays, "mx.example");
    Paste("Subject: no chain\n\nReceived: from a ([192.0.2.1]) by b\n");
    EXPECT_EQ(StatusField1(), "no Received line names the host the message came from; nothing selected "
                              "(not networks, passed over: mx.example)");
}

// A real fourteen-hop chain through a mailing list and a forwarder.
TEST_F(PasteHighlight, RealLongChainSelectsTheSendersRelay)
{
    NORVEX_READ_FIXTURE(spam, Recorded("spam/06-fourteen-received-big5.eml"));
    App().prefs.Set(Pref::AutoRecdFrom, true);
    App().prefs.Set(Pref::TrustedRelays, "212.17.35.15 216.136.171.0/24 205.153.154.0/24 216.162.192.17");
    Paste(wxString::From8BitData(spam.data(), spam.size()));
    EXPECT_EQ(Field()->GetSelectedText(), "61.13.203.224");
    EXPECT_TRUE(StatusField1().StartsWith("first untrusted relay: line 44; trusted: 212.17.35.15/32, ")) << StatusField1();
}

TEST_F(PasteHighlight, Ipv6AddressesAreHighlightedLikeIpv4Ones)
{
    Paste("Received: from a.example (::ffff:192.0.2.1) for <rcpt@x.org>\n"
          "Received: from relay.example ([IPv6:2a02:6b8:c0f:170e:0:640:d60c:0]) by mx\n"
          "Date: Mon, 02 Oct 2023 06:14:26 +0300\nFrom: sender@y.com\n\nhello from unknown\n");
    ExpectPainted("::ffff:192.0.2.1", kIp);
    ExpectPainted("2a02:6b8:c0f:170e:0:640:d60c:0", kIp);
    // Neither the literal's tag nor a time is an address.
    EXPECT_EQ(Field()->GetForegroundAt(PosOf("IPv6:") + 3), *wxBLACK);
    EXPECT_EQ(Field()->GetForegroundAt(PosOf("06:14:26")), *wxBLACK);
}

// The view goes to the address the rule selected, not to the first
// "unknown" two thousand lines further on.
TEST_F(PasteHighlight, ViewShowsTheSelectedRelayAddress)
{
    App().prefs.Set(Pref::AutoRecdFrom, true);
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "X-Filler: line " + std::to_string(i) + "\n";
    text += "Received: from relay.example (relay.example [203.0.113.9]) by mx.example.net\n"
            "From: sender@y.com\n\n";
    for (int i = 0; i < 2000; ++i)
        text += "body line " + std::to_string(i) + "\n";
    text += "hello from unknown\n";
    Paste(wxString::FromUTF8(text));
    Pump(5);
    ASSERT_EQ(Field()->GetSelectedText(), "203.0.113.9");
    const int line = Field()->LineFromPosition(Field()->GetSelectionStart());
    EXPECT_LE(Field()->GetFirstVisibleLine(), line);
    EXPECT_LT(line, Field()->GetFirstVisibleLine() + std::max(1, Field()->LinesOnScreen()));
}

TEST_F(PasteHighlight, EmptyClipboardTextAndMissingUnknownAreReported)
{
    Paste("");
    EXPECT_EQ(Field()->GetLength(), 0);
    EXPECT_EQ(StatusField0(), "Pasted message ");
    EXPECT_TRUE(Field()->GetSelectionEmpty());
    EXPECT_TRUE(LogContains("No 'unknown' IP addresses found."));

    ClearCapturedLog();
    App().prefs.Set(Pref::UnknownIpSound, false);
    Paste("nothing here");
    EXPECT_FALSE(LogContains("No 'unknown' IP addresses found."));
}

// Text the clipboard offers in bytes that are not UTF-8 is read as Latin-1,
// never as nothing: a Latin-1 STRING, and a UTF8_STRING with bytes that are
// not UTF-8.
TEST_F(PasteHighlight, TextThatIsNotUtf8IsReadAsLatin1)
{
    struct Case
    {
        const char* target;
        std::string bytes;
        std::string shown;
    };
    const Case cases[] = {
        {"STRING", "From M\xfcller via unknown", "From M\xc3\xbcller via unknown"},
        {"UTF8_STRING", "caf\xe9 at 192.0.2.1 unknown", "caf\xc3\xa9 at 192.0.2.1 unknown"},
        {"UTF8_STRING", "caf\xc3\xa9 unknown", "caf\xc3\xa9 unknown"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.target + (" " + c.bytes));
        Paste("earlier text");
        {
            wxClipboardLocker locker;
            auto* data = new wxCustomDataObject(wxDataFormat(c.target));
            data->SetData(c.bytes.size(), c.bytes.data());
            wxTheClipboard->SetData(data);
        }
        Click(Frame()->FindWindow(ID_PASTE_MSG));
        EXPECT_EQ(FieldBytes(), c.shown);
        ASSERT_EQ(Frame()->GetUnknownMatches().size(), 1u);
    }
}

TEST_F(PasteHighlight, ClipboardWithoutTextShowsError)
{
    Paste("keep me");
    {
        wxClipboardLocker locker;
        wxTheClipboard->Clear();
    }
    MessageBoxSeen seen;
    wxTEST_DIALOG(Click(Frame()->FindWindow(ID_PASTE_MSG)), ExpectMessageBox(wxOK, &seen));
    EXPECT_EQ(seen.message, "No Text data in clipboard");
    EXPECT_EQ(seen.caption, "Error");
    EXPECT_EQ(FieldBytes(), "keep me");
    EXPECT_EQ(StatusField0(), "");
}

TEST_F(PasteHighlight, AwkwardTextIsKeptWhole)
{
    // The clipboard may end the text at a NUL; what it delivers arrives whole.
    const wxString withNul(L"a\0b 1.2.3.4", 11);
    Paste(withNul);
    wxTextDataObject delivered;
    {
        wxClipboardLocker locker;
        wxTheClipboard->GetData(delivered);
    }
    EXPECT_EQ(FieldBytes(), std::string(delivered.GetText().utf8_str()));

    Paste(wxString::FromUTF8("1.2.3.4\r\rc\xc3\xa9 unknown"));
    EXPECT_EQ(Field()->GetLineCount(), 3);
    EXPECT_EQ(Frame()->GetUnknownMatches().at(0).iLine, 2);

    // One megabyte without a line break, with an address at its end.
    const std::string line(1024 * 1024, 'x');
    Paste(wxString::FromUTF8(line + " 10.9.8.7 unknown"));
    EXPECT_EQ(Field()->GetForegroundAt(PosOf("10.9.8.7")), kIp);
    Pump();
}

TEST_F(PasteHighlight, TwentyMegabytesArePastedAndHighlighted)
{
#if defined(__SANITIZE_ADDRESS__)
    // Under AddressSanitizer GTK's clipboard hand-over of 20 MB takes many
    // minutes; the sanitizer run covers the same code with the 1 MB pastes.
    GTEST_SKIP() << "too slow under AddressSanitizer";
#endif
    NORVEX_READ_FIXTURE(spam, kOwnSpam.fixture);
    std::string big;
    while (big.size() < 20u * 1024 * 1024)
        big += spam;
    Paste(wxString::FromUTF8(big));
    EXPECT_EQ(static_cast<size_t>(Field()->GetLength()), big.size());
    EXPECT_EQ(Frame()->GetUnknownMatches().size(), big.size() / spam.size());
    EXPECT_EQ(Field()->GetForegroundAt(static_cast<int>(big.rfind(kOwnSpam.relay))), kIp);
}

TEST_F(PasteHighlight, IdleScrollingShowsTheFirstUnknown)
{
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "line " + std::to_string(i) + "\n";
    text += "Received: from unknown\n";
    for (int i = 0; i < 50; ++i)
        text += "tail\n";
    Paste(wxString::FromUTF8(text));
    Pump(5);
    const int line = Field()->LineFromPosition(Frame()->GetUnknownMatches().at(0).iStart);
    EXPECT_LE(Field()->GetFirstVisibleLine(), line);
    EXPECT_LT(line, Field()->GetFirstVisibleLine() + std::max(1, Field()->LinesOnScreen()));
}

// Once a paste has settled, nothing wakes the program while the user does
// nothing: the focused field keeps its caret still, where a blinking caret
// would repaint the caret's line (a megabyte here) twice a second.
TEST_F(PasteHighlight, NothingRepaintsAFocusedFieldLeftAlone)
{
    Paste(wxString::FromUTF8(std::string(1024 * 1024, 'x') + " 10.9.8.7"));
    wxFocusEvent focus(wxEVT_SET_FOCUS, Field()->GetId());
    focus.SetEventObject(Field());
    Field()->GetEventHandler()->ProcessEvent(focus);

    int paints = 0;
    Field()->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    const auto runFor = [](int iMs) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(iMs);
        while (std::chrono::steady_clock::now() < end)
        {
            Pump(1);
            wxMilliSleep(10);
        }
    };
    runFor(1000); // the window settles
    paints = 0;
    runFor(1500); // three caret periods of the toolkit's default
    EXPECT_EQ(paints, 0);
}
