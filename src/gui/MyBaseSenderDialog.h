///////////////////////////////////////////////////////////////////////////
// Sender configuration dialog layout. This class only builds the controls;
// behaviour lives in MyDialogSenderOptions.
///////////////////////////////////////////////////////////////////////////
#pragma once

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

enum
{
    ID_SENDER_NAME = 1023,
    ID_SENDER_SMTP = 1024,
    ID_SENDER_PORT = 1025,
    ID_SENDER_HELO = 1026,
    ID_SENDER_FROM_ADDRESS = 1027,
    ID_SENDER_FROM_NAME = 1028,
    ID_SENDER_BCC = 1029,
    ID_SENDER_ORGANIZATION = 1030,
    ID_SENDER_REPORT_NMBR = 1031,
    ID_SENDER_SECURITY = 1051,
    ID_SENDER_USER = 1052,
    ID_SENDER_PASSWORD = 1053,
    ID_SENDER_MY_ADDRESSES = 1050,
    ID_SENDER_REPORT_FORMAT = 1054,
    ID_SENDER_OAUTH_PROVIDER = 1055,
    ID_SENDER_OAUTH_AUTH_URL = 1056,
    ID_SENDER_OAUTH_TOKEN_URL = 1057,
    ID_SENDER_OAUTH_SCOPE = 1058,
    ID_SENDER_OAUTH_CLIENT_ID = 1059,
    ID_SENDER_OAUTH_CLIENT_SECRET = 1060,
    ID_SENDER_OAUTH_SIGN_IN = 1061
};

class MyBaseSenderDialog : public wxDialog
{
public:
    MyBaseSenderDialog(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = _("Sender Configuration"),
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(664, 182),
                       long style = wxDEFAULT_DIALOG_STYLE);
    ~MyBaseSenderDialog() override;

protected:
    wxStaticText* m_staticName = nullptr;
    wxTextCtrl* m_textName = nullptr;
    wxStaticText* m_staticSmtp = nullptr;
    wxTextCtrl* m_textSmtp = nullptr;
    wxStaticText* m_staticPort = nullptr;
    wxTextCtrl* m_textPort = nullptr;
    wxStaticText* m_staticHelo = nullptr;
    wxTextCtrl* m_textHelo = nullptr;
    wxStaticText* m_staticFromAddress = nullptr;
    wxTextCtrl* m_textFromAddress = nullptr;
    wxStaticText* m_staticFromName = nullptr;
    wxTextCtrl* m_textFromName = nullptr;
    wxStaticText* m_staticBcc = nullptr;
    wxTextCtrl* m_textBcc = nullptr;
    wxStaticText* m_staticOrganization = nullptr;
    wxTextCtrl* m_textOrganization = nullptr;
    wxStaticText* m_staticReportNmbr = nullptr;
    wxTextCtrl* m_textReportNmbr = nullptr;
    wxStaticText* m_staticSecurity = nullptr;
    wxChoice* m_choiceSecurity = nullptr;
    wxStaticText* m_staticUser = nullptr;
    wxTextCtrl* m_textUser = nullptr;
    wxStaticText* m_staticPassword = nullptr;
    wxTextCtrl* m_textPassword = nullptr;
    wxStaticText* m_staticMyAddresses = nullptr;
    wxTextCtrl* m_textMyAddresses = nullptr;
    wxStaticText* m_staticReportFormat = nullptr;
    wxChoice* m_choiceReportFormat = nullptr;
    wxStaticText* m_staticOAuthProvider = nullptr;
    wxChoice* m_choiceOAuthProvider = nullptr;
    wxStaticText* m_staticOAuthAuthUrl = nullptr;
    wxTextCtrl* m_textOAuthAuthUrl = nullptr;
    wxStaticText* m_staticOAuthTokenUrl = nullptr;
    wxTextCtrl* m_textOAuthTokenUrl = nullptr;
    wxStaticText* m_staticOAuthScope = nullptr;
    wxTextCtrl* m_textOAuthScope = nullptr;
    wxStaticText* m_staticOAuthClientId = nullptr;
    wxTextCtrl* m_textOAuthClientId = nullptr;
    wxStaticText* m_staticOAuthClientSecret = nullptr;
    wxTextCtrl* m_textOAuthClientSecret = nullptr;
    wxStaticText* m_staticOAuthRegister = nullptr;
    wxButton* m_buttonOAuthSignIn = nullptr;
    wxStaticText* m_staticOAuthState = nullptr;
    wxStdDialogButtonSizer* m_sdbSizer = nullptr;

    // Handlers
    virtual void OnSecurityChoice(wxCommandEvent& event) { event.Skip(); }
    virtual void OnOAuthProviderChoice(wxCommandEvent& event) { event.Skip(); }
    virtual void OnOAuthSignIn(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateOAuth(wxUpdateUIEvent& event) { event.Skip(); }
};
