#include "support/BuiltHelpBook.h"
#include "support/AppFixture.h"
#include "support/TestSupport.h"

#include <wx/filename.h>

using namespace norvex_test;

namespace
{

class HelpStartTest : public AppFixture
{
protected:
    void StartWithBook(const std::string& bytes)
    {
        wxFileName::Mkdir(DataDir(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        WriteFile(DataDir() + "/NorvexHelp.htb", bytes);
        ASSERT_TRUE(StartApp());
        UpdateUI(Frame());
    }

    // Top-level windows other than the main window.
    int OtherWindows() const
    {
        int count = 0;
        for (wxWindow* window : wxTopLevelWindows)
            count += window != Frame() && window->IsShown();
        return count;
    }
};

TEST_F(HelpStartTest, ABrokenBookIsReportedAtStartUp)
{
    StartWithBook("not a help book");
    EXPECT_TRUE(LogContains("Cannot initialize the MS HTML Help system."));
    EXPECT_FALSE(Frame()->IsHelpAvailable());
}

TEST_F(HelpStartTest, TheBookIsReadWhenHelpIsFirstShown)
{
    StartWithBook(ReadFile(BuiltBook()));
    EXPECT_TRUE(Frame()->IsHelpAvailable());
    EXPECT_FALSE(LogContains("Cannot"));

    const int before = OtherWindows();
    MenuCommand(Frame(), wxID_HELP);
    Pump();
    EXPECT_EQ(OtherWindows(), before + 1);
    EXPECT_FALSE(LogContains("Cannot"));
    for (wxWindow* window : wxTopLevelWindows)
        if (window != Frame())
            window->Close(true);
    Pump();
}

TEST_F(HelpStartTest, ABookSpoiltAfterStartUpIsReportedWhenHelpIsShown)
{
    StartWithBook(ReadFile(BuiltBook()));
    WriteFile(DataDir() + "/NorvexHelp.htb", "spoilt");
    MenuCommand(Frame(), wxID_HELP);
    Pump();
    EXPECT_TRUE(LogContains("Cannot initialize the MS HTML Help system."));
    UpdateUI(Frame());
    EXPECT_FALSE(Frame()->IsHelpAvailable());
}

} // namespace
