///////////////////////////////////////////////////////////////////////////
// One-line editor layout for subject lines and preambles. This class only
// builds the controls; behaviour lives in the dialogs derived from it.
///////////////////////////////////////////////////////////////////////////
#pragma once

#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

class MyBaseDialogEditSubj : public wxDialog
{
public:
    MyBaseDialogEditSubj(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(456, 116),
                         long style = wxDEFAULT_DIALOG_STYLE);
    ~MyBaseDialogEditSubj() override;

protected:
    wxTextCtrl* m_textLine = nullptr;
    wxStdDialogButtonSizer* m_sdbSizer = nullptr;
};
