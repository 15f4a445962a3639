// Creates or edits one sender configuration in the settings store.
#pragma once

#include "core/oauth/OAuthSignIn.h"
#include "core/send/SenderConfig.h"
#include "core/send/SmtpSecurity.h"
#include "gui/MyBaseSenderDialog.h"

class PasswordStore;

class MyDialogSenderOptions : public MyBaseSenderDialog
{
public:
    // Opens the stored configuration of this name; an empty name starts a
    // new one. A password typed in, or a sign-in's refresh token, goes to
    // passwords (the keyring); openBrowser shows the provider's sign-in page.
    // bReportNmbrWanted: the options include the report number in reports.
    MyDialogSenderOptions(wxWindow* parent, const wxString& wsSenderToEdit, PasswordStore& passwords,
                          OpenBrowserHook openBrowser, bool bReportNmbrWanted);
    ~MyDialogSenderOptions() override;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // The name the configuration was stored under (after OK).
    wxString GetSenderName() const { return m_textName->GetValue(); }

protected:
    // The port follows the security choice unless the user typed another.
    void OnSecurityChoice(wxCommandEvent& event) override;
    // A preset fills its addresses and says where to register a client ID.
    void OnOAuthProviderChoice(wxCommandEvent& event) override;
    // Signs in beside the window, with Cancel.
    void OnOAuthSignIn(wxCommandEvent& event) override;
    void OnUpdateOAuth(wxUpdateUIEvent& event) override;

private:
    // The fourth choice is a sign-in with the browser, over STARTTLS.
    static constexpr int kOAuthChoice = 3;
    bool OAuthChosen() const { return m_choiceSecurity->GetSelection() == kOAuthChoice; }
    SmtpSecurity ChosenSecurity() const
    {
        return OAuthChosen() ? SmtpSecurity::StartTls : static_cast<SmtpSecurity>(m_choiceSecurity->GetSelection());
    }
    void ChooseSecurity(SmtpSecurity security) { m_choiceSecurity->SetSelection(static_cast<int>(security)); }
    SenderConfig SenderFromWindow() const;
    void ShowProvider(const wxString& wsName);

    wxString m_wsOriginalName;  // the configuration opened for editing; empty for a new one
    PasswordStore& m_passwords;
    OpenBrowserHook m_openBrowser;
    const bool m_bReportNmbrWanted;
};
