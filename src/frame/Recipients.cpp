// The To: field commands and the automatic preamble.
#include "frame/MyFrame.h"

#include "core/config/Preferences.h"

#include <wx/msgdlg.h>

bool MyFrame::ConfirmClearTo()
{
    return wxMessageBox(_("Clear the existing text?"), _("Notice"), wxYES_NO | wxICON_QUESTION, this) == wxYES;
}

// "abuse@" and "postmaster@" always ask before they replace a filled field.
void MyFrame::InsertRolePrefix(const wxString& wsPrefix)
{
    if (!m_textTo->IsEmpty())
    {
        if (!ConfirmClearTo())
            return;
        m_textTo->Clear();
    }
    m_textTo->SetFocus();
    m_textTo->AppendText(wsPrefix);
}

void MyFrame::OnAbuseAt(wxCommandEvent& WXUNUSED(event))
{
    InsertRolePrefix(_("abuse@"));
}

void MyFrame::OnPostmasterAt(wxCommandEvent& WXUNUSED(event))
{
    InsertRolePrefix(_("postmaster@"));
}

void MyFrame::OnPutAbuseAddress(wxCommandEvent& WXUNUSED(event))
{
    wxString wsNew = m_textAbuseAddress->GetValue();
    const wxString wsTo = m_textTo->GetValue();
    if (m_prefs.Get(Pref::MultipleRecipients))
    {
        if (!wsTo.empty())
            wsNew = _(";") + wsNew;
    }
    else if (!wsTo.empty() && wsTo != _("abuse@") && wsTo != _("postmaster@"))
    {
        // A typed role prefix is completed by the abuse address; anything else is replaced.
        if (m_prefs.Get(Pref::OverwriteConfirm) && !ConfirmClearTo())
            return;
        m_textTo->Clear();
    }
    m_textTo->AppendText(wsNew);
    SetNextStep(CUE_SEND);
}

void MyFrame::OnClearTo(wxCommandEvent& WXUNUSED(event))
{
    m_textTo->Clear();
}

void MyFrame::OnPasteRecipient(wxCommandEvent& WXUNUSED(event))
{
    m_textTo->Paste();
    m_textTo->SetFocus();

    if (m_prefs.Get(Pref::AutoPreambleWanted))
    {
        const int iFound = m_choicePreamble->FindString(m_prefs.Get(Pref::AutoPreambleString), false);
        wxASSERT_MSG(iFound == m_prefs.Get(Pref::AutoPreambleSel),
                     "the automatic preamble is not where the options left it");
        m_choicePreamble->SetSelection(iFound);
    }
    SetNextStep(CUE_SEND);
}
