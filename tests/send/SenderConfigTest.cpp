// Creating, editing and deleting sender configurations from the main window.
#include "core/config/Preferences.h"
#include "frame/FrameButtons.h"
#include "send/ListDialogDriver.h"
#include "servers/KeyringMode.h"
#include "support/AppFixture.h"
#include "support/TestSupport.h"

#include <wx/choice.h>
#include <wx/config.h>
#include <wx/button.h>
#include <wx/progdlg.h>
#include <wx/stattext.h>
#include <wx/time.h>
#include <wx/timer.h>
#include <wx/utils.h>

namespace norvex_test
{
namespace
{
// Shared input for the dialog, keyed by control id. It holds a valid value for each field listed,
// so a test changes one entry and leaves the rest acceptable. HELO, user, password and security
// are left out, so nothing is typed there unless a test adds it.
const std::map<int, wxString> kIsp = {
    {ID_SENDER_NAME, "ISP"},          {ID_SENDER_SMTP, "smtp.example.net"},
    {ID_SENDER_PORT, "2525"},         {ID_SENDER_FROM_ADDRESS, "me@example.net"},
    {ID_SENDER_FROM_NAME, "Me Myself"}, {ID_SENDER_BCC, "copy@example.net"},
    {ID_SENDER_ORGANIZATION, "Home"}, {ID_SENDER_REPORT_NMBR, "R-099"},
};

// Takes the map by value, so kIsp itself is never changed and calls can be nested. An id already
// in the map is overwritten: With(kIsp, ID_SENDER_PORT, "7") differs from kIsp in the port alone.
std::map<int, wxString> With(std::map<int, wxString> values, int id, const wxString& text)
{
    values[id] = text;
    return values;
}

// Gives each test a running application and drives it as a user would, by pressing the main
// window's buttons. Results are then read from two places, the window's choice and label and the
// configuration file, so a test can tell what is shown from what was really written.
class SenderConfigTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test touches a frame
        // that failed to start.
        ASSERT_TRUE(StartApp());
    }

    wxChoice* From() const { return Frame()->GetFromChoice(); }
    // Buttons are found by their tooltip text, so rewording a tooltip in the program means
    // changing the matching string below.
    void Press(const wxString& tip) { Click(ButtonWithTip(Frame(), tip)); }
    void PressNew() { Press("Create a new 'From' entry"); }
    void PressEdit() { Press("Edit the current 'From' entry"); }
    void PressDelete() { Press("Delete the currently selected Sender"); }

    // Adds one configuration through the dialog and requires that it was accepted. ASSERT_TRUE
    // returns from this helper only; the calling test is marked failed but runs on.
    void Create(const std::map<int, wxString>& values)
    {
        DialogSeen seen;
        wxTEST_DIALOG(PressNew(), TypeSender(values, &seen));
        ASSERT_TRUE(seen.bAccepted);
    }

    wxArrayString Senders() const { return StoredGroups(ConfigFile(), "/Sender"); }
    wxString Stored(const wxString& key) const { return StoredValue(ConfigFile(), key); }
    // Pending interface updates are run first, so the label is compared in its refreshed state
    // rather than the one before the last selection change.
    wxString FromLabel() const
    {
        UpdateUI(Frame());
        return dynamic_cast<wxStaticText*>(Frame()->FindWindow(ID_FROM_ADDRESS_LABEL))->GetLabel();
    }
};

TEST_F(SenderConfigTest, NewConfigurationIsStoredSelectedAndRemembered)
{
    DialogSeen seen;
    wxTEST_DIALOG(PressNew(), TypeSender(kIsp, &seen));

    // The values in seen are those the dialog opened with, not the typed ones: the name is
    // expected empty although kIsp types "ISP".
    EXPECT_EQ(seen.title, "Sender Configuration");
    EXPECT_EQ(seen.fields[ID_SENDER_PORT], "587");  // submission with STARTTLS, proposed before typing
    EXPECT_EQ(seen.fields[ID_SENDER_NAME], "");
    EXPECT_EQ(seen.fields[ID_SENDER_HELO], wxGetHostName());
    EXPECT_FALSE(seen.fields[ID_SENDER_HELO].empty());
    EXPECT_FALSE(seen.fields[ID_SENDER_HELO].Contains("."));
    EXPECT_TRUE(seen.bReportNmbrEnabled);

    // Keys in their stored order, no HELO.
    const std::string text = ConfigText();
    // Cuts one group out of the file, from its header up to the next line that starts with '['. If
    // the group is the last one, find gives npos and substr simply runs to the end of the text.
    const auto group = text.find("[Sender/ISP]");
    ASSERT_NE(group, std::string::npos) << text;
    EXPECT_EQ(text.substr(group, text.find("\n[", group + 1) - group),
              "[Sender/ISP]\nLabel=ISP\nSMTP=smtp.example.net\nPort=2525\nSecurity=STARTTLS\nUser=\n"
              "FromAddress=me@example.net\n"
              "FromName=Me Myself\nBCC=copy@example.net\nOrganization=Home\nReportNmbr=R-099\nMyAddresses=\n"
              "ReportFormat=Text\n");

    EXPECT_EQ(From()->GetStringSelection(), "ISP");
    EXPECT_EQ(Stored("/LastSender/Sender"), "0");
    EXPECT_EQ(FromLabel(), "<me@example.net>");
}

