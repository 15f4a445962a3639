///////////////////////////////////////////////////////////////////////////
// One-line editor layout for subject lines and preambles. This class only
// builds the controls; behaviour lives in the dialogs derived from it.
///////////////////////////////////////////////////////////////////////////
#include "gui/MyBaseDialogEditSubj.h"

#include "gui/DesignSize.h"

#include <wx/intl.h>
#include <wx/statbox.h>

MyBaseDialogEditSubj::MyBaseDialogEditSubj(wxWindow* parent, wxWindowID id, const wxString& title,
                                           const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, wxEmptyString), wxVERTICAL);
    m_textLine = new wxTextCtrl(box->GetStaticBox(), wxID_ANY, wxEmptyString);
    m_textLine->SetToolTip(_("Text to be used for a new subject or preamble line"));
    box->Add(m_textLine, 0, wxALL | wxEXPAND, 5);
    top->Add(box, 1, wxALL | wxEXPAND, 5);

    m_sdbSizer = CreateStdDialogButtonSizer(wxOK | wxCANCEL);
    top->Add(m_sdbSizer, 0, wxALL | wxEXPAND, 5);

    ApplyDesignSize(this, top, size);
    Centre(wxBOTH);

    m_textLine->SetFocus();
}

MyBaseDialogEditSubj::~MyBaseDialogEditSubj() = default;
