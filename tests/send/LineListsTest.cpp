// The subject and preamble lists: New, Edit and Delete from the main window,
// and the settings file that the next start reads.
#include "frame/FrameButtons.h"
#include "send/ListDialogDriver.h"
#include "send/MyDialogSubjEdit.h"
#include "support/AppFixture.h"
#include "support/TestSupport.h"

#include <wx/choice.h>
#include <wx/filename.h>

namespace norvex_test
{
namespace
{

struct ListKind
{
    const char* name;      // "Subject" or "Preamble": group, key and tooltip word
    const char* title;     // of its editor
    long icon;             // of the line-feed refusal
    wxChoice* (MyFrame::*choice)() const;
};

const ListKind kKinds[] = {
    {"Subject", "Subject line", wxICON_EXCLAMATION, &MyFrame::GetSubjectChoice},
    {"Preamble", "Preamble Line", wxICON_QUESTION, &MyFrame::GetPreambleChoice},
};

class LineListsTest : public AppFixture, public testing::WithParamInterface<ListKind>
{
protected:
    // Starts on a settings file holding these entries under the given group names.
    void StartWith(const std::vector<std::pair<wxString, wxString>>& entries)
    {
        std::string ini = "PrefVersion=3\n[AbuseString/0]\nAbuseString=abuse\n";
        for (const auto& e : entries)
            ini += "[" + Group() + "/" + e.first.ToStdString() + "]\n" + Key() + "=" + e.second.utf8_string() + "\n";
        wxFileName::Mkdir(DataDir(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        WriteFile(ConfigFile(), ini);
        ASSERT_TRUE(StartApp());
        List()->SetSelection(wxNOT_FOUND);
    }
    void StartWith(std::initializer_list<wxString> texts)
    {
        std::vector<std::pair<wxString, wxString>> entries;
        for (const wxString& t : texts)
            entries.emplace_back(wxString::Format("%zu", entries.size()), t);
        StartWith(entries);
    }

    std::string Group() const { return std::string("/") + GetParam().name; }
    std::string Key() const { return GetParam().name; }
    wxChoice* List() const { return (Frame()->*GetParam().choice)(); }
    void Press(const char* what)
    {
        const wxString tip = wxString::Format("%s the current '%s' entry.", what, GetParam().name);
        const wxString newTip = wxString::Format("Create a new '%s' entry.", GetParam().name);
        Click(ButtonWithTip(Frame(), wxString(what) == "New" ? newTip : tip));
    }

    // The list as the settings file holds it, which must be numbered 0, 1, 2 ...
    wxArrayString Stored() const
    {
        const wxArrayString groups = StoredGroups(ConfigFile(), Group());
        wxArrayString texts;
        for (size_t i = 0; i < groups.size(); ++i)
        {
            EXPECT_NE(groups.Index(wxString::Format("%zu", i)), wxNOT_FOUND) << "group numbers are list positions";
            texts.Add(StoredValue(ConfigFile(), wxString::Format("%s/%zu/%s", Group(), i, Key())));
        }
        return texts;
    }
};

TEST_P(LineListsTest, NewAppendsStoresAndSelects)
{
    StartWith({"first", "Second"});
    DialogSeen seen;
    wxTEST_DIALOG(Press("New"), TypeLine<MyDialogLineEdit>("third", &seen));
    EXPECT_EQ(seen.title, GetParam().title);
    EXPECT_EQ(seen.text, "");
    EXPECT_EQ(StoredValue(ConfigFile(), Group() + "/2/" + Key()), "third");
    EXPECT_EQ(List()->GetStrings(), Names({"first", "Second", "third"}));
    EXPECT_EQ(List()->GetSelection(), 2);

    // A text that matches an earlier entry but for case selects the earlier one.
    wxTEST_DIALOG(Press("New"), TypeLine<MyDialogLineEdit>("SECOND"));
    EXPECT_EQ(Stored(), Names({"first", "Second", "third", "SECOND"}));
    EXPECT_EQ(List()->GetSelection(), 1);
}

TEST_P(LineListsTest, EditReplacesTheSelectedEntry)
{
    StartWith({"first", "second", "third"});
    List()->SetSelection(1);
    DialogSeen seen;
    wxTEST_DIALOG(Press("Edit"), TypeLine<MyDialogLineEdit>(wxString::FromUTF8("zweite Zeile – ü"), &seen));
    EXPECT_EQ(seen.text, "second");
    EXPECT_EQ(Stored(), Names({"first", wxString::FromUTF8("zweite Zeile – ü"), "third"}));
    EXPECT_EQ(List()->GetStrings(), Stored());
    EXPECT_EQ(List()->GetSelection(), 1);
}

TEST_P(LineListsTest, EditWithoutSelectionAndCancelChangeNothing)
{
    StartWith({"first", "second"});
    const std::string before = ConfigText();
    Press("Edit");  // no dialog: an unexpected one would fail the test
    List()->SetSelection(0);
    wxTEST_DIALOG(Press("Edit"), CancelDialog<MyDialogLineEdit>());
    wxTEST_DIALOG(Press("New"), CancelDialog<MyDialogLineEdit>());
    EXPECT_EQ(ConfigText(), before);
    EXPECT_EQ(List()->GetStrings(), Names({"first", "second"}));
}

// A line feed, a carriage return or both: the send would refuse the text later.
TEST_P(LineListsTest, ALineBreakIsRefusedAndNothingIsWritten)
{
    StartWith({"first"});
    const std::string before = ConfigText();
    for (const char* text : {"two\nlines", "two\rlines", "two\r\nlines", "trailing\r"})
    {
        SCOPED_TRACE(text);
        DialogSeen seen;
        MessageBoxSeen box;
        wxTEST_DIALOG(Press("New"), TypeLine<MyDialogLineEdit>(text, &seen), ExpectMessageBox(wxOK, &box));
        EXPECT_FALSE(seen.bAccepted);
        EXPECT_EQ(box.message, "Multi-Line Sender??");
        EXPECT_EQ(box.caption, "");
        EXPECT_TRUE(box.style & GetParam().icon);
        EXPECT_EQ(ConfigText(), before);
    }
}

TEST_P(LineListsTest, DeleteSelectsTheNeighbourAndWritesTheListAtOnce)
{
    struct Case
    {
        int iDelete;
        std::initializer_list<wxString> start;
        wxArrayString left;
        int iSelected;
    };
    const Case cases[] = {
        {0, {"a", "b", "c"}, Names({"b", "c"}), 0},
        {1, {"a", "b", "c"}, Names({"a", "c"}), 1},
        {2, {"a", "b", "c"}, Names({"a", "b"}), 1},
        {0, {"a"}, Names({}), wxNOT_FOUND},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.iDelete);
        UseFreshConfigHome();
        StartWith(c.start);
        List()->SetSelection(c.iDelete);
        Press("Delete");
        EXPECT_EQ(List()->GetStrings(), c.left);
        EXPECT_EQ(List()->GetSelection(), c.iSelected);
        EXPECT_EQ(Stored(), c.left);

        // New reloads from the store: the deleted entry stays deleted.
        wxTEST_DIALOG(Press("New"), TypeLine<MyDialogLineEdit>("new"));
        wxArrayString expected = c.left;
        expected.Add("new");
        EXPECT_EQ(List()->GetStrings(), expected);
        EXPECT_EQ(Stored(), expected);
        StopApp();
        EXPECT_EQ(Stored(), expected);
    }
}

TEST_P(LineListsTest, LongListsKeepTheirOrderFromRunToRun)
{
    // Twelve entries stored out of order, plus a gap and a name that is no number.
    std::vector<std::pair<wxString, wxString>> entries;
    for (int i : {11, 3, 10, 0, 2, 1, 9, 8, 7, 6, 5, 4})
        entries.emplace_back(wxString::Format("%d", i), wxString::Format("line %d", i));
    entries.emplace_back("40", "line 40");
    entries.emplace_back("x", "line x");
    StartWith(entries);

    wxArrayString expected;
    for (int i = 0; i < 12; ++i)
        expected.Add(wxString::Format("line %d", i));
    expected.Add("line 40");
    expected.Add("line x");
    EXPECT_EQ(List()->GetStrings(), expected);

    // Editing renumbers the whole list, so the edit lands where it is shown.
    List()->SetSelection(12);
    wxTEST_DIALOG(Press("Edit"), TypeLine<MyDialogLineEdit>("edited"));
    expected[12] = "edited";
    EXPECT_EQ(List()->GetStrings(), expected);
    EXPECT_EQ(Stored(), expected);

    StopApp();
    ASSERT_TRUE(StartApp());
    EXPECT_EQ(List()->GetStrings(), expected);
}

TEST_P(LineListsTest, VeryLongLinesAreStoredWhole)
{
    StartWith({"first"});
    const wxString wsLong = wxString::FromUTF8("é") + wxString(9999, 'x');
    wxTEST_DIALOG(Press("New"), TypeLine<MyDialogLineEdit>(wsLong));
    StopApp();
    ASSERT_TRUE(StartApp());
    EXPECT_EQ(List()->GetStrings(), Names({"first", wsLong}));
}

INSTANTIATE_TEST_SUITE_P(Lists, LineListsTest, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<ListKind>& info) { return std::string(info.param.name); });

// The options use the subject editor as a plain one-line editor.
class PlainLineEditorTest : public AppFixture
{
};

TEST_F(PlainLineEditorTest, TouchesNeitherStoreNorSubjectChoice)
{
    ASSERT_TRUE(StartApp());
    const std::string before = ConfigText();
    Frame()->GetSubjectChoice()->SetSelection(0);

    MyDialogSubjEdit dialog(Frame(), true, nullptr);
    dialog.SetText("abuse");
    DialogSeen seen;
    int result = 0;
    wxTEST_DIALOG(result = dialog.ShowModal(), TypeLine<MyDialogLineEdit>("abuse-desk", &seen));
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(seen.text, "abuse");
    EXPECT_EQ(dialog.GetText(), "abuse-desk");
    EXPECT_EQ(ConfigText(), before);
    EXPECT_EQ(Frame()->GetSubjectChoice()->GetStrings(), Names({"SPAM from your network???"}));

    MessageBoxSeen box;
    wxTEST_DIALOG(result = dialog.ShowModal(), TypeLine<MyDialogLineEdit>("a\nb"), ExpectMessageBox(wxOK, &box));
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(box.message, "Multi-Line Sender??");
}

} // namespace
} // namespace norvex_test
