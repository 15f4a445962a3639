// The New, Edit and Delete buttons of the From, Subject and Message Preamble boxes.
#include "frame/MyFrame.h"

#include "core/config/NamedLists.h"
#include "core/config/Preferences.h"
#include "core/config/SettingsKeys.h"
#include "core/send/SenderConfig.h"
#include "send/MyDialogPreEdit.h"
#include "send/MyDialogSenderOptions.h"
#include "send/MyDialogSubjEdit.h"

#include <wx/msgdlg.h>

#include <algorithm>

void MyFrame::RunSenderDialog(bool bEdit)
{
    MyDialogSenderOptions dialog(this, bEdit ? m_choiceFrom->GetStringSelection() : wxString(), Passwords(),
                                 m_openBrowser, m_prefs.Get(Pref::IncludeReportNmbr));
    wxConfigBase* config = wxConfigBase::Get(false);
    if (dialog.ShowModal() != wxID_OK || !config)
        return;

    // The From choice is rebuilt from the store, so a rename or an overwritten
    // name shows exactly the groups the file holds.
    m_choiceFrom->Clear();
    m_choiceFrom->Append(SenderNames(*config));
    m_choiceFrom->SetSelection(m_choiceFrom->FindString(dialog.GetSenderName()));
    m_prefs.Set(Pref::LastSender, m_choiceFrom->GetSelection());
    SavePreferences(m_prefs, wxConfigBase::Get(false));
    MarkSenderChanged();
}

void MyFrame::OnNewSender(wxCommandEvent& WXUNUSED(event))
{
    RunSenderDialog(false);
}

void MyFrame::OnEditSender(wxCommandEvent& WXUNUSED(event))
{
    RunSenderDialog(m_choiceFrom->GetSelection() != wxNOT_FOUND);
}

void MyFrame::OnDeleteSender(wxCommandEvent& WXUNUSED(event))
{
    const int iSel = m_choiceFrom->GetSelection();
    wxConfigBase* config = wxConfigBase::Get(false);
    if (iSel == wxNOT_FOUND || !config || SenderNames(*config).empty())
        return;
    const wxString wsName = m_choiceFrom->GetString(iSel);
    if (wxMessageBox(wxString::Format(_("Delete sender %s ?"), wsName), _("Confirm"),
                     wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_INFORMATION, this) != wxYES)
        return;

    MarkSenderChanged();
    DeleteSenderConfig(*config, wsName);
    config->Flush();

    const int iLeft = static_cast<int>(SenderNames(*config).size());
    m_prefs.Set(Pref::LastSender, iLeft - 1);
    if (iLeft > 0 && iSel > 0)
    {
        m_choiceFrom->Delete(iSel);
        m_choiceFrom->SetSelection(iSel - 1);
        return;
    }
    SavePreferences(m_prefs, wxConfigBase::Get(false));
    if (iLeft > 0)
        m_choiceFrom->Delete(iSel);
    else
        m_choiceFrom->Clear();
    m_choiceFrom->SetSelection(wxNOT_FOUND);
}

namespace
{
// New (bEdit false) or Edit of the selected line of a numbered list in the
// list's own editor; the choice is rebuilt from the store after OK.
template <class Editor>
void EditListLine(wxWindow* parent, wxChoice* list, const NumberedListKeys& keys, bool bEdit)
{
    if (bEdit && list->GetSelection() == wxNOT_FOUND)
        return;
    Editor dialog(parent, bEdit, list);
    wxConfigBase* config = wxConfigBase::Get(false);
    if (dialog.ShowModal() != wxID_OK || !config)
        return;
    list->Clear();
    list->Append(ReadNumberedList(*config, keys.group, keys.key));
    list->SetSelection(list->FindString(dialog.GetText(), false));
}

// Deleting writes the whole list back at once, so the store never holds an
// entry the window no longer shows and group numbers stay list positions.
void DeleteListLine(wxChoice* list, const NumberedListKeys& keys)
{
    const int iSel = list->GetSelection();
    if (iSel == wxNOT_FOUND)
        return;
    list->Delete(iSel);
    const int iCount = static_cast<int>(list->GetCount());
    list->SetSelection(iCount > 0 ? std::min(iSel, iCount - 1) : wxNOT_FOUND);
    if (wxConfigBase* config = wxConfigBase::Get(false))
        WriteNumberedList(*config, keys.group, keys.key, list->GetStrings());
}
} // namespace

void MyFrame::OnNewSubject(wxCommandEvent& WXUNUSED(event))
{
    EditListLine<MyDialogSubjEdit>(this, m_choiceSubject, kSubjectList, false);
}

void MyFrame::OnEditSubject(wxCommandEvent& WXUNUSED(event))
{
    EditListLine<MyDialogSubjEdit>(this, m_choiceSubject, kSubjectList, true);
}

void MyFrame::OnDeleteSubject(wxCommandEvent& WXUNUSED(event))
{
    DeleteListLine(m_choiceSubject, kSubjectList);
}

void MyFrame::OnNewPreamble(wxCommandEvent& WXUNUSED(event))
{
    EditListLine<MyDialogPreEdit>(this, m_choicePreamble, kPreambleList, false);
}

void MyFrame::OnEditPreamble(wxCommandEvent& WXUNUSED(event))
{
    EditListLine<MyDialogPreEdit>(this, m_choicePreamble, kPreambleList, true);
}

void MyFrame::OnDeletePreamble(wxCommandEvent& WXUNUSED(event))
{
    DeleteListLine(m_choicePreamble, kPreambleList);
}