// A keyring that never answers: the password is stored beside the window,
// whose events go on, and the progress box's Cancel ends the wait at once.
TEST_F(SenderConfigTest, SilentKeyringWaitIsCancelled)
{
    if (KeyringMode() != "silent")
        GTEST_SKIP() << "runs under tests/servers/with-keyring.sh silent";
    int iTicks = 0;
    // Declared after iTicks, which its handler captures by reference, so the timer is destroyed
    // before the counter.
    wxTimer cancel;
    // Runs every 100 ms and looks for a progress box among the top-level windows. Cancel is
    // pressed from the fourth tick on, about 400 ms after the start, so the ticks also show that
    // timer events still get through.
    cancel.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        ++iTicks;
        for (wxWindow* top : wxTopLevelWindows)
            if (auto* progress = dynamic_cast<wxGenericProgressDialog*>(top); progress && iTicks > 3)
                if (auto* button = dynamic_cast<wxButton*>(progress->FindWindow(wxID_CANCEL)))
                {
                    // The click is delivered straight to the button's handler, so it needs neither
                    // mouse input nor focus.
                    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
                    click.SetEventObject(button);
                    button->GetEventHandler()->ProcessEvent(click);
                }
    });
    cancel.Start(100);
    const wxLongLong llStart = wxGetUTCTimeMillis();
    DialogSeen seen;
    MessageBoxSeen box;
    // Two hooks in the order the windows appear: first the sender dialog, then the message about
    // the password. The added user and password are what bring the keyring into play.
    wxTEST_DIALOG(PressNew(),
                  TypeSender(With(With(kIsp, ID_SENDER_USER, "desk"), ID_SENDER_PASSWORD, "secret"), &seen),
                  ExpectMessageBox(wxOK, &box));
    cancel.Stop();
    EXPECT_TRUE(seen.bAccepted);
    EXPECT_GT(iTicks, 3);
    // Ten seconds is far below the keyring's own limit, so a pass means that Cancel ended the wait
    // and not the timeout.
    EXPECT_LT(wxGetUTCTimeMillis() - llStart, 10000) << "the keyring gets 60 s";
    EXPECT_EQ(box.message, "No keyring took the password (the wait for the keyring was stopped by the user).\n"
                           "It is kept only until the program ends; after that it is asked for when a report is "
                           "sent.");
    // Losing the password to the keyring does not lose the configuration; its group is still
    // stored.
    EXPECT_EQ(Senders(), wxArrayString(1, &kIsp.at(ID_SENDER_NAME)));
}

TEST_F(SenderConfigTest, RefusedEntriesKeepTheDialogOpenAndWriteNothing)
{
    struct Case
    {
        int id;
        wxString text;
        wxString message;
    };
    // Each case spoils a single field of kIsp, so the message can come only from that field. A
    // name of blanks counts as missing, and '/' and '..' are refused because they have a meaning
    // of their own in wxConfig paths.
    const Case cases[] = {
        {ID_SENDER_NAME, "two\nlines", "Multi-Line Sender??"},
        {ID_SENDER_NAME, "", "Missing 'Sender name'!"},
        {ID_SENDER_NAME, "   ", "Missing 'Sender name'!"},
        {ID_SENDER_NAME, "a/b", "A 'Sender name' cannot contain '/' and cannot be '.' or '..'!"},
        {ID_SENDER_NAME, "..", "A 'Sender name' cannot contain '/' and cannot be '.' or '..'!"},
        {ID_SENDER_SMTP, "", "Missing 'Server'!"},
        {ID_SENDER_PORT, "", "Missing 'Port'!"},
        {ID_SENDER_FROM_ADDRESS, "", "Missing 'From' address!"},
        {ID_SENDER_MY_ADDRESSES, "me@example.net\njane at example dot org",
         "\"jane at example dot org\" in 'My addresses' is not an e-mail address.\n"
         "Write one address a line, such as jane.doe@example.org."},
        {ID_SENDER_REPORT_NMBR, "", "Missing report #!"},
        {ID_SENDER_REPORT_NMBR, "R-12a",
         "The 'Report #' MUST have at least one\nnumeric character at the end of the string!"},
    };
    // Taken once for all cases: a refused entry writes nothing, so the file must still equal this
    // text after the last one.
    const std::string before = ConfigText();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message.ToStdString() + " for '" + c.text.ToStdString() + "'");
        DialogSeen seen;
        MessageBoxSeen box;
        wxTEST_DIALOG(PressNew(), TypeSender(With(kIsp, c.id, c.text), &seen), ExpectMessageBox(wxOK, &box));
        EXPECT_FALSE(seen.bAccepted);
        EXPECT_EQ(box.message, c.message);
        EXPECT_EQ(box.caption, "");
        EXPECT_TRUE(box.style & wxICON_EXCLAMATION);
        EXPECT_EQ(ConfigText(), before);
        EXPECT_EQ(From()->GetCount(), 0u);
    }
}

