#include "frame/WorkspaceFixture.h"

#include "core/config/DataDir.h"
#include "core/config/Preferences.h"

#include <wx/fdrepdlg.h>
#include <wx/fontdlg.h>

using namespace norvex_test;

namespace
{
// Answers the font dialog with a chosen font.
class ExpectFontDialog : public wxExpectModalBase<wxFontDialog, ExpectFontDialog>
{
public:
    ExpectFontDialog(const wxFont& font, int answer) : m_font(font), m_answer(answer) {}

protected:
    int OnInvoked(wxFontDialog* dialog) const override
    {
        dialog->GetFontData().SetChosenFont(m_font);
        return m_answer;
    }

private:
    wxFont m_font;
    int m_answer;
};

class FrameCommands : public WorkspaceFixture
{
protected:
    void SendFind(wxEventType type, const wxString& text, int flags)
    {
        wxFindDialogEvent event(type, wxID_ANY);
        event.SetFindString(text);
        event.SetFlags(flags);
        Frame()->GetEventHandler()->ProcessEvent(event);
    }
    std::pair<int, int> Selection() const { return {Field()->GetSelectionStart(), Field()->GetSelectionEnd()}; }

    // The open find dialogs with this title.
    std::vector<wxFindReplaceDialog*> FindDialogs(const wxString& title) const
    {
        std::vector<wxFindReplaceDialog*> found;
        for (wxWindow* child : Frame()->GetChildren())
            if (auto* dialog = dynamic_cast<wxFindReplaceDialog*>(child))
                if (dialog->GetTitle() == title && !dialog->IsBeingDeleted())
                    found.push_back(dialog);
        return found;
    }
};
} // namespace

TEST_F(FrameCommands, FindMovesForwardAndWrapsAroundOnlyForPlainForwardSearches)
{
    Paste("abc xx abc yy abc");
    using Sel = std::pair<int, int>;
    SendFind(wxEVT_FIND, "abc", wxFR_DOWN);
    EXPECT_EQ(Selection(), Sel(0, 3));
    EXPECT_EQ(Field()->GetCurrentPos(), 3);
    SendFind(wxEVT_FIND_NEXT, "abc", wxFR_DOWN);
    EXPECT_EQ(Selection(), Sel(7, 10));
    SendFind(wxEVT_FIND_NEXT, "abc", wxFR_DOWN);
    EXPECT_EQ(Selection(), Sel(14, 17));
    SendFind(wxEVT_FIND_NEXT, "abc", wxFR_DOWN);
    EXPECT_EQ(Selection(), Sel(0, 3));

    for (int flags : {0, wxFR_DOWN | wxFR_MATCHCASE, wxFR_DOWN | wxFR_WHOLEWORD})
    {
        SendFind(wxEVT_FIND_NEXT, "abc", flags);
        EXPECT_EQ(Selection(), Sel(0, 3)) << flags;
    }
    SendFind(wxEVT_FIND_NEXT, "ABC", wxFR_DOWN); // case-sensitive: not found, nothing moves
    SendFind(wxEVT_FIND_REPLACE_ALL, "abc", wxFR_DOWN);
    EXPECT_EQ(Selection(), Sel(0, 3));
    EXPECT_EQ(FieldBytes(), "abc xx abc yy abc");
}

TEST_F(FrameCommands, FindMenuItemsToggleTheirDialogs)
{
    MenuCommand(Frame(), ID_MENU_FIND);
    EXPECT_EQ(FindDialogs("Find dialog").size(), 1u);
    MenuCommand(Frame(), ID_MENU_FIND);
    Pump();
    EXPECT_TRUE(FindDialogs("Find dialog").empty());

    const int replaceId = MenuId("File", "Find & Replace");
    MenuCommand(Frame(), replaceId);
    ASSERT_EQ(FindDialogs("Find and replace dialog").size(), 1u);
    // The dialog closed by the user is forgotten: the menu item opens a new one.
    wxFindDialogEvent close(wxEVT_FIND_CLOSE, wxID_ANY);
    close.SetEventObject(FindDialogs("Find and replace dialog")[0]);
    Frame()->GetEventHandler()->ProcessEvent(close);
    Pump();
    EXPECT_TRUE(FindDialogs("Find and replace dialog").empty());
    MenuCommand(Frame(), replaceId);
    EXPECT_EQ(FindDialogs("Find and replace dialog").size(), 1u);
}

