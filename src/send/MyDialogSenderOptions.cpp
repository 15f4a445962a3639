#include "send/MyDialogSenderOptions.h"

#include "core/net/StopSignal.h"
#include "core/oauth/AccessTokens.h"
#include "core/send/PasswordStore.h"
#include "frame/WorkWithProgress.h"
#include "core/send/SenderConfig.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <chrono>
#include <future>

MyDialogSenderOptions::MyDialogSenderOptions(wxWindow* parent, const wxString& wsSenderToEdit,
                                             PasswordStore& passwords, OpenBrowserHook openBrowser,
                                             bool bReportNmbrWanted)
    : MyBaseSenderDialog(parent),
      m_wsOriginalName(wsSenderToEdit),
      m_passwords(passwords),
      m_openBrowser(std::move(openBrowser)),
      m_bReportNmbrWanted(bReportNmbrWanted)
{
}

MyDialogSenderOptions::~MyDialogSenderOptions() = default;

bool MyDialogSenderOptions::TransferDataToWindow()
{
    const bool bReportNmbr = m_bReportNmbrWanted;
    m_staticReportNmbr->Enable(bReportNmbr);
    m_textReportNmbr->Enable(bReportNmbr);

    wxConfigBase* config = wxConfigBase::Get(false);
    if (!m_wsOriginalName.empty() && config)
    {
        const SenderConfig sender = ReadSenderConfig(*config, m_wsOriginalName);
        m_textName->ChangeValue(sender.wsLabel);
        m_textSmtp->ChangeValue(sender.wsSmtp);
        m_textPort->ChangeValue(sender.wsPort);
        ChooseSecurity(SecurityFromText(sender.wsSecurity));
        if (SignsInWithOAuth(sender))
            m_choiceSecurity->SetSelection(kOAuthChoice);
        m_textOAuthAuthUrl->ChangeValue(sender.wsOAuthAuthUrl);
        m_textOAuthTokenUrl->ChangeValue(sender.wsOAuthTokenUrl);
        m_textOAuthScope->ChangeValue(sender.wsOAuthScope);
        m_textOAuthClientId->ChangeValue(sender.wsOAuthClientId);
        m_textOAuthClientSecret->ChangeValue(sender.wsOAuthClientSecret);
        ShowProvider(sender.wsOAuthProvider);
        m_textUser->ChangeValue(sender.wsUser);
        m_textFromAddress->ChangeValue(sender.wsFromAddress);
        m_textFromName->ChangeValue(sender.wsFromName);
        m_textBcc->ChangeValue(sender.wsBcc);
        m_textOrganization->ChangeValue(sender.wsOrganization);
        m_textReportNmbr->ChangeValue(bReportNmbr ? sender.wsReportNmbr : wxString());
        m_textMyAddresses->ChangeValue(sender.wsMyAddresses);
        m_choiceReportFormat->SetSelection(WantsArfReport(sender) ? 1 : 0);
    }
    else
    {
        // Mail providers take reports by submission with STARTTLS.
        ChooseSecurity(SmtpSecurity::StartTls);
        m_textPort->ChangeValue(wxString::Format("%u", DefaultPortOf(SmtpSecurity::StartTls)));
        m_choiceReportFormat->SetSelection(0);
        ShowProvider(OAuthProviders().front().wsName);
    }
    // A stored password is never shown; typing one replaces it.
    m_textPassword->SetHint(_("unchanged"));
    // The greeting uses the host's own name, without its domain.
    m_textHelo->ChangeValue(wxGetHostName());
    return true;
}