TEST_F(SenderConfigTest, AnyPortTextAndAReportNumberEndingInADigitAreAccepted)
{
    // The port is kept as text with no check for digits, while the report number needs a digit at
    // its end: "7" passes where "R-12a" is refused.
    Create(With(With(kIsp, ID_SENDER_PORT, "not a number"), ID_SENDER_REPORT_NMBR, "7"));
    EXPECT_EQ(Stored("/Sender/ISP/Port"), "not a number");
    EXPECT_EQ(Stored("/Sender/ISP/ReportNmbr"), "7");
}

TEST_F(SenderConfigTest, WithoutReportNumbersTheRowIsOffAndAStoredNumberIsKept)
{
    Create(kIsp);
    App().prefs.Set(Pref::IncludeReportNmbr, false);

    // Edit shows no number and the row is disabled; an empty one is accepted.
    DialogSeen seen;
    wxTEST_DIALOG(PressEdit(), TypeSender({{ID_SENDER_SMTP, "mx.example.org"}}, &seen));
    EXPECT_TRUE(seen.bAccepted);
    EXPECT_FALSE(seen.bReportNmbrEnabled);
    EXPECT_EQ(seen.fields[ID_SENDER_REPORT_NMBR], "");
    EXPECT_EQ(Stored("/Sender/ISP/SMTP"), "mx.example.org");
    EXPECT_EQ(Stored("/Sender/ISP/ReportNmbr"), "R-099");

    // A new configuration over an existing name keeps the keys it does not write.
    Create({{ID_SENDER_NAME, "ISP"}, {ID_SENDER_SMTP, "s"}, {ID_SENDER_FROM_ADDRESS, "f@x"}});
    EXPECT_EQ(Stored("/Sender/ISP/SMTP"), "s");
    // Written keys are replaced even by empty values, so "Me Myself" is gone. The report number
    // stays because its row is off and its key is not written.
    EXPECT_EQ(Stored("/Sender/ISP/FromName"), "");
    EXPECT_EQ(Stored("/Sender/ISP/ReportNmbr"), "R-099");
    EXPECT_EQ(Senders(), wxArrayString(1, "ISP"));
}

TEST_F(SenderConfigTest, EditFillsTheFieldsAndRenameLeavesOneGroup)
{
    Create(kIsp);
    Create(With(kIsp, ID_SENDER_NAME, "Work"));
    // Creating Work left it selected, so ISP has to be chosen again before Edit.
    From()->SetStringSelection("ISP");

    DialogSeen seen;
    wxTEST_DIALOG(PressEdit(), TypeSender({{ID_SENDER_NAME, "Zeta"}}, &seen));
    // Compares what the dialog showed on opening, so the name is still "ISP" here and not the
    // typed "Zeta".
    for (const auto& v : kIsp)
        EXPECT_EQ(seen.fields[v.first], v.second) << "field " << v.first;

    EXPECT_EQ(Senders(), Names({"Work", "Zeta"}));
    EXPECT_EQ(Stored("/Sender/Zeta/Label"), "Zeta");
    EXPECT_EQ(Stored("/Sender/Zeta/SMTP"), "smtp.example.net");
    EXPECT_EQ(From()->GetStrings(), Names({"Work", "Zeta"}));
    EXPECT_EQ(From()->GetStringSelection(), "Zeta");
    // The stored value is a position in the list, not a name: Zeta now stands behind Work, at
    // index 1.
    EXPECT_EQ(Stored("/LastSender/Sender"), "1");

    // A rename that changes only the letter case keeps one group too.
    wxTEST_DIALOG(PressEdit(), TypeSender({{ID_SENDER_NAME, "ZETA"}}));
    EXPECT_EQ(Senders(), Names({"Work", "ZETA"}));
}

