///////////////////////////////////////////////////////////////////////////
// WhoIs dialog layout. This class only builds the controls and connects
// their events to virtual handlers; behaviour lives in MyDialogWhoIs.
///////////////////////////////////////////////////////////////////////////
#pragma once

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

class MessageCtrl;

enum
{
    ID_WHOIS_DIALOG = 1032,
    ID_LOOK_IT_UP = 1033,
    ID_PUT_TO_MAIN = 1034,
    ID_CHOICE_PROXY = 1035
};

class MyBaseDialogWhoIs : public wxDialog
{
public:
    MyBaseDialogWhoIs(wxWindow* parent, wxWindowID id = ID_WHOIS_DIALOG,
                      const wxString& title = _("Norvex WhoIs Lookup"), const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxSize(579, 675), long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~MyBaseDialogWhoIs() override;

protected:
    wxPanel* m_panel = nullptr;
    wxTextCtrl* m_textIp = nullptr;
    wxButton* m_buttonPasteIp = nullptr;
    wxButton* m_buttonLookItUp = nullptr;
    wxButton* m_buttonPutToMain = nullptr;
    wxButton* m_buttonStopLookup = nullptr;
    wxButton* m_buttonClearResults = nullptr;
    wxButton* m_buttonAskAgain = nullptr;
    wxChoice* m_choiceProxy = nullptr;
    wxButton* m_buttonNewProxy = nullptr;
    wxButton* m_buttonEditProxy = nullptr;
    wxButton* m_buttonDeleteProxy = nullptr;
    wxSpinCtrl* m_spinConnectTimeout = nullptr;
    wxSpinCtrl* m_spinReplyTimeout = nullptr;
    wxButton* m_buttonApply = nullptr;
    MessageCtrl* m_textResults = nullptr;
    wxStdDialogButtonSizer* m_sdbSizer = nullptr;
    wxButton* m_sdbSizerOK = nullptr;
    wxButton* m_sdbSizerCancel = nullptr;

    // Virtual event handlers, override them in your derived class
    virtual void OnPasteIP(wxCommandEvent& event) { event.Skip(); }
    virtual void OnLookItUp(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPutItToMain(wxCommandEvent& event) { event.Skip(); }
    virtual void OnStopLookup(wxCommandEvent& event) { event.Skip(); }
    virtual void OnClearResults(wxCommandEvent& event) { event.Skip(); }
    virtual void OnProxySelected(wxCommandEvent& event) { event.Skip(); }
    virtual void OnNewProxy(wxCommandEvent& event) { event.Skip(); }
    virtual void OnEditProxy(wxCommandEvent& event) { event.Skip(); }
    virtual void OnDeleteProxy(wxCommandEvent& event) { event.Skip(); }
    virtual void OnApply(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAskAgain(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateAskAgain(wxUpdateUIEvent& event) { event.Skip(); }
};
