/*
 * Drives the server list of the WhoIs dialog through its buttons and checks the outcome in the
 * choice control and in the settings. The fixture opens one dialog on the running app; New and
 * Edit raise a modal editor, which FillServerEditor answers in place of a user, reporting back
 * through an EditorSeen. The choice is filled from the groups under /Proxy, so tests that write
 * there directly call TransferDataToWindow() before they select from it. The closing tests cover
 * what the dialog stores when it ends and how it builds its font.
 */
#include "core/config/Preferences.h"
#include "core/whois/WhoIsServerList.h"
#include "support/AppFixture.h"
#include "support/TestSupport.h"
#include "whois/NorvexProxyEdit.h"
#include "whois/WhoIsDialogPeer.h"

#include <wx/config.h>
#include <wx/fileconf.h>

namespace
{
using namespace norvex_test;
using Peer = WhoIsDialogPeer;

// Appends the fields depth first, children in the order the parent holds them. FillServerEditor
// relies on that order to tell the name field from the host field.
void CollectTextFields(wxWindow* window, std::vector<wxTextCtrl*>& fields)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (auto* field = dynamic_cast<wxTextCtrl*>(child))
            fields.push_back(field);
        CollectTextFields(child, fields);
    }
}

// What the editor showed and whether it accepted the entries.
struct EditorSeen
{
    wxString name;
    wxString url;
    bool accepted = false;
};

// Plays the user in the server editor: reads what it shows, types the
// entries and presses OK; an editor that refuses them is then cancelled.
class FillServerEditor : public wxExpectModalBase<MyDialogProxyEdit, FillServerEditor>
{
public:
    // The caller keeps ownership of seen, which must outlive the click that opens the editor.
    // Results go through this pointer because OnInvoked() is const.
    FillServerEditor(const wxString& name, const wxString& url, EditorSeen* seen)
        : m_name(name), m_url(url), m_seen(seen)
    {
    }

protected:
    int OnInvoked(MyDialogProxyEdit* dlg) const override
    {
        // The testing hook answers in place of ShowModal(), so the initialisation that normally
        // fills the controls does not run and is done by hand.
        dlg->TransferDataToWindow();
        std::vector<wxTextCtrl*> fields;
        CollectTextFields(dlg, fields);
        // The first field is the name and the second the host. at() throws if the editor has fewer
        // fields, so the plain indexing below is within range.
        m_seen->name = fields.at(0)->GetValue();
        m_seen->url = fields.at(1)->GetValue();
        fields[0]->SetValue(m_name);
        fields[1]->SetValue(m_url);
        // Does what pressing OK would do: validates and takes over the entries. Its result decides
        // which button the caller believes was pressed.
        m_seen->accepted = dlg->TransferDataFromWindow();
        return m_seen->accepted ? wxID_OK : wxID_CANCEL;
    }

private:
    wxString m_name;
    wxString m_url;
    EditorSeen* m_seen;
};

class WhoIsServerListTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(StartApp());
        m_dialog = new MyDialogWhoIs(Frame(), *Frame(), App().prefs, wxString());
        m_dialog->Show();
        Pump();
    }

    // The pointer is null after the test that lets the main window delete the dialog, and deleting
    // null does nothing.
    void TearDown() override
    {
        delete m_dialog;
        AppFixture::TearDown();
    }

    wxChoice* Servers() const { return Peer::Servers(m_dialog); }

    MyDialogWhoIs* m_dialog = nullptr;
};

TEST_F(WhoIsServerListTest, ChoiceListsTheRegistryThenTheHostsInGroupOrder)
{
    const wxArrayString items = Servers()->GetStrings();
    // The registry entry plus seven hosts, so valid indices run from 0 to 7. That makes the 8
    // stored further down the first index past the end, which leaves nothing selected.
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(items[0], "Default - IANA");
    EXPECT_EQ(items[1], "whois.afrinic.net");
    EXPECT_EQ(items[7], "whois.ripe.net");
    EXPECT_EQ(Servers()->GetSelection(), 0);

    // The remembered index selects whatever is there now, or nothing.
    App().prefs.Set(Pref::LastProxy, 3);
    m_dialog->TransferDataToWindow();
    EXPECT_EQ(Servers()->GetStringSelection(), "whois.arin.net");
    App().prefs.Set(Pref::LastProxy, 8);
    m_dialog->TransferDataToWindow();
    EXPECT_EQ(Servers()->GetSelection(), wxNOT_FOUND);
}

