// Takes the README's pictures from the running program, driven along the
// road of one report as the road test drives it: the WhoIs dialog with its
// highlighted answer, the main window with the highlighted message and the
// report ready to send, the sender dialog, the options dialog, the parties
// list and the History window with a made-up history. scripts/screenshots.sh runs
// it under a private X display; NORVEX_SCREENSHOT_DIR names the folder the
// PNG files go to.
#include "core/history/ReportHistory.h"
#include "frame/FrameButtons.h"
#include "frame/QueueList.h"
#include "history/HistoryDialog.h"
#include "road/PartiesFixture.h"
#include "road/RoadFixture.h"
#include "send/MyDialogSenderOptions.h"
#include "support/EventWait.h"
#include "support/Fixtures.h"
#include "support/TestSupport.h"
#include "servers/WhoIsResponder.h"
#include "whois/MyDialogParties.h"

#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include <chrono>
#include <cstdlib>

// The options dialog is pictured once the program has one.
#if __has_include("options/MyDialogSrOptions.h")
#include "options/MyDialogSrOptions.h"
#define NORVEX_HAS_OPTIONS_DIALOG 1
#endif

namespace norvex_test
{
namespace
{

std::string OutputPath(const std::string& name)
{
    const char* dir = std::getenv("NORVEX_SCREENSHOT_DIR");
    return std::string(dir && *dir ? dir : ".") + "/" + name + ".png";
}

// Lets the toolkit finish drawing, then copies the window's area of the
// screen into a PNG file (ImageMagick's import reads the X server's pixels).
void Capture(wxWindow* window, const std::string& name)
{
    window->Raise();
    window->Refresh();
    window->Update();
    const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
    RunUntil([&] { return std::chrono::steady_clock::now() > settled; }, 2000);

    const wxRect r = window->GetScreenRect();
    const std::string command = wxString::Format("import -window root -crop %dx%d+%d+%d +repage -strip '%s'",
                                                 r.width, r.height, r.x, r.y, OutputPath(name))
                                    .utf8_string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::printf("%s: %dx%d\n", OutputPath(name).c_str(), r.width, r.height);
}

// Shows a modal dialog the program opens, pictures it and cancels it.
template <class Dialog>
class CaptureDialog : public wxExpectModalBase<Dialog, CaptureDialog<Dialog>>
{
public:
    explicit CaptureDialog(std::string name) : m_name(std::move(name)) {}

protected:
    int OnInvoked(Dialog* dlg) const override
    {
        dlg->TransferDataToWindow();
        dlg->Show();
        Capture(dlg, m_name);
        dlg->Hide();
        return wxID_CANCEL;
    }

private:
    std::string m_name;
};

class Screenshots : public RoadFixture
{
protected:
    void SetUp() override
    {
        RoadFixture::SetUp();
        // The pointer goes to a corner no window covers: no tooltip over the pictures.
        wxUIActionSimulator().MouseMove(wxPoint(wxGetDisplaySize().x - 1, wxGetDisplaySize().y - 1));
    }
};

TEST_F(Screenshots, WhoIsDialogAndMainWindow)
{
    Frame()->SetPosition(wxPoint(0, 0));
    TurnOnLogs(false);
    PasteSpam();
    LookUpAndTakeTheAbuseAddress();
    wxWindow* whois = Frame()->GetCurrentWhoIsDialog();
    ASSERT_NE(whois, nullptr);
    whois->SetPosition(wxPoint(Frame()->GetSize().x + 10, 0));
    Capture(whois, "whois-dialog");

    // The report ready to send; the port is never used.
    PickSenderSubjectAndPreamble(25);
    whois->Hide();
    // A few messages in the queue beside it.
    Frame()->OpenMailboxes({Own("spam/short-from-unknown.eml").Path(), Own("spam/latin1-crlf-ipv6.eml").Path(),
                            Own("spam/folded-cc.eml").Path()});
    ASSERT_TRUE(RunUntil([&] { return !Frame()->IsReadingMailboxes() && Frame()->GetQueueList()->Count() == 3; }));
    Capture(Frame(), "main-window");
}

TEST_F(Screenshots, SenderDialog)
{
    wxTEST_DIALOG(Press(ButtonWithTip(Frame(), "Create a new 'From' entry")),
                  CaptureDialog<MyDialogSenderOptions>("sender-dialog"));
}

TEST_F(Screenshots, OptionsDialog)
{
#ifdef NORVEX_HAS_OPTIONS_DIALOG
    const int id = Frame()->GetMenuBar()->FindMenuItem("Options", "Vardel");
    ASSERT_NE(id, wxNOT_FOUND);
    wxTEST_DIALOG(MenuCommand(Frame(), id), CaptureDialog<MyDialogSrOptions>("options-dialog"));
#else
    GTEST_SKIP() << "this build has no options dialog yet";
#endif
}

class PartiesScreenshot : public PartiesFixture
{
};

TEST_F(PartiesScreenshot, PartiesList)
{
    wxUIActionSimulator().MouseMove(wxPoint(wxGetDisplaySize().x - 1, wxGetDisplaySize().y - 1));
    // The port is never used.
    wxCheckListBox* list = LookUpParties(25);
    ASSERT_NE(list, nullptr);
    Tick(list, Item(list, "The registrar of shop.example"));
    list->SetSelection(Item(list, "The registrar of shop.example"));
    wxCommandEvent select(wxEVT_LISTBOX, list->GetId());
    select.SetInt(list->GetSelection());
    list->GetEventHandler()->ProcessEvent(select);
    Capture(m_dialog, "parties-dialog");
}

// A made-up year of reports: a few networks and their contacts, more in some months than others.
TEST_F(Screenshots, HistoryWindow)
{
    const char* const networks[][3] = {
        {"203.0.113.", "203.0.113.0 - 203.0.113.255", "abuse@nic.example.net"},
        {"198.51.100.", "198.51.100.0 - 198.51.100.127", "abuse@isp.example"},
        {"192.0.2.", "192.0.2.0 - 192.0.2.255", "noc@hosting.example"},
        {"198.51.100.", "198.51.100.128 - 198.51.100.255", "spam@cable.example"},
    };
    ReportHistory& history = Frame()->History();
    wxDateTime when(5, wxDateTime::Jan, 2026, 9, 12);
    for (int i = 0; i < 60; ++i)
    {
        const auto& network = networks[(i * 7 + i / 5) % 4 % (1 + i % 4)];
        HistoryReport report;
        report.iTime = when.GetTicks();
        report.sender = "Desk";
        report.number = "NVX-" + std::to_string(140 + i);
        report.relay = network[0] + std::to_string(17 + (i * 13) % 200);
        report.network = network[1];
        report.contacts = {network[2]};
        report.recipients = report.contacts;
        report.subject = kSubject;
        report.format = "Text";
        report.outcome = i % 17 == 5 ? "refused" : "sent";
        report.reply = i % 17 == 5 ? "550 5.7.1 Recipient address rejected" : "250 2.0.0 Ok: queued";
        ASSERT_TRUE(history.Record(report)) << history.LastError();
        when += wxTimeSpan::Hours(19 + (i % 9) * 17);
    }
    MenuCommand(Frame(), ID_MENU_HISTORY);
    HistoryDialog* dialog = Frame()->GetHistoryDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->SetPosition(wxPoint(0, 0));
    Capture(dialog, "history-dialog");
    wxNotebook* notebook = nullptr;
    for (wxWindow* child : dialog->GetChildren())
        if (auto* pages = dynamic_cast<wxNotebook*>(child))
            notebook = pages;
    ASSERT_NE(notebook, nullptr);
    notebook->SetSelection(1);
    Capture(dialog, "history-charts");
}

} // namespace
} // namespace norvex_test
