// Edits one line of a numbered list shown in a choice of the main window
// (subject lines, preambles) and stores it in the list's settings group.
#pragma once

#include "gui/MyBaseDialogEditSubj.h"

#include <wx/choice.h>

class MyDialogLineEdit : public MyBaseDialogEditSubj
{
public:
    // wsGroup and wsKey name the list in the store ("/Subject", "Subject");
    // list is the main window's choice that shows it (null: a plain one-line
    // editor that touches neither store nor list); lIcon the refusal box's icon.
    MyDialogLineEdit(wxWindow* parent, bool bEdit, const wxString& wsTitle, const wxString& wsGroup,
                     const wxString& wsKey, wxChoice* list, long lIcon);
    ~MyDialogLineEdit() override;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    wxString GetText() const { return m_textLine->GetValue(); }
    void SetText(const wxString& wsText) { m_textLine->ChangeValue(wsText); }
    void SetTextToolTip(const wxString& wsTip) { m_textLine->SetToolTip(wsTip); }

private:
    bool m_bEdit;
    wxString m_wsGroup;
    wxString m_wsKey;
    wxChoice* m_list;
    long m_lIcon;
    int m_iTarget = -1;  // the list position (and group number) the text goes to
};
