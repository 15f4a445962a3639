// The WhoIs dialog's server choice and its "New", "Edit" and "Delete" commands.
#include "whois/MyDialogWhoIs.h"

#include "core/config/NamedLists.h"
#include "core/config/Preferences.h"
#include "core/config/SettingsKeys.h"
#include "core/whois/WhoIsServerList.h"
#include "whois/NorvexProxyEdit.h"

void MyDialogWhoIs::FillServerChoice()
{
    m_choiceProxy->Clear();
    m_choiceProxy->Append(_(kDefaultIanaServer));
    if (m_pConfig)
        m_choiceProxy->Append(ReadWhoIsServers(*m_pConfig));
    const long lLast = m_prefs.Get(Pref::LastProxy);
    if (lLast >= 0 && lLast < static_cast<long>(m_choiceProxy->GetCount()))
        m_choiceProxy->SetSelection(static_cast<int>(lLast));
}

void MyDialogWhoIs::OnNewProxy(wxCommandEvent& WXUNUSED(event))
{
    MyDialogProxyEdit editor(this, wxString());
    if (editor.ShowModal() != wxID_OK)
        return;
    m_host.ShowNextStep(WhoIsNextStep::LookItUp);
    const wxString wsUrl = editor.GetUrl();
    if (!wsUrl.empty())
        m_choiceProxy->SetSelection(m_choiceProxy->Append(wsUrl));
}

void MyDialogWhoIs::OnEditProxy(wxCommandEvent& WXUNUSED(event))
{
    MyDialogProxyEdit editor(this, m_choiceProxy->GetStringSelection());
    if (editor.ShowModal() != wxID_OK)
        return;
    m_host.ShowNextStep(WhoIsNextStep::LookItUp);
    const wxString wsUrl = editor.GetUrl();
    FillServerChoice();
    m_choiceProxy->SetStringSelection(wsUrl);
}

void MyDialogWhoIs::OnDeleteProxy(wxCommandEvent& WXUNUSED(event))
{
    const int iSelected = m_choiceProxy->GetSelection();
    if (!m_pConfig || ListSubgroups(*m_pConfig, kProxyGroup).empty())
        return;
    // Item 0 is the registry, never an entry of the list.
    if (iSelected > 0 && DeleteWhoIsServer(*m_pConfig, m_choiceProxy->GetString(iSelected)))
        m_choiceProxy->Delete(iSelected);
    if (m_choiceProxy->GetCount() > 0)
        m_choiceProxy->SetSelection(iSelected > 0 ? iSelected - 1 : 0);
}