TEST_F(WhoIsServerListTest, NewEntriesAreWrittenToTheSettingsFile)
{
    EditorSeen seen;
    // The blanks around both entries must be gone in the settings text and in the choice. The list
    // grows from 8 to 9.
    wxTEST_DIALOG(Click(Peer::NewServer(m_dialog)), FillServerEditor("  mine ", " whois.example.net  ", &seen));
    EXPECT_EQ(seen.name, "");
    EXPECT_EQ(seen.url, "");
    EXPECT_TRUE(seen.accepted);
    EXPECT_NE(ConfigText().find("[Proxy/mine]\nProxy=whois.example.net\n"), std::string::npos) << ConfigText();
    EXPECT_EQ(Servers()->GetStringSelection(), "whois.example.net");
    EXPECT_EQ(Servers()->GetCount(), 9u);
    EXPECT_EQ(Frame()->GetNextStep(), CUE_LOOK_IT_UP);

    // An empty host is saved but not offered; an empty name puts the key in the list group itself.
    wxTEST_DIALOG(Click(Peer::NewServer(m_dialog)), FillServerEditor("blank", "   ", &seen));
    EXPECT_NE(ConfigText().find("[Proxy/blank]\nProxy=\n"), std::string::npos) << ConfigText();
    EXPECT_EQ(Servers()->GetCount(), 9u);
    wxTEST_DIALOG(Click(Peer::NewServer(m_dialog)), FillServerEditor("", "nameless.example", &seen));
    EXPECT_NE(ConfigText().find("[Proxy]\nProxy=nameless.example\n"), std::string::npos) << ConfigText();

    // Rebuilds the choice from the settings, which changes what is offered: the blank host now
    // appears as an empty item, while the nameless one stays out because its key is not in a group
    // of its own below /Proxy.
    m_dialog->TransferDataToWindow();
    const wxArrayString items = Servers()->GetStrings();
    EXPECT_NE(items.Index("whois.example.net"), wxNOT_FOUND);
    EXPECT_NE(items.Index(""), wxNOT_FOUND);  // the "blank" group
    EXPECT_EQ(items.Index("nameless.example"), wxNOT_FOUND);
}

TEST_F(WhoIsServerListTest, EditShowsTheLastNameOfTheHostAndRenamingAddsAnEntry)
{
    // Written in reverse order, so that b-second in the editor shows that the last name in group
    // order counts and not the one written last.
    wxConfigBase::Get()->Write("/Proxy/b-second/Proxy", "dup.example");
    wxConfigBase::Get()->Write("/Proxy/a-first/Proxy", "dup.example");
    m_dialog->TransferDataToWindow();
    Servers()->SetStringSelection("dup.example");

    EditorSeen seen;
    wxTEST_DIALOG(Click(Peer::EditServer(m_dialog)), FillServerEditor("c-third", "dup.example", &seen));
    EXPECT_EQ(seen.name, "b-second");
    EXPECT_EQ(seen.url, "dup.example");
    const wxArrayString hosts = ReadWhoIsServers(*wxConfigBase::Get());
    // Three groups now hold the host: a-first, b-second and c-third. Saving under another name
    // leaves the old entry in place.
    EXPECT_EQ(std::count(hosts.begin(), hosts.end(), "dup.example"), 3);
    EXPECT_EQ(Servers()->GetStringSelection(), "dup.example");

    // Editing the registry entry shows its text and no name.
    Servers()->SetSelection(0);
    wxTEST_DIALOG(Click(Peer::EditServer(m_dialog)), FillServerEditor("", "", &seen));
    EXPECT_EQ(seen.name, "");
    EXPECT_EQ(seen.url, "Default - IANA");
}

TEST_F(WhoIsServerListTest, MultiLineHostIsRefusedAndTheEditorStaysOpen)
{
    EditorSeen seen;
    MessageBoxSeen box;
    // Compared with the text afterwards, to show that a refused entry changes nothing in the
    // settings.
    const std::string before = ConfigText();
    // Expectations are used up in the order the dialogs appear: first the editor, then the message
    // box with the refusal.
    wxTEST_DIALOG(Click(Peer::NewServer(m_dialog)), FillServerEditor("two", "a.example\nb.example", &seen),
                  ExpectMessageBox(wxOK, &box));
    EXPECT_FALSE(seen.accepted);
    EXPECT_EQ(box.message, "Multi-Line URL is not allowed");
    EXPECT_EQ(box.caption, "");
    EXPECT_EQ(ConfigText(), before);
}

