///////////////////////////////////////////////////////////////////////////
// WhoIs server editor layout. This class only builds the controls;
// behaviour lives in MyDialogProxyEdit.
///////////////////////////////////////////////////////////////////////////
#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

class MyBaseDialogEditProxy : public wxDialog
{
public:
    MyBaseDialogEditProxy(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = _("Proxy"),
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(344, 191),
                          long style = wxDEFAULT_DIALOG_STYLE);
    ~MyBaseDialogEditProxy() override;

protected:
    wxTextCtrl* m_textName = nullptr;
    wxTextCtrl* m_textUrl = nullptr;
    wxStdDialogButtonSizer* m_sdbSizer = nullptr;
    wxButton* m_sdbSizerOK = nullptr;
    wxButton* m_sdbSizerCancel = nullptr;
};
