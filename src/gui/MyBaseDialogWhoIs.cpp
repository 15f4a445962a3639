///////////////////////////////////////////////////////////////////////////
// WhoIs dialog layout. This class only builds the controls and connects
// their events to virtual handlers; behaviour lives in MyDialogWhoIs.
///////////////////////////////////////////////////////////////////////////
#include "gui/MyBaseDialogWhoIs.h"

#include "frame/MessageCtrl.h"
#include "gui/AddButton.h"
#include "gui/DesignSize.h"

#include <wx/intl.h>

namespace
{
constexpr int kButtonFlags = wxALL | wxALIGN_CENTER_VERTICAL;

wxSpinCtrl* AddTimeout(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxString& tooltip)
{
    auto* box = new wxStaticBoxSizer(new wxStaticBox(parent, wxID_ANY, label), wxVERTICAL);
    auto* spin = new wxSpinCtrl(box->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, 1, 60, 1);
    spin->SetToolTip(tooltip);
    spin->Enable(false);
    box->Add(spin, 0, wxALL, 5);
    // GTK sizes a static box by its contents alone, so a label wider than the
    // spin control would be cut off: the box is kept at least as wide as it.
    box->Add(box->GetStaticBox()->GetTextExtent(label).x + 20, 0);
    sizer->Add(box, 0, wxALL, 5);
    return spin;
}
} // namespace