TEST_F(FrameCommands, MessageFontIsChosenStoredAndApplied)
{
    const wxFont chosen(wxFontInfo(13).FaceName("DejaVu Sans Mono").Bold());
    wxTEST_DIALOG(MenuCommand(Frame(), MenuId("Options", "Set Font - Vardel")), ExpectFontDialog(chosen, wxID_OK));
    EXPECT_EQ(App().prefs.Get(Pref::MessageFontName), "DejaVu Sans Mono");
    EXPECT_EQ(App().prefs.Get(Pref::MessageFontSize), 13);
    EXPECT_EQ(App().prefs.Get(Pref::MessageFontWeight), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(Field()->StyleGetSize(0), 13);
    EXPECT_TRUE(Field()->StyleGetBold(0));

    // No usable font is refused; Cancel changes nothing.
    MessageBoxSeen seen;
    wxTEST_DIALOG(MenuCommand(Frame(), MenuId("Options", "Set Font - Vardel")),
                  ExpectFontDialog(wxNullFont, wxID_OK), ExpectMessageBox(wxOK, &seen));
    wxTEST_DIALOG(MenuCommand(Frame(), MenuId("Options", "Set Font - Vardel")),
                  ExpectFontDialog(wxFont(wxFontInfo(21).FaceName("DejaVu Sans")), wxID_CANCEL));
    EXPECT_EQ(seen.message, "You must select a font");
    EXPECT_EQ(seen.caption, "Notice");
    EXPECT_EQ(App().prefs.Get(Pref::MessageFontSize), 13);
    EXPECT_EQ(Field()->StyleGetSize(0), 13);
}

TEST_F(FrameCommands, WhoIsFontWithoutDialogIsOnlyStored)
{
    const wxFont chosen(wxFontInfo(11).FaceName("DejaVu Sans Mono").Italic());
    wxTEST_DIALOG(MenuCommand(Frame(), MenuId("Options", "Set Font - WhoIs")), ExpectFontDialog(chosen, wxID_OK));
    EXPECT_EQ(App().prefs.Get(Pref::WhoIsFontName), "DejaVu Sans Mono");
    EXPECT_EQ(App().prefs.Get(Pref::WhoIsFontStyle), wxFONTSTYLE_ITALIC);
    EXPECT_NE(App().prefs.Get(Pref::MessageFontSize), 11);
}

TEST_F(FrameCommands, ClearMessageEmptiesTheFieldAndCuesPaste)
{
    Paste("Received: from unknown");
    Click(Button(" Clear "));
    EXPECT_EQ(Field()->GetLength(), 0);
    EXPECT_EQ(Frame()->GetNextStep(), CUE_PASTE_MSG);
}

TEST_F(FrameCommands, TooltipsItemSetsThePreference)
{
    wxCommandEvent event(wxEVT_MENU, MenuId("Options", "Tooltips enabled"));
    event.SetInt(0);
    Frame()->GetEventHandler()->ProcessEvent(event);
    EXPECT_FALSE(App().prefs.Get(Pref::ShowHints));
    event.SetInt(1);
    Frame()->GetEventHandler()->ProcessEvent(event);
    EXPECT_TRUE(App().prefs.Get(Pref::ShowHints));
}

TEST_F(FrameCommands, AboutBoxNamesVersionToolkitAndDataDirectory)
{
    MessageBoxSeen seen;
    wxTEST_DIALOG(MenuCommand(Frame(), wxID_ABOUT), ExpectMessageBox(wxOK, &seen));
    EXPECT_EQ(seen.caption, "About " + App().wsAppName);
    EXPECT_TRUE(seen.message.StartsWith("          " + App().wsAppName + " - a wxWidgets-based Vardel\n"));
    EXPECT_TRUE(seen.message.Contains(wxString::Format("Version %d.%d - Build: %d - on ", g_iVersionMajor,
                                                       g_iVersionMinor, g_iVersionBuild)));
    EXPECT_TRUE(seen.message.Contains(wxString::Format("linked with wxWidgets %d.%d.%d", wxMAJOR_VERSION,
                                                       wxMINOR_VERSION, wxRELEASE_NUMBER)));
    EXPECT_TRUE(seen.message.EndsWith("Config files in:\n" + DataDir()));
    EXPECT_TRUE(seen.style & wxICON_INFORMATION);
}
