/*
 * Walks the running program from a pasted spam message to a report ready to send, pressing its
 * buttons and checking the fields and the proposed next step on the way. SetUp starts the program,
 * names the trusted provider and writes a registry file that sends the relay's WhoIs lookup to
 * loopback. WalkToSend then chains the steps, each using what the one before left in the frame.
 */
#include "road/RoadFixture.h"

#include "core/config/Preferences.h"
#include "frame/FrameButtons.h"
#include "frame/MessageCtrl.h"
#include "options/OptionsDialogPeer.h"
#include "send/ListDialogDriver.h"
#include "send/MyDialogPreEdit.h"
#include "support/TestSupport.h"
#include "whois/WhoIsDialogPeer.h"
#include "servers/WhoIsResponder.h"
#include "core/whois/WhoIsWire.h"

#include <wx/clipbrd.h>

#include <cstring>

namespace norvex_test
{
// This lies in 203/8, the record WriteRegistry edits; an address in another block would not be led
// to the loopback responder.
const char* const RoadFixture::kRelay = "203.0.113.52";
const char* const RoadFixture::kProvider = "198.51.100.140";
const char* const RoadFixture::kAbuse = "abuse@nic.example.net";
const char* const RoadFixture::kSubject = "SPAM from your network???";
// A preamble that begins with dots, so the report has a line SMTP must stuff.
const char* const RoadFixture::kPreamble = "...once again spam from your network. Please stop it.";

void RoadFixture::SetUp()
{
    AppFixture::SetUp();
    ASSERT_TRUE(StartApp());
    // The user's provider is the one whose server took the message first.
    wxTEST_DIALOG(MenuCommand(Frame(), Frame()->GetOptionsMenuId()), RunOptionsDialog([](OptionsDialogPeer& p) {
                      Toggle(p.autoRecdFrom, true);
                      p.trustedRelays->SetValue(kProvider);
                      return wxID_OK;
                  }));
    WriteRegistry();
}

void RoadFixture::TurnOnLogs(bool bCsv)
{
    // The options dialog is modal, so the lambda that fills it is handed over together with the
    // command that opens it. Only the log and CSV boxes are touched, yet both log preferences must
    // come out on.
    wxTEST_DIALOG(MenuCommand(Frame(), Frame()->GetOptionsMenuId()), RunOptionsDialog([bCsv](OptionsDialogPeer& p) {
                      Toggle(p.log, true);
                      Toggle(p.csv, bCsv);
                      return wxID_OK;
                  }));
    EXPECT_TRUE(App().prefs.Get(Pref::LogWanted));
    EXPECT_TRUE(App().prefs.Get(Pref::IpLogWanted));
    EXPECT_EQ(App().prefs.Get(Pref::IpLogCsv), bCsv);
}

void RoadFixture::TearDown()
{
    // LookUpAndTakeTheAbuseAddress moves the port to its responder's; 43 is the standard WhoIs
    // port.
    SetWhoIsPortForTests(43);
    AppFixture::TearDown();
}

void RoadFixture::WriteRegistry()
{
    std::string xml = ReadFile(Own("iana/ipv4-address-space.xml").Path());
    // The search for the server name starts at this record, so the same name in earlier records is
    // left alone.
    const size_t record = xml.find("<prefix>203/8</prefix>");
    ASSERT_NE(record, std::string::npos);
    const std::string apnic = "<whois>whois.apnic.net</whois>";
    const size_t whois = xml.find(apnic, record);
    // The name must come before this record's end, or the replacement would land in a later
    // record. A name not found gives npos, which fails this check too.
    ASSERT_LT(whois, xml.find("</record>", record));
    xml.replace(whois, apnic.size(), "<whois>127.0.0.1</whois>");
    WriteFile(DataDir() + "/ipv4-address-space.xml", xml);
}

void RoadFixture::Press(wxWindow* button)
{
    ASSERT_NE(button, nullptr);
    // Brings the enabled state up to date first, because a user could not press a disabled button.
    // A failed ASSERT leaves only Press; the caller goes on.
    UpdateUI(button->GetParent());
    ASSERT_TRUE(button->IsEnabled()) << button->GetLabel();
    Click(button);
    Pump();
}

void RoadFixture::PasteSpam()
{
    {
        // The inner block closes the clipboard before the paste button is pressed. The clipboard
        // takes ownership of the data object, so it is not deleted here.
        wxClipboardLocker locker;
        ASSERT_TRUE(!!locker);
        wxTheClipboard->SetData(
            new wxTextDataObject(wxString::FromUTF8(ReadFile(Own("spam/folded-cc.eml").Path()))));
    }
    Press(Control(ID_PASTE_MSG));
    // Nobody selects the relay: pasting alone must find it and propose the WhoIs lookup.
    EXPECT_EQ(Frame()->GetMessageField()->GetSelectedText(), kRelay);
    EXPECT_EQ(Frame()->GetNextStep(), CUE_WHOIS_IP);
}

void RoadFixture::LookUpAndTakeTheAbuseAddress()
{
    WhoIsResponder responder({"--answer", Own("whois/apnic.txt").Path(), "--expect", kRelay});
    ASSERT_NE(responder.Port(), 0);
    // The port must be set before the button is pressed, since the press starts the lookup.
    SetWhoIsPortForTests(responder.Port());
    Press(Control(ID_WHOIS_IP));

    auto* dialog = dynamic_cast<MyDialogWhoIs*>(Frame()->GetCurrentWhoIsDialog());
    ASSERT_NE(dialog, nullptr);
    MessageCtrl* results = WhoIsDialogPeer::Results(dialog);
    // Waits for the closed connection and the closing line alike, so that the mailbox is searched
    // for in the whole answer.
    ASSERT_TRUE(RunUntil([&] {
        return dialog->IsConnectionClosed() && results->GetText().Contains("WhoIs Session Closed");
    })) << results->GetText();
    EXPECT_EQ(responder.Query(), std::string(kRelay) + "\r\n");
    EXPECT_TRUE(results->GetText().Contains("Contacting Whois proxy: 127.0.0.1 at 127.0.0.1"));
    EXPECT_EQ(Frame()->GetWhoIsIpAddress(), kRelay);

    // The user selects the abuse mailbox of the answer.
    const std::string line = std::string("abuse-mailbox:  ") + kAbuse;
    const size_t at = std::string(results->GetBytes()).find(line);
    ASSERT_NE(at, std::string::npos);
    // The match covers label and address, 16 + 21 = 37 bytes, so the selection runs from at + 16
    // to at + 37 and leaves the label out.
    const int iStart = static_cast<int>(at + line.size() - std::strlen(kAbuse));
    results->SetSelection(iStart, iStart + static_cast<int>(std::strlen(kAbuse)));
    ASSERT_EQ(results->GetSelectedText(), kAbuse);

    // The address takes two steps, from the dialog to the abuse field and from there to the To
    // field, and the proposed next step moves along with it.
    Press(WhoIsDialogPeer::PutToMain(dialog));
    EXPECT_EQ(Frame()->GetAbuseAddressField()->GetValue(), kAbuse);
    EXPECT_EQ(Frame()->GetNextStep(), CUE_PUT);
    Press(Control(ID_PUT));
    EXPECT_EQ(Frame()->GetToField()->GetValue(), kAbuse);
    EXPECT_EQ(Frame()->GetNextStep(), CUE_SEND);
}

void RoadFixture::PickSenderSubjectAndPreamble(unsigned short smtpPort)
{
    DialogSeen seen;
    // The report number given here is the first one used: three reports go out as NVX-199 to
    // NVX-201 and leave NVX-202 stored.
    wxTEST_DIALOG(Press(ButtonWithTip(Frame(), "Create a new 'From' entry")),
                  TypeSender({{ID_SENDER_NAME, "Desk"},
                              {ID_SENDER_SMTP, "127.0.0.1"},
                              {ID_SENDER_PORT, wxString::Format("%u", smtpPort)},
                              // The loopback test server speaks plain SMTP.
                              {ID_SENDER_SECURITY, "None"},
                              {ID_SENDER_FROM_ADDRESS, "desk@reporter.example"},
                              {ID_SENDER_FROM_NAME, "Spam Desk"},
                              {ID_SENDER_ORGANIZATION, "Reporters"},
                              {ID_SENDER_REPORT_NMBR, "NVX-199"}},
                             &seen));
    ASSERT_TRUE(seen.bAccepted);
    EXPECT_EQ(Frame()->GetFromChoice()->GetStringSelection(), "Desk");

    // The subject is not picked here; it must already be the selected one.
    EXPECT_EQ(Frame()->GetSubjectChoice()->GetStringSelection(), kSubject);
    wxTEST_DIALOG(Press(ButtonWithTip(Frame(), "Create a new 'Preamble' entry.")),
                  TypeLine<MyDialogPreEdit>(kPreamble, &seen));
    ASSERT_TRUE(seen.bAccepted);
    EXPECT_EQ(Frame()->GetPreambleChoice()->GetStringSelection(), kPreamble);
}

// The lookup needs the relay that PasteSpam leaves selected, so these two keep their order.
// PartiesFixture calls PickSenderSubjectAndPreamble without the WhoIs step, so that method must
// not count on an abuse address being filled in.
void RoadFixture::WalkToSend(unsigned short smtpPort, bool bCsv)
{
    TurnOnLogs(bCsv);
    PasteSpam();
    LookUpAndTakeTheAbuseAddress();
    PickSenderSubjectAndPreamble(smtpPort);
}

} // namespace norvex_test
