///////////////////////////////////////////////////////////////////////////
// Parties dialog layout. This class only builds the controls and connects
// their events to virtual handlers; behaviour lives in MyDialogParties.
///////////////////////////////////////////////////////////////////////////
#pragma once

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

// Declares the window identifiers and the base class of a dialog that pairs a tick list with
// details, notes and action buttons. The constructor fills the protected pointers and binds the
// events; a derived class supplies the behaviour by overriding the virtual methods. Events are
// bound to the control objects, so the identifiers do not decide which method runs.
enum
{
    ID_PARTIES_DIALOG = 1070,
    ID_PARTIES_LIST = 1071,
    ID_PARTIES_LOOK_UP = 1072,
    ID_PARTIES_OPEN_FORM = 1073,
    ID_PARTIES_SEND = 1074
};

class MyBaseDialogParties : public wxDialog
{
public:
    MyBaseDialogParties(wxWindow* parent, wxWindowID id = ID_PARTIES_DIALOG,
                        const wxString& title = _("Norvex - Who Can Stop This Spam"),
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(640, 560),
                        long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~MyBaseDialogParties() override;

protected:
    // Row index is what ties a tick or a selection to its data: both list events carry it in
    // GetInt.
    wxCheckListBox* m_checkListParties = nullptr;
    wxTextCtrl* m_textDetails = nullptr;
    wxTextCtrl* m_textNotes = nullptr;
    wxButton* m_buttonLookUp = nullptr;
    wxButton* m_buttonOpenForm = nullptr;
    wxButton* m_buttonSend = nullptr;
    wxButton* m_buttonClose = nullptr;

    // Virtual event handlers, override them in your derived class
    virtual void OnSelectParty(wxCommandEvent& event) { event.Skip(); }
    virtual void OnTickParty(wxCommandEvent& event) { event.Skip(); }
    virtual void OnLookUp(wxCommandEvent& event) { event.Skip(); }
    virtual void OnOpenForm(wxCommandEvent& event) { event.Skip(); }
    // An override calls event.Enable with the wanted state; the default only skips, which leaves
    // the button as it is.
    virtual void OnUpdateOpenForm(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnSendReports(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateSendReports(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnCloseButton(wxCommandEvent& event) { event.Skip(); }
    // Skipping hands the event on to wxDialog, which closes the window. An override that neither
    // skips nor closes the dialog itself keeps it open.
    virtual void OnClose(wxCloseEvent& event) { event.Skip(); }
};
