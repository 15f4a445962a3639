// The To: field buttons and the automatic preamble.
#include "core/config/Preferences.h"
#include "frame/FrameButtons.h"
#include "support/AppFixture.h"
#include "support/TestSupport.h"

#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/textctrl.h>

namespace norvex_test
{
namespace
{
class RecipientsTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(StartApp());
    }

    wxTextCtrl* To() const { return Frame()->GetToField(); }
    wxTextCtrl* Abuse() const { return Frame()->GetAbuseAddressField(); }
    wxChoice* Preambles() const { return Frame()->GetPreambleChoice(); }

    wxWindow* Button(const wxString& command) const
    {
        if (command == "Put")
            return Frame()->FindWindow(ID_PUT);
        if (command == "Clear")
            return Frame()->FindWindow(ID_CLEAR_TO);
        if (command == "Paste")
            return Frame()->FindWindow(ID_PASTE_TO);
        return ButtonWithTip(Frame(), "Paste the phrase '" + command + "' to the To: field");
    }

    static void SetClipboard(const wxString* text)
    {
        ASSERT_TRUE(wxTheClipboard->Open());
        if (text)
            wxTheClipboard->SetData(new wxTextDataObject(*text));
        else
            wxTheClipboard->Clear();
        wxTheClipboard->Close();
        Pump();
    }
    void PressPaste()
    {
        Click(Button("Paste"));
        Pump();
    }
};

TEST_F(RecipientsTest, ButtonsFillTheToFieldAsTheRulesSay)
{
    struct Case
    {
        const char* command;
        const char* to;
        const char* abuse;
        bool bMultiple;
        bool bConfirm;
        int iAnswer;  // 0: no question may be asked
        const char* result;
        int iCue;     // the next-step cue afterwards (it starts at 1)
    };
    const Case cases[] = {
        {"abuse@", "", "", false, false, 0, "abuse@", 1},
        {"abuse@", "old@example.org", "", false, false, wxYES, "abuse@", 1},  // asks even with confirmation off
        {"abuse@", "old@example.org", "", false, true, wxNO, "old@example.org", 1},
        {"postmaster@", "", "", false, false, 0, "postmaster@", 1},
        {"postmaster@", "x", "", false, false, wxYES, "postmaster@", 1},
        {"Put", "abuse@", "example.net", false, true, 0, "abuse@example.net", 5},  // completes the prefix
        {"Put", "postmaster@", "example.net", false, true, 0, "postmaster@example.net", 5},
        {"Put", "Abuse@", "abuse@example.net", false, true, wxYES, "abuse@example.net", 5},  // case matters
        {"Put", "Abuse@", "abuse@example.net", false, true, wxNO, "Abuse@", 1},
        {"Put", "old@example.org", "abuse@example.net", false, false, 0, "abuse@example.net", 5},
        {"Put", "", "abuse@example.net", false, true, 0, "abuse@example.net", 5},
        {"Put", "a@example.org", "abuse@example.net", true, true, 0, "a@example.org;abuse@example.net", 5},
        {"Put", "", "abuse@example.net", true, true, 0, "abuse@example.net", 5},
        {"Clear", "a@example.org", "", false, true, 0, "", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.command) + " on '" + c.to + "' with '" + c.abuse + "'");
        App().prefs.Set(Pref::MultipleRecipients, c.bMultiple);
        App().prefs.Set(Pref::OverwriteConfirm, c.bConfirm);
        To()->ChangeValue(c.to);
        Abuse()->ChangeValue(c.abuse);
        Frame()->SetNextStep(CUE_WHOIS_IP);

        if (c.iAnswer)
        {
            MessageBoxSeen box;
            wxTEST_DIALOG(Click(Button(c.command)), ExpectMessageBox(c.iAnswer, &box));
            EXPECT_EQ(box.message, "Clear the existing text?");
            EXPECT_EQ(box.caption, "Notice");
            EXPECT_EQ(box.style & (wxYES_NO | wxICON_QUESTION), wxYES_NO | wxICON_QUESTION);
        }
        else
        {
            Click(Button(c.command));
        }
        EXPECT_EQ(To()->GetValue(), c.result);
        EXPECT_EQ(Abuse()->GetValue(), c.abuse);
        EXPECT_EQ(Frame()->GetNextStep(), c.iCue);
    }
}

TEST_F(RecipientsTest, PutAndClearAreEnabledOnlyWithTextToWorkOn)
{
    To()->ChangeValue("");
    Abuse()->ChangeValue("");
    UpdateUI(Frame());
    EXPECT_FALSE(Button("Put")->IsEnabled());
    EXPECT_FALSE(Button("Clear")->IsEnabled());
    To()->ChangeValue("a");
    Abuse()->ChangeValue("b");
    UpdateUI(Frame());
    EXPECT_TRUE(Button("Put")->IsEnabled());
    EXPECT_TRUE(Button("Clear")->IsEnabled());
}

TEST_F(RecipientsTest, PasteInsertsTheClipboardTextOverTheSelection)
{
    const wxString text = "abuse@isp.example";
    SetClipboard(&text);
    To()->ChangeValue("to: old@x");
    To()->SetSelection(4, 9);
    Frame()->SetNextStep(CUE_WHOIS_IP);
    PressPaste();
    EXPECT_EQ(To()->GetValue(), "to: abuse@isp.example");
    EXPECT_EQ(Frame()->GetNextStep(), CUE_SEND);
}

TEST_F(RecipientsTest, PasteSelectsTheAutomaticPreamble)
{
    Preambles()->Append("Hello,");
    Preambles()->Append("Dear abuse team,");
    Preambles()->Append("dear ABUSE team,");
    const wxString text = "abuse@isp.example";
    SetClipboard(&text);

    struct Case
    {
        bool bWanted;
        const char* wsString;
        int iSel;       // where the options left it
        int iSelected;  // afterwards (the choice starts on 0)
    };
    const Case cases[] = {
        {true, "DEAR Abuse Team,", 1, 1},  // the first match, ignoring case
        {true, "Nobody home", -1, wxNOT_FOUND},
        {false, "Dear abuse team,", 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.wsString);
        App().prefs.Set(Pref::AutoPreambleWanted, c.bWanted);
        App().prefs.Set(Pref::AutoPreambleString, c.wsString);
        App().prefs.Set(Pref::AutoPreambleSel, c.iSel);
        Preambles()->SetSelection(0);
        To()->ChangeValue("");
        PressPaste();
        EXPECT_EQ(To()->GetValue(), text);
        EXPECT_EQ(Preambles()->GetSelection(), c.iSelected);
    }
}

TEST_F(RecipientsTest, PasteWithoutClipboardTextStillPicksPreambleAndCue)
{
    Preambles()->Append("Hello,");
    App().prefs.Set(Pref::AutoPreambleWanted, true);
    App().prefs.Set(Pref::AutoPreambleString, "hello,");
    App().prefs.Set(Pref::AutoPreambleSel, 0);
    SetClipboard(nullptr);
    To()->ChangeValue("kept@example.org");
    Frame()->SetNextStep(CUE_PUT);
    PressPaste();
    EXPECT_EQ(To()->GetValue(), "kept@example.org");
    EXPECT_EQ(Preambles()->GetSelection(), 0);
    EXPECT_EQ(Frame()->GetNextStep(), CUE_SEND);
}

} // namespace
} // namespace norvex_test