SenderConfig MyDialogSenderOptions::SenderFromWindow() const
{
    SenderConfig sender;
    sender.wsLabel = m_textName->GetValue();
    sender.wsSmtp = m_textSmtp->GetValue();
    sender.wsPort = m_textPort->GetValue();
    sender.wsSecurity = SecurityText(ChosenSecurity());
    sender.wsUser = m_textUser->GetValue();
    sender.wsFromAddress = m_textFromAddress->GetValue();
    sender.wsFromName = m_textFromName->GetValue();
    sender.wsBcc = m_textBcc->GetValue();
    sender.wsOrganization = m_textOrganization->GetValue();
    sender.wsReportNmbr = m_textReportNmbr->GetValue();
    sender.wsMyAddresses = m_textMyAddresses->GetValue();
    sender.wsReportFormat = m_choiceReportFormat->GetSelection() == 1 ? kReportFormatArf : kReportFormatText;
    if (OAuthChosen())
        sender.wsSecurity = kSecurityOAuth2;
    sender.wsOAuthProvider = OAuthProviders()[static_cast<size_t>(m_choiceOAuthProvider->GetSelection())].wsName;
    // A preset's addresses are its own; only Other keeps what was typed.
    if (sender.wsOAuthProvider == kOtherProvider)
    {
        sender.wsOAuthAuthUrl = m_textOAuthAuthUrl->GetValue();
        sender.wsOAuthTokenUrl = m_textOAuthTokenUrl->GetValue();
        sender.wsOAuthScope = m_textOAuthScope->GetValue();
    }
    sender.wsOAuthClientId = m_textOAuthClientId->GetValue();
    sender.wsOAuthClientSecret = m_textOAuthClientSecret->GetValue();
    return sender;
}

bool MyDialogSenderOptions::TransferDataFromWindow()
{
    const SenderConfig sender = SenderFromWindow();

    const bool bReportNmbr = m_bReportNmbrWanted;
    wxString wsRefusal = CheckSenderConfig(sender, bReportNmbr);
    if (wsRefusal.empty() && SignsInWithOAuth(sender))
        wsRefusal = sender.wsUser.empty() ? _("Enter the account's address as the user name to sign in with.")
                                          : CheckOAuthClient(OAuthClientOf(sender));
    if (!wsRefusal.empty())
    {
        wxMessageBox(wsRefusal, wxEmptyString, wxOK | wxICON_EXCLAMATION, this);
        return false;
    }

    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config)
        return false;
    // A renamed configuration replaces its old group.
    if (!m_wsOriginalName.empty() && m_wsOriginalName != sender.wsLabel)
    {
        DeleteSenderConfig(*config, m_wsOriginalName);
        config->Flush();
    }
    WriteSenderConfig(*config, sender.wsLabel, sender, bReportNmbr);

    const wxString wsPassword = m_textPassword->GetValue();
    // A sender signed in with the browser keeps a token, not a password.
    if (SignsInWithOAuth(sender) || sender.wsUser.empty() || wsPassword.empty())
        return true;
    // The keyring may take its time (a locked one asks for its own password)
    // or never answer: it is asked beside the window, and Cancel ends the wait.
    wxString wsWhy;
    bool bStored = false;
    RunWithProgress(this, _("Password"), _("Storing the password in the keyring ..."), [&](const StopSignal& stop) {
        bStored = m_passwords.Store(sender.wsSmtp, sender.wsUser, wsPassword, wsWhy, &stop);
    });
    if (!bStored)
        wxMessageBox(wxString::Format(_("No keyring took the password (%s).\nIt is kept only until the program "
                                        "ends; after that it is asked for when a report is sent."),
                                      wsWhy),
                     _("Password"), wxOK | wxICON_INFORMATION, this);
    return true;
}

void MyDialogSenderOptions::OnSecurityChoice(wxCommandEvent& WXUNUSED(event))
{
    const wxString wsPort = m_textPort->GetValue();
    for (SmtpSecurity security : {SmtpSecurity::None, SmtpSecurity::StartTls, SmtpSecurity::Tls})
        if (wsPort.empty() || wsPort == wxString::Format("%u", DefaultPortOf(security)))
        {
            m_textPort->ChangeValue(wxString::Format("%u", DefaultPortOf(ChosenSecurity())));
            return;
        }
}

void MyDialogSenderOptions::ShowProvider(const wxString& wsName)
{
    const OAuthProvider& provider = OAuthProviderNamed(wsName);
    for (size_t i = 0; i < OAuthProviders().size(); ++i)
        if (OAuthProviders()[i].wsName == provider.wsName)
            m_choiceOAuthProvider->SetSelection(static_cast<int>(i));
    if (provider.wsName != kOtherProvider)
    {
        m_textOAuthAuthUrl->ChangeValue(wxString::FromUTF8(provider.client.authUrl));
        m_textOAuthTokenUrl->ChangeValue(wxString::FromUTF8(provider.client.tokenUrl));
        m_textOAuthScope->ChangeValue(wxString::FromUTF8(provider.client.scope));
    }
    wxString wsRegister;
    if (provider.wsName == kOtherProvider)
        wsRegister = _("Register this program as an installed (desktop) application with your provider and enter "
                       "its addresses and the client ID it gives you.");
    else if (provider.client.clientId.empty())
        wsRegister = wxString::Format(_("This build has no client ID for %s: register one (a desktop application) at "
                                        "%s and enter it here."),
                                      provider.wsName, provider.wsRegisterAt);
    else
        wsRegister = wxString::Format(_("This build comes with a client ID for %s; a client ID of your own "
                                        "(registered at %s) may be entered instead."),
                                      provider.wsName, provider.wsRegisterAt);
    m_staticOAuthRegister->SetLabel(wsRegister);
    m_staticOAuthRegister->Wrap(GetClientSize().x > 40 ? GetClientSize().x - 30 : 600);
    Layout();
}

