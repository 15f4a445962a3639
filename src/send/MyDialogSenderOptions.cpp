#include "send/MyDialogSenderOptions.h"

#include "core/send/PasswordStore.h"
#include "frame/WorkWithProgress.h"
#include "core/send/SenderConfig.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>

MyDialogSenderOptions::MyDialogSenderOptions(wxWindow* parent, const wxString& wsSenderToEdit,
                                             PasswordStore& passwords)
    : MyBaseSenderDialog(parent), m_wsOriginalName(wsSenderToEdit), m_passwords(passwords)
{
    CopyPreferences(g_iniPrefs, m_prefs);
}

MyDialogSenderOptions::~MyDialogSenderOptions() = default;

bool MyDialogSenderOptions::TransferDataToWindow()
{
    const bool bReportNmbr = ReportNmbrWanted();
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
    }
    // A stored password is never shown; typing one replaces it.
    m_textPassword->SetHint(_("unchanged"));
    // The greeting uses the host's own name, without its domain.
    m_textHelo->ChangeValue(wxGetHostName());
    return true;
}

bool MyDialogSenderOptions::TransferDataFromWindow()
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

    const bool bReportNmbr = ReportNmbrWanted();
    const wxString wsRefusal = CheckSenderConfig(sender, bReportNmbr);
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
    if (sender.wsUser.empty() || wsPassword.empty())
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
