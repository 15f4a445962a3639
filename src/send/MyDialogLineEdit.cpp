#include "send/MyDialogLineEdit.h"

#include "core/config/NamedLists.h"

#include <wx/msgdlg.h>

MyDialogLineEdit::MyDialogLineEdit(wxWindow* parent, bool bEdit, const wxString& wsTitle, const wxString& wsGroup,
                                   const wxString& wsKey, wxChoice* list, long lIcon)
    : MyBaseDialogEditSubj(parent, wxID_ANY, wsTitle), m_bEdit(bEdit), m_wsGroup(wsGroup), m_wsKey(wsKey),
      m_list(list), m_lIcon(lIcon)
{
}

MyDialogLineEdit::~MyDialogLineEdit() = default;

bool MyDialogLineEdit::TransferDataToWindow()
{
    if (!m_list)
        return true;
    wxConfigBase* config = wxConfigBase::Get(false);
    if (m_bEdit)
    {
        m_iTarget = m_list->GetSelection();
        if (m_iTarget != wxNOT_FOUND)
            m_textLine->ChangeValue(m_list->GetString(m_iTarget));
    }
    else
    {
        m_iTarget = config ? static_cast<int>(ListSubgroups(*config, m_wsGroup).size()) : 0;
    }
    return true;
}

bool MyDialogLineEdit::TransferDataFromWindow()
{
    const wxString wsText = m_textLine->GetValue();
    // A lone carriage return breaks a line as much as a line feed does.
    if (wsText.find_first_of("\r\n") != wxString::npos)
    {
        wxMessageBox(_("Multi-Line Sender??"), wxEmptyString, wxOK | m_lIcon, this);
        return false;
    }
    if (!m_list)
        return true;
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config || m_iTarget < 0)
        return false;

    // The whole list goes back with the line in place, so that group numbers
    // stay list positions even when the file held gaps or other names.
    wxArrayString items = m_list->GetStrings();
    if (m_iTarget < static_cast<int>(items.size()))
        items[m_iTarget] = wsText;
    else
        items.Add(wsText);
    WriteNumberedList(*config, m_wsGroup, m_wsKey, items);
    return true;
}
