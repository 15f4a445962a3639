#include "support/TestSupport.h"

#include <wx/app.h>
#include <wx/evtloop.h>

namespace norvex_test
{

ExpectMessageBox::ExpectMessageBox(int answer, MessageBoxSeen* seen) : m_answer(answer), m_seen(seen)
{
    switch (answer)
    {
    case wxYES: m_answer = wxID_YES; break;
    case wxNO: m_answer = wxID_NO; break;
    case wxOK: m_answer = wxID_OK; break;
    case wxCANCEL: m_answer = wxID_CANCEL; break;
    default: break;
    }
}

int ExpectMessageBox::OnInvoked(wxMessageDialog* dlg) const
{
    if (m_seen)
    {
        m_seen->shown = true;
        m_seen->message = dlg->GetMessage();
        m_seen->caption = dlg->GetTitle();
        m_seen->style = dlg->GetMessageDialogStyle();
    }
    return m_answer;
}

void Click(wxWindow* button)
{
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

void MenuCommand(wxWindow* frame, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
}

void Pump(int rounds)
{
    for (int i = 0; i < rounds; ++i)
    {
        wxYield();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
}

void UpdateUI(wxWindow* window)
{
    window->UpdateWindowUI(wxUPDATE_UI_RECURSE);
}

std::vector<LoggedLine>& CapturedLog()
{
    static std::vector<LoggedLine> lines;
    return lines;
}

void ClearCapturedLog()
{
    CapturedLog().clear();
}

bool LogContains(const wxString& text)
{
    for (const LoggedLine& line : CapturedLog())
        if (line.text.Contains(text))
            return true;
    return false;
}

} // namespace norvex_test
