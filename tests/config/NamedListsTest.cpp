// Loading and rewriting the named lists of the settings file.
#include "core/config/NamedLists.h"
#include "core/config/Preferences.h"
#include "support/AppFixture.h"
#include "support/StringLists.h"
#include "support/TestSupport.h"

#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>
#include <wx/stattext.h>

namespace norvex_test
{
namespace
{
class NamedListsStartTest : public AppFixture
{
protected:
    void StartWith(const std::string& ini)
    {
        wxFileName::Mkdir(DataDir(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        WriteFile(ConfigFile(), "PrefVersion=3\n" + ini);
        ASSERT_TRUE(StartApp());
    }
    wxChoice* From() const { return Frame()->GetFromChoice(); }
};

const char* const kSenders =
    "[Sender/alpha]\nLabel=alpha\nFromAddress=a@example.org\n"
    "[Sender/Zeta]\nLabel=Zeta\nFromAddress=z@example.org\n"
    "[Sender/mid]\nLabel=mid\n"
    "[Sender/a_b]\nLabel=a_b\n[Sender/aa]\nLabel=aa\n[Sender/B]\nLabel=B\n"
    "[AbuseString/0]\nAbuseString=abuse\n";

// The remembered value is a position in the sorted From choice, whatever
// order the store lists the groups in.
TEST_F(NamedListsStartTest, TheRememberedSenderComesBackAtTheNextStart)
{
    StartWith(kSenders);
    ASSERT_EQ(From()->GetCount(), 6u);
    for (const char* name : {"Zeta", "alpha", "mid", "a_b", "aa", "B"})
    {
        SCOPED_TRACE(name);
        From()->SetStringSelection(name);
        StopApp();
        ASSERT_TRUE(StartApp());
        EXPECT_EQ(From()->GetStringSelection(), name);
    }
    // The label shows the selected sender's address, or nothing without one.
    UpdateUI(Frame());
    EXPECT_EQ(dynamic_cast<wxStaticText*>(Frame()->FindWindow(ID_FROM_ADDRESS_LABEL))->GetLabel(), "");
    StopApp();
    ASSERT_TRUE(StartApp());
    From()->SetStringSelection("alpha");
    StopApp();
    ASSERT_TRUE(StartApp());
    UpdateUI(Frame());
    EXPECT_EQ(dynamic_cast<wxStaticText*>(Frame()->FindWindow(ID_FROM_ADDRESS_LABEL))->GetLabel(), "<a@example.org>");
}

// The user's pick is in the settings file at once, whatever way the program
// ends afterwards, and comes back at the next start.
TEST_F(NamedListsStartTest, ThePickedSenderIsKeptAtOnce)
{
    StartWith(std::string(kSenders) + "[LastSender]\nSender=4\n");
    ASSERT_EQ(From()->GetSelection(), 4);
    From()->SetSelection(0);
    wxCommandEvent pick(wxEVT_CHOICE, From()->GetId());
    pick.SetEventObject(From());
    pick.SetInt(0);
    From()->GetEventHandler()->ProcessEvent(pick);
    EXPECT_NE(ConfigText().find("[LastSender]\nSender=0\n"), std::string::npos) << ConfigText();

    const wxString wsPicked = From()->GetStringSelection();
    StopApp();
    ASSERT_TRUE(StartApp());
    EXPECT_EQ(From()->GetSelection(), 0);
    EXPECT_EQ(From()->GetStringSelection(), wsPicked);
}

TEST_F(NamedListsStartTest, RememberedPositionsOutsideTheirListsSelectNothing)
{
    StartWith(std::string(kSenders) +
              "[LastSender]\nSender=6\n[LastSubject]\nLast=2\n[LastPreamble]\nLast=-1\n"
              "[Subject/0]\nSubject=one\n[Subject/1]\nSubject=two\n[Preamble/0]\nPreamble=Hi\n");
    EXPECT_EQ(From()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(Frame()->GetSubjectChoice()->GetStrings(), Texts({"one", "two"}));
    EXPECT_EQ(Frame()->GetSubjectChoice()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(Frame()->GetPreambleChoice()->GetSelection(), wxNOT_FOUND);
}

TEST_F(NamedListsStartTest, NoSendersLeaveTheFromChoiceEmpty)
{
    StartWith("[LastSender]\nSender=0\n[AbuseString/0]\nAbuseString=abuse\n");
    EXPECT_EQ(From()->GetCount(), 0u);
    EXPECT_EQ(From()->GetSelection(), wxNOT_FOUND);
}

TEST_F(NamedListsStartTest, AbuseStringsWithGapsAreRenumberedAtExit)
{
    StartWith("[AbuseString/5]\nAbuseString=postmaster\n[AbuseString/0]\nAbuseString=abuse\n");
    EXPECT_EQ(App().asAbuseStrings, Texts({"abuse", "postmaster"}));
    StopApp();
    const std::string text = ConfigText();
    EXPECT_NE(text.find("[AbuseString/0]\nAbuseString=abuse\n[AbuseString/1]\nAbuseString=postmaster\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("AbuseString/5"), std::string::npos);
}

TEST_F(NamedListsStartTest, AnEmptyAbuseListIsNoticed)
{
    MessageBoxSeen box;
    wxTEST_DIALOG(StartWith("[Subject/0]\nSubject=s\n"), ExpectMessageBox(wxOK, &box));
    EXPECT_EQ(box.message, "No 'abuse' strings have been specified for highlighting.\n"
                           "You can add or edit these strings from the menu 'Options' -> 'Vardel'");
    EXPECT_EQ(box.caption, "Notice");
    EXPECT_TRUE(box.style & wxICON_EXCLAMATION);
}

} // namespace
} // namespace norvex_test