MyBaseDialogWhoIs::MyBaseDialogWhoIs(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                     const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* dialogSizer = new wxBoxSizer(wxVERTICAL);
    m_panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_panel->SetToolTip(_("Look up IP address on left using the WhoIs server selected below"));
    auto* stack = new wxBoxSizer(wxVERTICAL);

    // The address and the commands on it
    auto* ipBox = new wxStaticBoxSizer(new wxStaticBox(m_panel, wxID_ANY, _("IP Address to look up")), wxHORIZONTAL);
    wxWindow* ipParent = ipBox->GetStaticBox();
    m_textIp = new wxTextCtrl(ipParent, wxID_ANY, wxEmptyString);
    m_textIp->SetToolTip(_("Paste or enter an IP address to be looked up"));
    ipBox->Add(m_textIp, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_buttonPasteIp = AddButton(ipParent, ipBox, wxID_ANY, _("Paste IP"), _("Paste IP from clipboard"), kButtonFlags);
    m_buttonLookItUp = AddButton(ipParent, ipBox, ID_LOOK_IT_UP, _("Look it up!"), wxEmptyString, kButtonFlags);
    m_buttonPutToMain = AddButton(ipParent, ipBox, ID_PUT_TO_MAIN, _("Put to &Main"),
                                  _("Copy selection to Domain selector window on main window"), kButtonFlags);
    m_buttonStopLookup = AddButton(ipParent, ipBox, wxID_ANY, _("&Stop Lookup"), _("Stop the WhoIs Lookup"),
                                   kButtonFlags);
    ipBox->AddStretchSpacer();
    m_buttonClearResults = AddButton(ipParent, ipBox, wxID_ANY, _("Clear Results"), _("Clear the 'Results' window"),
                                     kButtonFlags);
    stack->Add(ipBox, 0, wxALL | wxEXPAND, 5);

    // The server and the stored time-outs
    auto* proxyBox = new wxStaticBoxSizer(new wxStaticBox(m_panel, wxID_ANY, _("WhoIs Proxy")), wxVERTICAL);
    wxWindow* proxyParent = proxyBox->GetStaticBox();
    auto* proxyRow = new wxBoxSizer(wxHORIZONTAL);
    m_choiceProxy = new wxChoice(proxyParent, ID_CHOICE_PROXY);
    m_choiceProxy->SetToolTip(_("WhoIs server to be used for IP lookup"));
    proxyRow->Add(m_choiceProxy, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_buttonNewProxy = AddButton(proxyParent, proxyRow, wxID_ANY, _("New"), _("Define a new proxy"), kButtonFlags);
    m_buttonEditProxy = AddButton(proxyParent, proxyRow, wxID_ANY, _("Edit"), _("Edit the currently selected proxy"),
                                  kButtonFlags);
    m_buttonDeleteProxy = AddButton(proxyParent, proxyRow, wxID_ANY, _("Delete"),
                                    _("Delete the currently selected Proxy"), kButtonFlags);
    proxyBox->Add(proxyRow, 0, wxEXPAND, 0);
    auto* timeoutRow = new wxBoxSizer(wxHORIZONTAL);
    m_spinConnectTimeout = AddTimeout(proxyParent, timeoutRow, _("Connect Timeout (sec)"),
                                      _("Seconds to wait for a connection with theserver"));
    m_spinReplyTimeout = AddTimeout(proxyParent, timeoutRow, _("Reply Timeout (sec)"),
                                    _("Seconds to wait for a reply from server"));
    m_buttonApply = AddButton(proxyParent, timeoutRow, wxID_ANY, _("Apply"), wxEmptyString, kButtonFlags);
    m_buttonApply->Enable(false);
    proxyBox->Add(timeoutRow, 0, wxEXPAND, 0);
    stack->Add(proxyBox, 0, wxALL | wxEXPAND, 5);

    // The answer
    auto* resultsBox = new wxStaticBoxSizer(new wxStaticBox(m_panel, wxID_ANY, _("WhoIs Results")), wxVERTICAL);
    m_textResults = new MessageCtrl(resultsBox->GetStaticBox(), wxID_ANY);
    m_textResults->SetToolTip(_("WhoIs lookup results "));
    resultsBox->Add(m_textResults, 1, wxALL | wxEXPAND, 5);
    // Under the answer it replaces: a kept answer is asked for again.
    m_buttonAskAgain = AddButton(resultsBox->GetStaticBox(), resultsBox, wxID_ANY, _("Ask &Again"),
                                 _("Ask the servers again instead of showing the answer kept from an earlier lookup"),
                                 wxALL);
    stack->Add(resultsBox, 1, wxALL | wxEXPAND, 5);

    m_sdbSizer = new wxStdDialogButtonSizer();
    m_sdbSizerOK = new wxButton(m_panel, wxID_OK);
    m_sdbSizer->AddButton(m_sdbSizerOK);
    m_sdbSizerCancel = new wxButton(m_panel, wxID_CANCEL);
    m_sdbSizer->AddButton(m_sdbSizerCancel);
    m_sdbSizer->Realize();
    stack->Add(m_sdbSizer, 0, wxALL | wxEXPAND, 5);

    m_panel->SetSizer(stack);
    dialogSizer->Add(m_panel, 1, wxEXPAND, 0);
    ApplyDesignSize(this, dialogSizer, size);

    // Connect events
    m_buttonPasteIp->Bind(wxEVT_BUTTON, &MyBaseDialogWhoIs::OnPasteIP, this);
    m_buttonLookItUp->Bind(wxEVT_BUTTON, &MyBaseDialogWhoIs::OnLookItUp, this);
    m_buttonPutToMain->Bind(wxEVT_BUTTON, &MyBaseDialogWhoIs::OnPutItToMain, this);
    m_buttonStopLookup->Bind(wxEVT_BUTTON, &MyBaseDialogWhoIs::OnStopLookup, this);
    m_buttonClearResults->Bind(wxEVT_BUTTON, &MyBaseDialogWhoIs::OnClearResults, this);
    m_buttonAskAgain->Bind(wxEVT_BUTTON, &MyBaseDialogWhoIs::OnAskAgain, this);
    m_buttonAskAgain->Bind(wxEVT_UPDATE_UI, &MyBaseDialogWhoIs::OnUpdateAskAgain, this);
    m_choiceProxy->Bind(wxEVT_CHOICE, &MyBaseDialogWhoIs::OnProxySelected, this);
    m_buttonNewProxy->Bind(wxEVT_BUTTON, &MyBaseDialogWhoIs::OnNewProxy, this);
    m_buttonEditProxy->Bind(wxEVT_BUTTON, &MyBaseDialogWhoIs::OnEditProxy, this);
    m_buttonDeleteProxy->Bind(wxEVT_BUTTON, &MyBaseDialogWhoIs::OnDeleteProxy, this);
    m_buttonApply->Bind(wxEVT_BUTTON, &MyBaseDialogWhoIs::OnApply, this);
}

MyBaseDialogWhoIs::~MyBaseDialogWhoIs() = default;