TEST_F(SenderConfigTest, EditWithoutSelectionCreatesANewConfiguration)
{
    // With nothing to edit, the dialog opens with the proposals for a new entry, as port 587
    // shows.
    DialogSeen seen;
    wxTEST_DIALOG(PressEdit(), TypeSender(kIsp, &seen));
    EXPECT_EQ(seen.fields[ID_SENDER_PORT], "587");
    EXPECT_EQ(Senders(), wxArrayString(1, "ISP"));
}

// A configuration from before the Security choice opens as None with its
// port; each choice proposes its port unless the user typed another one.
TEST_F(SenderConfigTest, SecurityChoiceProposesItsPortAndOldConfigurationsStayPlain)
{
    // Written directly to the configuration, without a Security key, since the dialog would add
    // one. Each string is split at its first '=', so "Port=2525" becomes the key Port with the
    // value 2525.
    wxConfigBase* config = wxConfigBase::Get();
    for (const char* key : {"Label=Old", "SMTP=mx.example.org", "Port=2525", "FromAddress=me@example.net", "ReportNmbr=R-1"})
        config->Write(wxString("/Sender/Old/") + wxString(key).BeforeFirst('='), wxString(key).AfterFirst('='));
    config->Flush();
    // The running window does not know about the group just written, so its name is added to the
    // choice by hand and selected for Edit.
    From()->SetSelection(From()->Append("Old"));

    int iShown = -1;
    std::vector<wxString> ports;
    wxTEST_DIALOG(PressEdit(), FillSenderDialog([&](MyDialogSenderOptions* dlg) {
        auto* security = dynamic_cast<wxChoice*>(dlg->FindWindow(ID_SENDER_SECURITY));
        wxTextCtrl* port = DialogField(dlg, ID_SENDER_PORT);
        iShown = security->GetSelection();
        ports.push_back(port->GetValue());
        // SetSelection sends no event, so the choice event is built and processed here; otherwise
        // the dialog would not react. The port is recorded after each choice.
        const auto choose = [&](int i) {
            security->SetSelection(i);
            wxCommandEvent chosen(wxEVT_CHOICE, ID_SENDER_SECURITY);
            chosen.SetEventObject(security);
            chosen.SetInt(i);
            security->ProcessWindowEvent(chosen);
            ports.push_back(port->GetValue());
        };
        choose(2);
        port->ChangeValue("25");
        for (int i : {2, 1, 0, 2})
            choose(i);
    }));
    EXPECT_EQ(iShown, 0);
    // 2525 on opening and again after TLS, because it was typed by the user. 25 is one of the
    // proposed ports, so it gives way: TLS 465, STARTTLS 587, None 25, TLS 465.
    EXPECT_EQ(ports, (std::vector<wxString>{"2525", "2525", "465", "587", "25", "465"}));
    EXPECT_EQ(Stored("/Sender/Old/Security"), "TLS");
    EXPECT_EQ(Stored("/Sender/Old/Port"), "465");
}

TEST_F(SenderConfigTest, ANameDifferingOnlyInCaseOverwritesTheExistingOne)
{
    Create(With(kIsp, ID_SENDER_NAME, "isp"));
    Create(With(With(kIsp, ID_SENDER_NAME, "ISP"), ID_SENDER_SMTP, "other.example.net"));
    EXPECT_EQ(Senders().size(), 1u);
    // The second set of values is found under the first spelling, so the existing group was
    // overwritten and no other was added.
    EXPECT_EQ(Stored("/Sender/isp/SMTP"), "other.example.net");
    EXPECT_EQ(From()->GetCount(), 1u);
    EXPECT_EQ(From()->GetSelection(), 0);
}

TEST_F(SenderConfigTest, CancelChangesNothing)
{
    Create(kIsp);
    const std::string before = ConfigText();
    wxTEST_DIALOG(PressEdit(), CancelDialog<MyDialogSenderOptions>());
    EXPECT_EQ(ConfigText(), before);
}

