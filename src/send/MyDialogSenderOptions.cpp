#include "send/MyDialogSenderOptions.h"

#include "core/send/SenderConfig.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>

MyDialogSenderOptions::MyDialogSenderOptions(wxWindow* parent, const wxString& wsSenderToEdit)
    : MyBaseSenderDialog(parent), m_wsOriginalName(wsSenderToEdit)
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
        m_textPort->ChangeValue("25");
        m_choiceReportFormat->SetSelection(0);
    }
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
    return true;
}
