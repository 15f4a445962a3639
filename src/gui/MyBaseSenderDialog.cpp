///////////////////////////////////////////////////////////////////////////
// Sender configuration dialog layout. This class only builds the controls;
// behaviour lives in MyDialogSenderOptions.
///////////////////////////////////////////////////////////////////////////
#include "gui/MyBaseSenderDialog.h"

#include "gui/DesignSize.h"

#include <wx/intl.h>

namespace
{
// One label and its single-line field in the grid; labels of required fields are red.
template <class Field>
Field* AddControl(wxSizer* grid, wxStaticText* label, Field* field, const wxString& wsTooltip, bool bRequired)
{
    if (bRequired)
        label->SetForegroundColour(wxColour(255, 0, 0));
    grid->Add(label, 0, wxALL | wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT, 5);
    field->SetToolTip(wsTooltip);
    grid->Add(field, 1, wxALL | wxEXPAND, 5);
    return field;
}

wxTextCtrl* AddField(wxWindow* parent, wxSizer* grid, wxStaticText*& label, const wxString& wsLabel, wxWindowID id,
                     const wxString& wsTooltip, bool bRequired, long style = 0)
{
    label = new wxStaticText(parent, wxID_ANY, wsLabel);
    return AddControl(grid, label, new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, style),
                      wsTooltip, bRequired);
}
} // namespace

MyBaseSenderDialog::MyBaseSenderDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                       const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(0, 4, 0, 0);
    grid->AddGrowableCol(1);
    grid->AddGrowableCol(3);
    grid->SetFlexibleDirection(wxBOTH);

    m_textName = AddField(this, grid, m_staticName, _("Name:"), ID_SENDER_NAME,
                          _("Name of this configuration - Mandatory"), true);
    m_textSmtp = AddField(this, grid, m_staticSmtp, _("SMTP Server:"), ID_SENDER_SMTP,
                          _("The mail server to which the report will be sent - Mandatory"), true);
    m_textPort = AddField(this, grid, m_staticPort, _("Port:"), ID_SENDER_PORT,
                          _("The port to use - defaults to 25 - Mandatory"), true);
    m_textHelo = AddField(this, grid, m_staticHelo, _("HELO:"), ID_SENDER_HELO,
                          _("Name of sender's machine\nFilled in automatically"), false);
    m_textHelo->SetHelpText(_("The current machine's name"));
    m_textHelo->Enable(false);
    m_textFromAddress = AddField(this, grid, m_staticFromAddress, _("From Address:"), ID_SENDER_FROM_ADDRESS,
                                 _("The 'From:' address to use for the report - Mandatory"), true);
    m_textFromName = AddField(this, grid, m_staticFromName, _(" From Name:"), ID_SENDER_FROM_NAME,
                              _("The name of the user reporting the SPAM - optional"), false);
    m_textBcc = AddField(this, grid, m_staticBcc, _("  BCC:"), ID_SENDER_BCC,
                         _("Any BCC: e-mail address which should receive a copy - optional"), false);
    m_textOrganization = AddField(this, grid, m_staticOrganization, _("Organization:  "), ID_SENDER_ORGANIZATION,
                                  _("The name of the organization reporting the SPAM - optional"), false);
    m_textReportNmbr = AddField(this, grid, m_staticReportNmbr, _("Next Report Number:"), ID_SENDER_REPORT_NMBR,
                                _("The report number format to use - see 'Help' "), true);
    m_staticSecurity = new wxStaticText(this, wxID_ANY, _("Security:"));
    const wxString wsSecurity[] = {_("None"), _("STARTTLS"), _("TLS")};
    m_choiceSecurity = AddControl(grid, m_staticSecurity,
                                  new wxChoice(this, ID_SENDER_SECURITY, wxDefaultPosition, wxDefaultSize,
                                               WXSIZEOF(wsSecurity), wsSecurity),
                                  _("How the connection is protected: STARTTLS (port 587) or TLS (port 465) as mail "
                                    "providers ask; None only for a server of your own network"),
                                  false);
    m_textUser = AddField(this, grid, m_staticUser, _("User name:"), ID_SENDER_USER,
                          _("The name you log in to the mail server with - empty when it needs no login"), false);
    m_textPassword = AddField(this, grid, m_staticPassword, _("Password:"), ID_SENDER_PASSWORD,
                              _("The login's password - kept in the desktop's keyring, never in the settings file"),
                              false, wxTE_PASSWORD);
    m_staticMyAddresses = new wxStaticText(this, wxID_ANY, _("My addresses:"));
    grid->Add(m_staticMyAddresses, 0, wxALL | wxALIGN_RIGHT, 5);
    m_textMyAddresses = new wxTextCtrl(this, ID_SENDER_MY_ADDRESSES, wxEmptyString, wxDefaultPosition,
                                       wxSize(-1, 60), wxTE_MULTILINE);
    m_textMyAddresses->SetToolTip(_("The mailboxes the spam reaches you at, one a line: munging hides each of them"));
    grid->Add(m_textMyAddresses, 1, wxALL | wxEXPAND, 5);
    m_staticReportFormat = new wxStaticText(this, wxID_ANY, _("Report format:"));
    grid->Add(m_staticReportFormat, 0, wxALL | wxALIGN_RIGHT, 5);
    const wxString asFormats[] = {_("Inline text"), _("ARF (abuse feedback report)")};
    m_choiceReportFormat = new wxChoice(this, ID_SENDER_REPORT_FORMAT, wxDefaultPosition, wxDefaultSize, 2, asFormats);
    m_choiceReportFormat->SetToolTip(_("Inline text: the message follows your preamble. ARF: the Abuse Reporting "
                                       "Format (RFC 5965) that abuse desks read by machine"));
    grid->Add(m_choiceReportFormat, 0, wxALL | wxALIGN_TOP, 5);
    top->Add(grid, 1, wxEXPAND, 5);

    m_sdbSizer = CreateStdDialogButtonSizer(wxOK | wxCANCEL);
    top->Add(m_sdbSizer, 0, wxALL | wxEXPAND, 5);

    m_choiceSecurity->Bind(wxEVT_CHOICE, &MyBaseSenderDialog::OnSecurityChoice, this);

    ApplyDesignSize(this, top, size);
    Centre(wxBOTH);
}

MyBaseSenderDialog::~MyBaseSenderDialog() = default;