void MyDialogSenderOptions::OnOAuthProviderChoice(wxCommandEvent& WXUNUSED(event))
{
    const OAuthProvider& provider = OAuthProviders()[static_cast<size_t>(m_choiceOAuthProvider->GetSelection())];
    if (m_textSmtp->GetValue().empty())
        m_textSmtp->ChangeValue(provider.wsSmtpServer);
    ShowProvider(provider.wsName);
}

void MyDialogSenderOptions::OnUpdateOAuth(wxUpdateUIEvent& event)
{
    const bool bOAuth = OAuthChosen();
    const bool bOther = m_choiceOAuthProvider->GetSelection() == static_cast<int>(OAuthProviders().size() - 1);
    switch (event.GetId())
    {
    case ID_SENDER_PASSWORD:
        event.Enable(!bOAuth);
        break;
    case ID_SENDER_OAUTH_AUTH_URL:
    case ID_SENDER_OAUTH_TOKEN_URL:
    case ID_SENDER_OAUTH_SCOPE:
        event.Enable(bOAuth && bOther);
        break;
    case ID_SENDER_OAUTH_PROVIDER:
    case ID_SENDER_OAUTH_CLIENT_ID:
    case ID_SENDER_OAUTH_CLIENT_SECRET:
    case ID_SENDER_OAUTH_SIGN_IN:
        event.Enable(bOAuth);
        break;
    default:
        event.Skip();
    }
}

void MyDialogSenderOptions::OnOAuthSignIn(wxCommandEvent& WXUNUSED(event))
{
    const SenderConfig sender = SenderFromWindow();
    const OAuthClient client = OAuthClientOf(sender);
    wxString wsRefusal = sender.wsUser.empty() ? _("Enter the account's address as the user name to sign in with.")
                                               : CheckOAuthClient(client);
    if (!wsRefusal.empty())
    {
        wxMessageBox(wsRefusal, _("Sign In"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // The browser opens on the window's thread; the sign-in waits for it there.
    const OpenBrowserHook& openBrowser = m_openBrowser;
    wxEvtHandler* handler = this;
    SignInResult result;
    const bool bFinished = RunWithProgress(
        this, _("Sign In"), _("Sign in with the browser window that has opened, then come back here."),
        [&](const StopSignal& stop) {
            const OpenBrowserHook onWindowThread = [&](const std::string& url) {
                auto opened = std::make_shared<std::promise<bool>>();
                std::future<bool> answer = opened->get_future();
                handler->CallAfter([opened, url, &openBrowser] { opened->set_value(openBrowser(url)); });
                while (answer.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
                    if (stop.Raised())
                        return true;  // the wait for the redirect sees the Stop at once
                return answer.get();
            };
            result = SignInWithBrowser(client, sender.wsUser, onWindowThread, SignInWaits(), &stop);
        });
    if (!bFinished || result.kind == SignInResult::Kind::Stopped)
    {
        m_staticOAuthState->SetLabel(_("Sign-in cancelled."));
        return;
    }
    if (result.kind != SignInResult::Kind::SignedIn)
    {
        m_staticOAuthState->SetLabel(_("Not signed in."));
        wxMessageBox(result.wsWhy, _("Sign In"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    wxString wsWhy;
    AccessTokens tokens(m_passwords);
    if (!tokens.Keep(client, sender.wsUser, result.tokens, wsWhy))
        wxMessageBox(wxString::Format(_("No keyring took the sign-in (%s).\nIt is kept only until the program ends; "
                                        "after that you are asked to sign in again."),
                                      wsWhy),
                     _("Sign In"), wxOK | wxICON_INFORMATION, this);
    m_staticOAuthState->SetLabel(wxString::Format(_("Signed in as %s."), sender.wsUser));
}
