// Helpers of the window tests: message boxes answered through the toolkit's
// testing hook, simulated clicks and captured log lines (the file and fixture
// helpers come along).
#pragma once

#include "support/Fixtures.h"
#include "support/TestFiles.h"

#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/window.h>

#include <string>
#include <vector>

namespace norvex_test
{

// What a message box showed.
struct MessageBoxSeen
{
    bool shown = false;
    wxString message;
    wxString caption;
    long style = 0;
};

// Answers one wxMessageDialog with `answer` (wxYES, wxNO, wxOK, wxCANCEL)
// and records what it showed.
class ExpectMessageBox : public wxExpectModalBase<wxMessageDialog, ExpectMessageBox>
{
public:
    explicit ExpectMessageBox(int answer, MessageBoxSeen* seen = nullptr);

protected:
    int OnInvoked(wxMessageDialog* dlg) const override;

private:
    int m_answer;
    MessageBoxSeen* m_seen;
};

// Sends a click to a button as the toolkit would.
void Click(wxWindow* button);
// Sends a menu command with this id to a frame.
void MenuCommand(wxWindow* frame, int id);
// Runs pending events and idle handlers a few times.
void Pump(int rounds = 3);
// Answers update-UI requests of a window and its children.
void UpdateUI(wxWindow* window);

// Log lines the program wrote through the toolkit's log since the last Clear.
struct LoggedLine
{
    unsigned long level;
    wxString text;
};
std::vector<LoggedLine>& CapturedLog();
void ClearCapturedLog();
bool LogContains(const wxString& text);

} // namespace norvex_test