TEST_F(WhoIsServerListTest, DeleteRemovesTheFirstEntryWithTheHostAndSelectsTheOneAbove)
{
    // The group name decides the position: aardvark sorts before afrinic, so the list starts with
    // the registry, whois.arin.net, whois.afrinic.net, whois.apnic.net. This moves apnic from
    // index 2 to 3 and gives arin two entries.
    wxConfigBase::Get()->Write("/Proxy/aardvark/Proxy", "whois.arin.net");
    m_dialog->TransferDataToWindow();
    ASSERT_EQ(Servers()->GetString(3), "whois.apnic.net");
    Servers()->SetSelection(3);
    Click(Peer::DeleteServer(m_dialog));
    EXPECT_EQ(Servers()->GetSelection(), 2);
    EXPECT_EQ(ConfigText().find("apnic"), std::string::npos);

    // Selects the first of the two equal items, the one that comes from aardvark. The group named
    // arin has to survive the deletion.
    Servers()->SetStringSelection("whois.arin.net");
    Click(Peer::DeleteServer(m_dialog));
    EXPECT_EQ(ConfigText().find("[Proxy/aardvark]"), std::string::npos);  // the first of the two
    EXPECT_NE(ConfigText().find("[Proxy/arin]"), std::string::npos);

    const unsigned count = Servers()->GetCount();
    // The registry entry has no group in the settings, so Delete must leave the list and the
    // selection as they are.
    Servers()->SetSelection(0);
    Click(Peer::DeleteServer(m_dialog));
    EXPECT_EQ(Servers()->GetCount(), count);
    EXPECT_EQ(Servers()->GetString(0), "Default - IANA");
    EXPECT_EQ(Servers()->GetSelection(), 0);
}

TEST_F(WhoIsServerListTest, OkRemembersTheServerAndTheGeometry)
{
    Servers()->SetSelection(5);
    m_dialog->SetSize(60, 70, 500, 640);
    Click(m_dialog->FindWindow(wxID_OK));
    EXPECT_EQ(App().prefs.Get(Pref::LastProxy), 5);
    wxConfigBase* config = wxConfigBase::Get();
    // Compared with the real rectangle and not with 500 by 640, since the window may not get
    // exactly the size it asked for.
    EXPECT_EQ(config->ReadLong("/Whois/w", 0), m_dialog->GetRect().width);
    EXPECT_EQ(config->ReadLong("/Whois/h", 0), m_dialog->GetRect().height);
    EXPECT_NE(ConfigText().find("[Whois]"), std::string::npos);

    // A second dialog on the same settings must open at the stored size.
    MyDialogWhoIs again(Frame(), *Frame(), App().prefs, wxString());
    EXPECT_EQ(again.GetSize(), m_dialog->GetSize());
}

// The main window closed with the dialog open keeps what OK would keep.
TEST_F(WhoIsServerListTest, ClosingTheMainWindowRemembersTheServerAndTheGeometry)
{
    Frame()->SetCurrentWhoIsDialog(m_dialog);
    Servers()->SetSelection(4);
    // Larger than the minimum by 21 and 33, so the size is not clamped and cannot be mistaken for
    // the smallest one.
    m_dialog->SetSize(wxRect(wxPoint(60, 70), m_dialog->GetMinSize() + wxSize(21, 33)));
    // Read now, because the dialog no longer exists after StopApp().
    const wxRect rect = m_dialog->GetRect();
    m_dialog = nullptr; // the main window deletes it
    StopApp();

    // Reads the file from disk through a separate object, so the values must really have been
    // written by the time the app has ended.
    wxFileConfig file(wxEmptyString, wxEmptyString, ConfigFile(), wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    EXPECT_EQ(file.ReadLong("/LastProxy/Last", 0), 4);
    EXPECT_EQ(file.ReadLong("/Whois/w", 0), rect.width);
    EXPECT_EQ(file.ReadLong("/Whois/h", 0), rect.height);
}

// Stored values no font has are read as the Message field reads them; a
// face the system lacks leaves the size and the fixed-width family.
TEST_F(WhoIsServerListTest, ResultsFontIsBuiltFromCheckedValues)
{
    App().prefs.Set(Pref::WhoIsFontName, "No Such Face Anywhere");
    App().prefs.Set(Pref::WhoIsFontSize, -4);
    App().prefs.Set(Pref::WhoIsFontWeight, 123456);
    App().prefs.Set(Pref::WhoIsFontStyle, 77);
    // A new dialog is needed, as the fixture's own was built before these values were set. Size -4
    // becomes 8, weight 123456 becomes normal and style 77 becomes upright.
    MyDialogWhoIs dialog(Frame(), *Frame(), App().prefs, wxString());
    MessageCtrl* results = Peer::Results(&dialog);
    EXPECT_EQ(results->StyleGetSize(0), 8);
    EXPECT_EQ(results->StyleGetWeight(0), wxFONTWEIGHT_NORMAL);
    EXPECT_FALSE(results->StyleGetItalic(0));
    EXPECT_EQ(results->StyleGetFont(0).GetFamily(), wxFONTFAMILY_TELETYPE);
}
} // namespace
