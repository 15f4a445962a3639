#include "frame/MessageCtrl.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

namespace
{
class MessageCtrlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "pane");
        m_ctrl = new MessageCtrl(m_frame, wxID_ANY);
    }
    void TearDown() override { m_frame->Destroy(); }

    wxFrame* m_frame = nullptr;
    MessageCtrl* m_ctrl = nullptr;
};
} // namespace

TEST_F(MessageCtrlTest, KeepsNulAndMultibyteTextAsBytes)
{
    const wxString text(L"a\u00e9\0b\u4e2d", 5);
    m_ctrl->ReplaceAllText(text);
    EXPECT_EQ(m_ctrl->GetBytes(), std::string_view("a\xc3\xa9\0b\xe4\xb8\xad", 8));
    EXPECT_TRUE(m_ctrl->GetReadOnly());
    EXPECT_FALSE(m_ctrl->CanUndo());
    EXPECT_EQ(m_ctrl->CharColumn(4), 3); // 'b' is the fourth character
}

TEST_F(MessageCtrlTest, LaterColoursPaintOverEarlierOnesAndChannelsCombine)
{
    m_ctrl->ReplaceAllText("0123456789");
    m_ctrl->ApplyBaseStyle(*wxBLACK, *wxWHITE);
    m_ctrl->ApplyColour({{1, 4}}, *wxBLUE, true);
    m_ctrl->ApplyColour({{3, 4}, {9, 5}}, *wxCYAN, true);
    m_ctrl->ApplyColour({{2, 2}}, *wxRED, false);

    const wxColour fore[] = {*wxBLACK, *wxBLUE, *wxBLUE, *wxCYAN, *wxCYAN, *wxCYAN, *wxCYAN, *wxBLACK, *wxBLACK, *wxCYAN};
    for (int pos = 0; pos < 10; ++pos)
        EXPECT_EQ(m_ctrl->GetForegroundAt(pos), fore[pos]) << pos;
    EXPECT_EQ(m_ctrl->GetBackgroundAt(1), *wxWHITE);
    EXPECT_EQ(m_ctrl->GetBackgroundAt(2), *wxRED);
    EXPECT_EQ(m_ctrl->GetBackgroundAt(3), *wxRED);
    EXPECT_EQ(m_ctrl->GetForegroundAt(3), *wxCYAN);

    // A new font keeps the colours.
    m_ctrl->SetLineSpacing(9);
    m_ctrl->SetMessageFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE)));
    EXPECT_EQ(m_ctrl->StyleGetForeground(m_ctrl->GetStyleAt(3)), *wxCYAN);
}

TEST_F(MessageCtrlTest, ReplaceRangesKeepsColoursOutsideTheRanges)
{
    m_ctrl->ReplaceAllText("ab victim cd victim");
    m_ctrl->ApplyColour({{0, 2}, {10, 2}}, *wxGREEN, true);
    m_ctrl->ReplaceRanges({{{3, 6}, "**X**"}, {{13, 6}, "**X**"}});
    EXPECT_EQ(m_ctrl->GetBytes(), "ab **X** cd **X**");
    EXPECT_EQ(m_ctrl->GetForegroundAt(0), *wxGREEN);
    EXPECT_EQ(m_ctrl->GetForegroundAt(3), *wxBLACK);
    EXPECT_EQ(m_ctrl->GetForegroundAt(9), *wxGREEN);
    EXPECT_EQ(m_ctrl->GetForegroundAt(11), *wxBLACK);
}
