///////////////////////////////////////////////////////////////////////////
// Parties dialog layout. This class only builds the controls and connects
// their events to virtual handlers; behaviour lives in MyDialogParties.
///////////////////////////////////////////////////////////////////////////
#include "gui/MyBaseDialogParties.h"

#include "gui/AddButton.h"
#include "gui/DesignSize.h"

#include <wx/intl.h>
#include <wx/statbox.h>

// Stacks three boxes and a button row in a dialog: a tick list, a read-only text for the selected
// entry and a read-only text for notes. Selecting a row and ticking it are wired to different
// handlers, and two of the buttons also ask a handler whether they should be enabled. Everything
// is built before the first Bind, and the dialog's own close event is bound last.
MyBaseDialogParties::MyBaseDialogParties(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                         const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* listBox = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Parties (tick who gets a report)")),
                                         wxVERTICAL);
    // The static box, not the dialog, is the parent of the control inside it, which avoids drawing
    // trouble where the box would otherwise paint over a sibling.
    m_checkListParties = new wxCheckListBox(listBox->GetStaticBox(), ID_PARTIES_LIST);
    m_checkListParties->SetToolTip(_("Each party that can stop this spam, with its best abuse contact"));
    listBox->Add(m_checkListParties, 1, wxALL | wxEXPAND, 5);
    // The boxes have proportions 3, 2 and 1, so 480 pixels of height left above the buttons become
    // 240, 160 and 80, unless a box needs more as its minimum.
    top->Add(listBox, 3, wxALL | wxEXPAND, 5);

    auto* detailsBox = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("The Selected Party")), wxVERTICAL);
    // wxTE_READONLY stops typing only; the user can still select and copy, and code can still set
    // the text.
    m_textDetails = new wxTextCtrl(detailsBox->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                                   wxDefaultSize, wxTE_MULTILINE | wxTE_READONLY);
    m_textDetails->SetToolTip(_("Its contacts, best first, each with where it came from, and what was asked"));
    detailsBox->Add(m_textDetails, 1, wxALL | wxEXPAND, 5);
    top->Add(detailsBox, 2, wxALL | wxEXPAND, 5);

    auto* notesBox = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("The Message's Web Addresses")), wxVERTICAL);
    m_textNotes = new wxTextCtrl(notesBox->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxTE_MULTILINE | wxTE_READONLY);
    m_textNotes->SetToolTip(_("Addresses that were not looked up, and why"));
    notesBox->Add(m_textNotes, 1, wxALL | wxEXPAND, 5);
    top->Add(notesBox, 1, wxALL | wxEXPAND, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_buttonLookUp = AddButton(this, buttons, ID_PARTIES_LOOK_UP, _("&Look Up"),
                               _("Look up every party of the message again"));
    m_buttonOpenForm = AddButton(this, buttons, ID_PARTIES_OPEN_FORM, _("Open &Web Form"),
                                 _("Open the selected party's abuse web form in the browser"));
    // Takes up the spare width, which keeps the first two buttons at the left edge and the last
    // two at the right.
    buttons->AddStretchSpacer();
    m_buttonSend = AddButton(this, buttons, ID_PARTIES_SEND, _("&Send Reports"),
                             _("Send one report to each ticked party"));
    m_buttonClose = AddButton(this, buttons, wxID_CLOSE, _("&Close"), _("Close the parties list"));
    top->Add(buttons, 0, wxALL | wxEXPAND, 5);

    ApplyDesignSize(this, top, size);
    Centre(wxBOTH);

    // wxEVT_LISTBOX reports a changed selection, wxEVT_CHECKLISTBOX a tick toggled by the user. A
    // Check call from code sends no event, so whatever depends on the ticks must be brought up to
    // date separately.
    m_checkListParties->Bind(wxEVT_LISTBOX, &MyBaseDialogParties::OnSelectParty, this);
    m_checkListParties->Bind(wxEVT_CHECKLISTBOX, &MyBaseDialogParties::OnTickParty, this);
    m_buttonLookUp->Bind(wxEVT_BUTTON, &MyBaseDialogParties::OnLookUp, this);
    m_buttonOpenForm->Bind(wxEVT_BUTTON, &MyBaseDialogParties::OnOpenForm, this);
    // wxWidgets sends update events again and again in idle time, so the handlers bound to them
    // should be quick and free of side effects.
    m_buttonOpenForm->Bind(wxEVT_UPDATE_UI, &MyBaseDialogParties::OnUpdateOpenForm, this);
    m_buttonSend->Bind(wxEVT_BUTTON, &MyBaseDialogParties::OnSendReports, this);
    m_buttonSend->Bind(wxEVT_UPDATE_UI, &MyBaseDialogParties::OnUpdateSendReports, this);
    m_buttonClose->Bind(wxEVT_BUTTON, &MyBaseDialogParties::OnCloseButton, this);
    // This covers the title bar's close box. The Close button goes to OnCloseButton instead and
    // passes through OnClose only if that handler calls Close.
    Bind(wxEVT_CLOSE_WINDOW, &MyBaseDialogParties::OnClose, this);
}

MyBaseDialogParties::~MyBaseDialogParties() = default;
