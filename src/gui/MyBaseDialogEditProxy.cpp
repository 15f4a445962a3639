///////////////////////////////////////////////////////////////////////////
// WhoIs server editor layout. This class only builds the controls;
// behaviour lives in MyDialogProxyEdit.
///////////////////////////////////////////////////////////////////////////
#include "gui/MyBaseDialogEditProxy.h"

#include "gui/DesignSize.h"

#include <wx/intl.h>

namespace
{
wxTextCtrl* AddField(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxString& tooltip)
{
    auto* box = new wxStaticBoxSizer(new wxStaticBox(parent, wxID_ANY, label), wxVERTICAL);
    auto* field = new wxTextCtrl(box->GetStaticBox(), wxID_ANY, wxEmptyString);
    field->SetToolTip(tooltip);
    box->Add(field, 0, wxALL | wxEXPAND, 5);
    sizer->Add(box, 0, wxALL | wxEXPAND, 5);
    return field;
}
} // namespace

MyBaseDialogEditProxy::MyBaseDialogEditProxy(wxWindow* parent, wxWindowID id, const wxString& title,
                                             const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* dialogSizer = new wxBoxSizer(wxVERTICAL);
    auto* outerBox = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, wxEmptyString), wxVERTICAL);
    m_textName = AddField(outerBox->GetStaticBox(), outerBox, _("Name"), _("Name of the WhoIs server"));
    m_textUrl = AddField(outerBox->GetStaticBox(), outerBox, _("URL"), _("The URL of this WhoIs server"));
    dialogSizer->Add(outerBox, 1, wxALL | wxEXPAND, 5);

    m_sdbSizer = new wxStdDialogButtonSizer();
    m_sdbSizerOK = new wxButton(this, wxID_OK);
    m_sdbSizer->AddButton(m_sdbSizerOK);
    m_sdbSizerCancel = new wxButton(this, wxID_CANCEL);
    m_sdbSizer->AddButton(m_sdbSizerCancel);
    m_sdbSizer->Realize();
    dialogSizer->Add(m_sdbSizer, 0, wxALL | wxEXPAND, 5);

    ApplyDesignSize(this, dialogSizer, size);
}

MyBaseDialogEditProxy::~MyBaseDialogEditProxy() = default;
