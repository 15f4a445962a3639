// Every control of every window is in sight: its rectangle lies inside its
// window and inside every window that holds it, at the size the program
// gives the window on a first run and when the stored size is too small.
// The walk covers whatever controls the windows have, so a control added
// later is checked as well.
#include "frame/FrameButtons.h"
#include "support/AppFixture.h"
#include "support/TestSupport.h"

#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/notebook.h>
#include <wx/statbox.h>
#include <wx/toplevel.h>

#include <functional>
#include <sstream>

namespace norvex_test
{
namespace
{

std::string Describe(wxWindow* window)
{
    std::ostringstream text;
    text << wxString(window->GetClassInfo()->GetClassName()).utf8_str();
    if (window->IsTopLevel())
        text << " '" << static_cast<wxTopLevelWindow*>(window)->GetTitle().utf8_str() << "'";
    else if (!window->GetLabel().empty())
        text << " '" << window->GetLabel().utf8_str() << "'";
    else if (!window->GetToolTipText().empty())
        text << " (" << window->GetToolTipText().utf8_str() << ")";
    return text.str();
}

std::string Text(const wxRect& r)
{
    std::ostringstream text;
    text << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
    return text.str();
}

// Each shown child within `visible` (screen coordinates), and its children within both.
// GTK reports a box's screen position below its label (where the box's
// children are placed from), so a box's own place is taken from its parent.
void ExpectChildrenInside(wxWindow* window, const wxRect& visible, const std::string& path)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        const wxRect rect = dynamic_cast<wxStaticBox*>(child)
                                ? wxRect(window->ClientToScreen(child->GetPosition()), child->GetSize())
                                : child->GetScreenRect();
        const std::string name = path + " > " + Describe(child);
        EXPECT_TRUE(visible.Contains(rect)) << name << " at " << Text(rect) << " is outside " << Text(visible);
        ExpectChildrenInside(child, visible.Intersect(rect), name);
    }
}

void ExpectControlsInside(wxTopLevelWindow* top)
{
    Pump();
    EXPECT_GE(top->GetSize().x, top->GetMinSize().x) << Describe(top);
    EXPECT_GE(top->GetSize().y, top->GetMinSize().y) << Describe(top);
    ExpectChildrenInside(top, top->GetScreenRect(), Describe(top));
}

wxNotebook* FindNotebook(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (auto* book = dynamic_cast<wxNotebook*>(child))
            return book;
        if (wxNotebook* found = FindNotebook(child))
            return found;
    }
    return nullptr;
}

// Shows each dialog the program opens as the size it was given, checks it
// (every page of a notebook), runs `inside` for dialogs opened from it and cancels it.
class LayoutCheckHook : public wxModalDialogHook
{
public:
    std::vector<wxString> titles;
    std::function<void(wxDialog*)> inside;

protected:
    int Enter(wxDialog* dialog) override
    {
        titles.push_back(dialog->GetTitle());
        dialog->Show();
        if (wxNotebook* book = FindNotebook(dialog))
        {
            for (size_t page = 0; page < book->GetPageCount(); ++page)
            {
                SCOPED_TRACE("page " + book->GetPageText(page).ToStdString());
                book->SetSelection(page);
                ExpectControlsInside(dialog);
            }
        }
        else
        {
            ExpectControlsInside(dialog);
        }
        if (inside)
        {
            // Taken out while it runs: a dialog opened from this one is checked as it is.
            const auto run = std::move(inside);
            inside = nullptr;
            run(dialog);
        }
        dialog->Hide();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

class LayoutTest : public AppFixture
{
protected:
    void TearDown() override
    {
        m_hook.Unregister();
        AppFixture::TearDown();
    }

    void StartWithSettings(const std::string& ini)
    {
        wxFileName::Mkdir(DataDir(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        WriteFile(ConfigFile(), "PrefVersion=3\n[AbuseString/0]\nAbuseString=abuse\n" + ini);
        ASSERT_TRUE(StartApp());
    }

    void CheckMainWindow()
    {
        SCOPED_TRACE("main window");
        ExpectControlsInside(Frame());
    }

    // The WhoIs dialog, and the server editor opened from it.
    void CheckWhoIsDialog()
    {
        m_hook.inside = [](wxDialog* whois) { Click(ButtonWithTip(whois, "Define a new proxy")); };
        MenuCommand(Frame(), Frame()->GetMenuBar()->FindMenuItem("Options", "WhoIs Lookup"));
    }

    void CheckEveryDialog()
    {
        m_hook.Register();
        CheckMainWindow();
        CheckWhoIsDialog();
        MenuCommand(Frame(), Frame()->GetMenuBar()->FindMenuItem("Options", "Vardel"));
        Click(ButtonWithTip(Frame(), "Create a new 'From' entry"));
        Click(ButtonWithTip(Frame(), "Create a new 'Subject' entry."));
        Click(ButtonWithTip(Frame(), "Create a new 'Preamble' entry."));
        EXPECT_EQ(m_hook.titles.size(), 6u);
    }

    LayoutCheckHook m_hook;
};

TEST_F(LayoutTest, EveryControlIsInsideItsWindowOnTheFirstRun)
{
    ASSERT_TRUE(StartApp());
    CheckEveryDialog();
}

// A stored size smaller than the layout needs grows to the layout's size.
TEST_F(LayoutTest, StoredSizesTooSmallForTheLayoutGrowToIt)
{
    StartWithSettings("[MainFrame]\nw=200\nh=150\n[Whois]\nw=120\nh=90\n");
    m_hook.Register();
    CheckMainWindow();
    CheckWhoIsDialog();
    EXPECT_EQ(m_hook.titles.size(), 2u);
}

} // namespace
} // namespace norvex_test