TEST_F(SenderConfigTest, DeleteAsksAndSelectsTheEntryBefore)
{
    struct Case
    {
        int iDelete;
        wxArrayString left;
        // The entry before the deleted one, iDelete - 1. For the first entry that is -1, which is
        // wxNOT_FOUND.
        int iSelected;
        wxString wsStoredLast;  // in the file right after the deletion
        long lLast;             // in the preference table
    };
    const Case cases[] = {
        {0, Names({"beta", "gamma"}), wxNOT_FOUND, "1", 1},  // first: the table is saved, nothing selected
        {1, Names({"alpha", "gamma"}), 0, "2", 1},           // middle: the table is not saved
        {2, Names({"alpha", "beta"}), 1, "2", 1},            // last
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.iDelete);
        // Every case starts from an empty configuration home. The application is stopped before
        // the switch and started after it, so nothing from the previous case is carried over.
        StopApp();
        UseFreshConfigHome();
        ASSERT_TRUE(StartApp());
        for (const char* name : {"alpha", "beta", "gamma"})
            Create(With(kIsp, ID_SENDER_NAME, name));
        // Selecting from code sends no event, so the remembered sender is still gamma, index 2,
        // when Delete is pressed. That is why the file can still say "2" afterwards.
        From()->SetSelection(c.iDelete);
        // Read before the deletion, when the index still belongs to this name.
        const wxString wsName = From()->GetString(c.iDelete);

        MessageBoxSeen box;
        wxTEST_DIALOG(PressDelete(), ExpectMessageBox(wxYES, &box));
        EXPECT_EQ(box.message, "Delete sender " + wsName + " ?");
        EXPECT_EQ(box.caption, "Confirm");
        // The mask limits the comparison to these flags; other style bits may be set without
        // failing the test.
        EXPECT_EQ(box.style & (wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_INFORMATION),
                  wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_INFORMATION);

        EXPECT_EQ(Senders(), c.left);
        EXPECT_EQ(From()->GetStrings(), c.left);
        EXPECT_EQ(From()->GetSelection(), c.iSelected);
        EXPECT_EQ(Stored("/LastSender/Sender"), c.wsStoredLast);
        EXPECT_EQ(App().prefs.Get(Pref::LastSender), c.lLast);
    }
}

TEST_F(SenderConfigTest, DeletingTheOnlyConfigurationEmptiesTheChoice)
{
    Create(kIsp);
    wxTEST_DIALOG(PressDelete(), ExpectMessageBox(wxYES));
    EXPECT_TRUE(Senders().empty());
    EXPECT_EQ(From()->GetCount(), 0u);
    // -1 stands for no selection, so no index into the empty list is remembered.
    EXPECT_EQ(Stored("/LastSender/Sender"), "-1");
    EXPECT_EQ(FromLabel(), "");

    // Nothing selected, nothing stored: Delete does nothing and asks nothing.
    PressDelete();
}

TEST_F(SenderConfigTest, OnlyYesDeletes)
{
    Create(kIsp);
    // Both answers are tried on the same sender, which works only because neither of them removes
    // it.
    for (int answer : {wxNO, wxCANCEL})
    {
        wxTEST_DIALOG(PressDelete(), ExpectMessageBox(answer));
        EXPECT_EQ(Senders(), wxArrayString(1, "ISP"));
        EXPECT_EQ(From()->GetStringSelection(), "ISP");
    }
}

TEST_F(SenderConfigTest, NonAsciiAndLongValuesSurviveTheNextStart)
{
    // Besides letters outside ASCII, the name holds '[', ']' and '=', which have a meaning in the
    // configuration file's own syntax and must come back unchanged as part of a group name.
    const wxString wsName = wxString::FromUTF8("Prüfstelle Ωmega [1] = x");
    const wxString wsLong(10000, 'o');
    Create(With(With(kIsp, ID_SENDER_NAME, wsName), ID_SENDER_ORGANIZATION, wsLong));
    Create(With(kIsp, ID_SENDER_NAME, "Alpha"));
    From()->SetStringSelection(wsName);
    StopApp();

    ASSERT_TRUE(StartApp());
    // Alpha was created second but is listed first after the restart, so the selection has to be
    // right for the name and not just for an old position.
    EXPECT_EQ(From()->GetStrings(), Names({"Alpha", wsName}));
    EXPECT_EQ(From()->GetStringSelection(), wsName);
    EXPECT_EQ(FromLabel(), "<me@example.net>");
    DialogSeen seen;
    // The empty map types nothing, so the dialog is accepted as it opened. The count below shows
    // that saving under the unchanged name adds no third group.
    wxTEST_DIALOG(PressEdit(), TypeSender({}, &seen));
    EXPECT_EQ(seen.fields[ID_SENDER_NAME], wsName);
    EXPECT_EQ(seen.fields[ID_SENDER_ORGANIZATION], wsLong);
    EXPECT_EQ(Senders().size(), 2u);
}

} // namespace
} // namespace norvex_test
