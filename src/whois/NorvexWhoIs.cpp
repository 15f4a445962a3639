// The main window's WhoIs commands.
#include "frame/MyFrame.h"

#include "app/Norvex.h"
#include "core/config/Preferences.h"
#include "core/whois/SelectionTrim.h"
#include "frame/MessageCtrl.h"
#include "whois/MyDialogWhoIs.h"

#include <wx/msgdlg.h>

namespace
{
// The WhoIs dialog among the window's own children (FindWindow leaves out
// top-level children such as dialogs).
MyDialogWhoIs* FindChildWhoIsDialog(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
        if (child->GetId() == ID_WHOIS_DIALOG)
            if (auto* dialog = dynamic_cast<MyDialogWhoIs*>(child))
                return dialog;
    return nullptr;
}
} // namespace

void MyFrame::OnWhoIsIp(wxCommandEvent& WXUNUSED(event))
{
    const wxString wsSelection = m_textMessage->GetSelectedText();
    if (wsSelection.empty())
    {
        wxMessageBox(_("You must select a valid IP address to look up"), wxEmptyString, wxOK | wxICON_WARNING, this);
        return;
    }
    const wxString wsAddress = TrimToAddress(wsSelection);
    SetWhoIsIpAddress(wsAddress);

    wxPoint oldPosition = wxDefaultPosition;
    if (auto* old = FindChildWhoIsDialog(this))
    {
        m_prefs.Set(Pref::LastProxy, old->GetSelectedServer());
        oldPosition = old->GetPosition();
        // Deleted at once: its socket is closed before anything else can reach it.
        delete old;
    }

    auto* dialog = new MyDialogWhoIs(this, *this, m_prefs, wsAddress);
    SetCurrentWhoIsDialog(dialog);
    if (oldPosition != wxDefaultPosition)
        dialog->Move(oldPosition);
    SetNextStep(CUE_PUT_TO_MAIN);
    dialog->Show();
}

void MyFrame::OnWhoIsLookup(wxCommandEvent& WXUNUSED(event))
{
    MyDialogWhoIs dialog(this, *this, m_prefs, TrimToAddress(m_textMessage->GetSelectedText()));
    dialog.ShowModal();
}

void MyFrame::OnStopWhoIs(wxCommandEvent& WXUNUSED(event))
{
    auto* dialog = dynamic_cast<MyDialogWhoIs*>(GetCurrentWhoIsDialog());
    if (!dialog || dialog->IsConnectionClosed())
        wxMessageBox(_("WhoIs socket is not open!"), wxEmptyString, wxOK | wxICON_INFORMATION, this);
    else
        dialog->StopQuery();
    SetNextStep(CUE_WHOIS_IP);
}

void MyFrame::ShowLookupStatus(const wxString& wsText)
{
    SetStatusText(wsText, 1);
}

void MyFrame::ShowNextStep(WhoIsNextStep step)
{
    SetNextStep(step == WhoIsNextStep::LookItUp ? CUE_LOOK_IT_UP : CUE_PUT_TO_MAIN);
}

void MyFrame::PutAbuseAddress(const wxString& wsAddress)
{
    m_textAbuseAddress->Clear();
    m_textAbuseAddress->SetInsertionPoint(0);
    m_textAbuseAddress->SetValue(wsAddress);
    SetNextStep(CUE_PUT);
}

wxArrayString MyFrame::AbuseStrings() const
{
    return g_pApp ? g_pApp->asAbuseStrings : wxArrayString();
}

void MyFrame::WhoIsDialogDestroyed(wxWindow* dialog)
{
    if (m_pWhoIsDialog == dialog)
        m_pWhoIsDialog = nullptr;
}
