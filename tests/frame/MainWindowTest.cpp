#include "core/config/Preferences.h"
#include "frame/FrameButtons.h"
#include "frame/MessageCtrl.h"
#include "support/AppFixture.h"
#include "support/TestSupport.h"

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/config.h>
#include <wx/menu.h>
#include <wx/stattext.h>

#include <memory>

using namespace norvex_test;

namespace
{
class MainWindowTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(StartApp());
    }

    bool IsCued(int id)
    {
        wxWindow* window = Frame()->FindWindow(id);
        return window && window->GetFont().GetWeight() == wxFONTWEIGHT_BOLD &&
               window->GetForegroundColour() == wxColour(255, 0, 0);
    }
};

TEST_F(MainWindowTest, MenusCarryTheirIdsLabelsAndHelp)
{
    wxMenuBar* bar = Frame()->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 3u);
    EXPECT_EQ(bar->GetMenuLabelText(0), "File");
    EXPECT_EQ(bar->GetMenuLabelText(1), "Options");
    EXPECT_EQ(bar->GetMenuLabelText(2), "Help");
    struct Item
    {
        int id;
        const char* label;
        const char* help;
    };
    const Item items[] = {
        {1001, "Find", "Find a string in the Message field"},
        {1002, "Send", "Send the report"},
        {1003, "Munge", "\"Munge\" the message"},
        {wxID_EXIT, "Exit", "Exit Norvex"},
        {1004, "Clear Log file", ""},
        {1005, "Clear IP Log file", ""},
        {wxID_HELP, "Norvex Help", ""},
        {wxID_ABOUT, "About", "Display the About box"},
    };
    for (const Item& item : items)
    {
        wxMenuItem* found = bar->FindItem(item.id);
        ASSERT_NE(found, nullptr) << item.label;
        EXPECT_EQ(found->GetItemLabelText(), item.label);
        EXPECT_EQ(found->GetHelp(), item.help);
    }
    // Exit's shortcut is one the toolkit can read: Alt+F4.
    const std::unique_ptr<wxAcceleratorEntry> exitKey(bar->FindItem(wxID_EXIT)->GetAccel());
    ASSERT_NE(exitKey, nullptr);
    EXPECT_EQ(exitKey->GetFlags(), wxACCEL_ALT);
    EXPECT_EQ(exitKey->GetKeyCode(), WXK_F4);
    EXPECT_NE(bar->FindMenuItem("Options", "Tooltips enabled"), wxNOT_FOUND);
    EXPECT_TRUE(bar->FindItem(bar->FindMenuItem("Options", "Tooltips enabled"))->IsCheckable());
}

TEST_F(MainWindowTest, ControlsCarryTheirIds)
{
    const int ids[] = {1002, 1003, 1007, 1008, 1009, 1010, 1011, 1012, 1013, 1014, 1015, 1016, 1017, 1018};
    for (int id : ids)
        EXPECT_NE(Frame()->FindWindow(id), nullptr) << id;
    EXPECT_EQ(Frame()->GetId(), 1000);
    auto* paste = dynamic_cast<wxButton*>(Frame()->FindWindow(1016));
    ASSERT_NE(paste, nullptr);
    // Fields 0 and 1 for messages and progress, the last for the queue's count.
    EXPECT_EQ(Frame()->GetStatusBar()->GetFieldsCount(), 3);
}

TEST_F(MainWindowTest, NextStepCueMovesTheEmphasis)
{
    UpdateUI(Frame());
    EXPECT_TRUE(IsCued(1016));
    Frame()->SetNextStep(1);
    UpdateUI(Frame());
    EXPECT_TRUE(IsCued(1017));
    EXPECT_FALSE(IsCued(1016));
    Frame()->SetNextStep(5);
    UpdateUI(Frame());
    EXPECT_TRUE(IsCued(1002));
    EXPECT_FALSE(IsCued(1017));

    // The WhoIs dialog's buttons are not there: nothing is emphasised.
    for (int cue : {2, 3, 6, -1})
    {
        Frame()->SetNextStep(cue);
        UpdateUI(Frame());
        for (int id : {1016, 1017, 1012, 1002})
            EXPECT_FALSE(IsCued(id)) << cue << " " << id;
    }
}

TEST_F(MainWindowTest, FromAddressLabelFollowsTheChosenSender)
{
    wxConfigBase* config = wxConfigBase::Get();
    config->Write("/Sender/Home/FromAddress", "me@example.org");
    config->Write("/Sender/NoAddress/SMTP", "mail.example.org");
    wxChoice* from = Frame()->GetFromChoice();
    from->Append("Home");
    from->Append("NoAddress");
    auto* label = dynamic_cast<wxStaticText*>(Frame()->FindWindow(1008));
    ASSERT_NE(label, nullptr);

    from->SetStringSelection("Home");
    wxCommandEvent choose(wxEVT_CHOICE, from->GetId());
    choose.SetEventObject(from);
    from->GetEventHandler()->ProcessEvent(choose);
    UpdateUI(Frame());
    EXPECT_EQ(label->GetLabel(), "<me@example.org>");

    from->SetStringSelection("NoAddress");
    from->GetEventHandler()->ProcessEvent(choose);
    UpdateUI(Frame());
    EXPECT_EQ(label->GetLabel(), "");
}

TEST_F(MainWindowTest, MessageButtonsFollowTheMessageField)
{
    wxWindow* clear = ButtonWithTip(Frame(), "Clear the 'Message' field");
    wxWindow* mungeSelected = ButtonWithTip(Frame(), "Munge the selected text");
    ASSERT_NE(clear, nullptr);
    ASSERT_NE(mungeSelected, nullptr);
    UpdateUI(Frame());
    EXPECT_FALSE(clear->IsEnabled());
    EXPECT_FALSE(mungeSelected->IsEnabled());

    Frame()->GetMessageField()->ReplaceAllText("Received: from unknown\n");
    UpdateUI(Frame());
    EXPECT_TRUE(clear->IsEnabled());
    EXPECT_FALSE(mungeSelected->IsEnabled());
    Frame()->GetMessageField()->SetSelection(0, 8);
    UpdateUI(Frame());
    EXPECT_TRUE(mungeSelected->IsEnabled());
}

TEST_F(MainWindowTest, HelpBookIsFoundBesideTheProgram)
{
    UpdateUI(Frame());
    EXPECT_TRUE(Frame()->IsHelpAvailable());
    EXPECT_FALSE(LogContains("Cannot find the Help file"));
}

TEST_F(MainWindowTest, ExitButtonClosesWithoutAsking)
{
    Click(Frame()->FindWindow(wxID_EXIT));
    for (int i = 0; i < 20 && App().pFrame; ++i)
        Pump(1);
    EXPECT_EQ(App().pFrame, nullptr);
    App().OnExit();
    m_started = false;
    EXPECT_NE(ConfigText().find("[MainFrame]"), std::string::npos);
}

} // namespace
