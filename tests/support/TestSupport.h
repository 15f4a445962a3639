// Helpers shared by the tests: temporary folders, message boxes answered
// through the toolkit's testing hook, simulated clicks and captured log lines.
#pragma once

#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/window.h>

#include <string>
#include <vector>

namespace norvex_test
{

// A fresh folder under the test run's temporary root.
std::string MakeTempDir(const std::string& hint);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);
std::string SharedFixture(const std::string& relative);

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
