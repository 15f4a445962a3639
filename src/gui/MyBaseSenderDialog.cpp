///////////////////////////////////////////////////////////////////////////
// Sender configuration dialog layout. This class only builds the controls;
// behaviour lives in MyDialogSenderOptions.
///////////////////////////////////////////////////////////////////////////
#include "gui/MyBaseSenderDialog.h"

#include "gui/DesignSize.h"

#include <wx/statbox.h>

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
    const wxString wsSecurity[] = {_("None"), _("STARTTLS"), _("TLS"), _("OAuth2 (sign in with the browser)")};
    m_choiceSecurity = AddControl(grid, m_staticSecurity,
                                  new wxChoice(this, ID_SENDER_SECURITY, wxDefaultPosition, wxDefaultSize,
                                               WXSIZEOF(wsSecurity), wsSecurity),
                                  _("How the connection is protected: STARTTLS (port 587) or TLS (port 465) as mail "
                                    "providers ask; None only for a server of your own network. OAuth2: STARTTLS "
                                    "and a sign-in with the browser instead of a password"),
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

    auto* oauthBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Sign-in with the browser (OAuth2)"));
    wxWindow* box = oauthBox->GetStaticBox();
    auto* oauthGrid = new wxFlexGridSizer(0, 4, 0, 0);
    oauthGrid->AddGrowableCol(1);
    oauthGrid->AddGrowableCol(3);
    m_staticOAuthProvider = new wxStaticText(box, wxID_ANY, _("Provider:"));
    const wxString wsProviders[] = {"Google", "Microsoft", _("Other")};
    m_choiceOAuthProvider =
        AddControl(oauthGrid, m_staticOAuthProvider,
                   new wxChoice(box, ID_SENDER_OAUTH_PROVIDER, wxDefaultPosition, wxDefaultSize,
                                WXSIZEOF(wsProviders), wsProviders),
                   _("Whose accounts: Google and Microsoft come with their addresses; Other takes them typed"), false);
    m_textOAuthClientId = AddField(box, oauthGrid, m_staticOAuthClientId, _("Client ID:"), ID_SENDER_OAUTH_CLIENT_ID,
                                   _("The ID this program is registered with at the provider - empty: the one "
                                     "this build comes with"),
                                   false);
    m_textOAuthAuthUrl = AddField(box, oauthGrid, m_staticOAuthAuthUrl, _("Authorization URL:"),
                                  ID_SENDER_OAUTH_AUTH_URL, _("Where the browser signs in (https://)"), false);
    m_textOAuthClientSecret =
        AddField(box, oauthGrid, m_staticOAuthClientSecret, _("Client secret:"), ID_SENDER_OAUTH_CLIENT_SECRET,
                 _("Only where the provider gives installed programs one with their client ID"), false);
    m_textOAuthTokenUrl = AddField(box, oauthGrid, m_staticOAuthTokenUrl, _("Token URL:"), ID_SENDER_OAUTH_TOKEN_URL,
                                   _("Where the program fetches its tokens (https://)"), false);
    m_textOAuthScope = AddField(box, oauthGrid, m_staticOAuthScope, _("Scope:"), ID_SENDER_OAUTH_SCOPE,
                                _("What the sign-in allows: sending mail over SMTP"), false);
    oauthBox->Add(oauthGrid, 0, wxEXPAND);
    m_staticOAuthRegister = new wxStaticText(box, wxID_ANY, wxEmptyString);
    oauthBox->Add(m_staticOAuthRegister, 0, wxALL | wxEXPAND, 5);
    auto* signInRow = new wxBoxSizer(wxHORIZONTAL);
    m_buttonOAuthSignIn = new wxButton(box, ID_SENDER_OAUTH_SIGN_IN, _("Sign In..."));
    m_buttonOAuthSignIn->SetToolTip(_("Opens your browser at the provider's sign-in page; the sign-in is kept in "
                                      "the desktop's keyring"));
    signInRow->Add(m_buttonOAuthSignIn, 0, wxALL, 5);
    m_staticOAuthState = new wxStaticText(box, wxID_ANY, wxEmptyString);
    signInRow->Add(m_staticOAuthState, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    oauthBox->Add(signInRow, 0, wxEXPAND);
    top->Add(oauthBox, 0, wxALL | wxEXPAND, 5);

    m_sdbSizer = CreateStdDialogButtonSizer(wxOK | wxCANCEL);
    top->Add(m_sdbSizer, 0, wxALL | wxEXPAND, 5);

    m_choiceSecurity->Bind(wxEVT_CHOICE, &MyBaseSenderDialog::OnSecurityChoice, this);
    m_choiceOAuthProvider->Bind(wxEVT_CHOICE, &MyBaseSenderDialog::OnOAuthProviderChoice, this);
    m_buttonOAuthSignIn->Bind(wxEVT_BUTTON, &MyBaseSenderDialog::OnOAuthSignIn, this);
    Bind(wxEVT_UPDATE_UI, &MyBaseSenderDialog::OnUpdateOAuth, this);

    ApplyDesignSize(this, top, size);
    Centre(wxBOTH);
}

MyBaseSenderDialog::~MyBaseSenderDialog() = default;
