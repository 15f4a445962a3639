// The Send command: composes the report from the main window and delivers it
// on a thread of its own; the same button stops it.
#include "app/Norvex.h"
#include "core/config/Preferences.h"
#include "core/send/IpLogRecord.h"
#include "core/oauth/OAuthProvider.h"
#include "core/send/PasswordStore.h"
#include "core/send/ReportNumber.h"
#include "core/send/ReportSession.h"
#include "core/send/ReportText.h"
#include "core/send/SessionOutcomeText.h"
#include "core/send/SenderConfig.h"
#include "core/send/SocketErrors.h"
#include "frame/MessageCtrl.h"
#include "frame/MyFrame.h"
#include "send/FrameSend.h"

#include <wx/config.h>
#include <wx/datetime.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/utils.h>

namespace
{
wxString PaneTimeNow()
{
    return wxDateTime::Now().Format("%Y-%m-%d - %I:%M:%S %p");
}

void ShowNotice(const wxString& wsText)
{
    wxMessageBox(wsText, _("Notice"), wxOK | wxICON_EXCLAMATION);
}
} // namespace

PasswordStore& MyFrame::Passwords()
{
    if (!m_passwords)
        m_passwords = std::make_unique<PasswordStore>();
    return *m_passwords;
}

bool MyFrame::IsSending() const
{
    return m_send && m_send->run.Running();
}

void MyFrame::ShowSendButtonAsStop(bool bStop)
{
    m_buttonSend->SetLabel(bStop ? _("Stop") : _("&Send"));
    m_buttonSend->SetToolTip(bStop ? _("Stop sending the report") : _("Send the prepared message"));
    m_menuItemSend->SetItemLabel(bStop ? _("Stop sending") + "\tAlt-S" : _("Send") + "\tAlt-S");
}

void MyFrame::ShowSocketError(int iSocketError)
{
    WriteLog(LOG_TO_FILE | LOG_TO_PANE, SocketErrorText(iSocketError));
}

void MyFrame::OnSend(wxCommandEvent& WXUNUSED(event))
{
    // While a report is on its way, the command stops it.
    if (IsSending())
    {
        m_send->run.Stop();
        return;
    }
    wxConfigBase& config = *wxConfigBase::Get();
    const wxString wsSender = m_choiceFrom->GetStringSelection();
    if (wsSender.empty())
    {
        ShowNotice(_("No Sender was specified\n") + _("Please add the releavant information, using the\n") +
                   _("'New' button in the 'From' field\n") + _("If necessary refer to 'Help' for more details"));
        return;
    }
    const SenderConfig sender = ReadSenderConfig(config, wsSender);
    const bool bIncludeNmbr = PrefBool(IE_INCLUDE_REPORT_NMBR);
    if (bIncludeNmbr && sender.wsReportNmbr.empty())
    {
        ShowNotice(_("You requested inclusion of the report number but it is blank\n") +
                   _("Please either disable the option in\n  'Options -> Vardel'\n") +
                   _("or enter a valid report number in the\n  'Sender Configuration'\n") +
                   _("If necessary refer to 'Help' for more details"));
        return;
    }

    ReportJob job;
    job.wsServer = sender.wsSmtp;
    job.iPort = SmtpPortOf(sender.wsPort);
    job.security = SecurityFromText(sender.wsSecurity);
    job.wsUser = sender.wsUser;
    if (SignsInWithOAuth(sender))
    {
        job.bOAuth = true;
        job.oauthClient = OAuthClientOf(sender);
        if (job.iPort == DefaultPortOf(SmtpSecurity::Tls))
            job.security = SmtpSecurity::Tls;
    }
    job.wsHelo = wxGetHostName();
    job.wsFromName = sender.wsFromName;
    job.wsFromAddress = sender.wsFromAddress;
    job.wsBcc = sender.wsBcc;
    job.wsOrganization = sender.wsOrganization;
    job.bIncludeReportNmbr = bIncludeNmbr;
    job.wsReportNmbr = bIncludeNmbr ? sender.wsReportNmbr : wxString();
    job.wsTo = m_textTo->GetValue();
    job.bMultipleRecipients = PrefBool(IE_MULTIPLE_RECIPIENTS);
    job.wsSubject = m_choiceSubject->GetSelection() == wxNOT_FOUND ? wxString() : m_choiceSubject->GetStringSelection();
    job.bHasPreamble = m_choicePreamble->GetSelection() != wxNOT_FOUND;
    job.wsPreamble = job.bHasPreamble ? m_choicePreamble->GetStringSelection() : wxString();
    job.bDivider = PrefBool(IE_ADD_MSG_HEADER_DIVIDER);
    job.wsDivider = PrefText(IE_DIVIDER_TEXT);
    job.iVersionMajor = g_iVersionMajor;
    job.iVersionMinor = g_iVersionMinor;
    job.iVersionBuild = g_iVersionBuild;
    job.bArf = WantsArfReport(sender);
    job.wsSourceIp = GetWhoIsIpAddress();
    job.ownAddresses = OwnAddressesOf(sender);
    job.wsMarker = _("**Deleted**");

    // A line break in any of these would let the text write SMTP commands
    // or headers of its own.
    const wxString wsBroken = FindLineBreak({
        {_("To: field"), job.wsTo},
        {_("subject"), job.wsSubject},
        {_("preamble"), job.wsPreamble},
        {_("divider"), job.bDivider ? job.wsDivider : wxString()},
        {_("sender's SMTP server"), sender.wsSmtp},
        {_("sender's port"), sender.wsPort},
        {_("sender's user name"), sender.wsUser},
        {_("sender's From address"), sender.wsFromAddress},
        {_("sender's From name"), sender.wsFromName},
        {_("sender's BCC address"), sender.wsBcc},
        {_("sender's organization"), sender.wsOrganization},
        {_("sender's report number"), job.wsReportNmbr},
    });
    if (!wsBroken.empty())
    {
        wxMessageBox(wxString::Format(_("The %s contains a line break, which could add commands or headers "
                                        "to the mail.\nPlease correct it; nothing was sent."),
                                      wsBroken),
                     _("Error"), wxOK | wxICON_ERROR);
        return;
    }
    // Munging on send may put decoded text into the message: 8-bit, or long lines.
    const wxString wsMessage = m_textMessage->GetText();
    const wxString wsDecoded =
        PrefBool(IE_AUTO_MUNGE_ON_SEND) ? wxString::FromUTF8(TextMungingWouldDecode()) : wxString();
    const wxString wsDivider = job.bDivider ? job.wsDivider : wxString();
    job.bUtf8 = NeedsUtf8({job.wsHelo, job.wsFromName, job.wsFromAddress, job.wsBcc, job.wsOrganization,
                           job.wsReportNmbr, job.wsTo, job.wsSubject, job.wsPreamble, wsDivider, wsMessage,
                           wsDecoded});
    job.bLongLines = HasOverlongLine({job.wsPreamble, wsDivider, wsMessage, wsDecoded});

    m_textReportLog->AppendText(
        wxString::Format(_("---------\n>> %s Sending: %s \n"), PaneTimeNow(), job.wsReportNmbr));
    SetStatusText(_("Sending report: ") + job.wsReportNmbr, 0);
    wxFont font = m_buttonSend->GetFont();
    font.SetWeight(wxFONTWEIGHT_NORMAL);
    m_buttonSend->SetFont(font);
    m_buttonSend->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    m_buttonSend->Refresh();
    m_bCueRefreshPending = true;

    WriteLog(LOG_TO_FILE | LOG_TO_PANE, wxString::Format(_("SMTP: %s\r\n"), job.wsServer));
    SetNextStep(CUE_PASTE_MSG);
    if (!m_send)
        m_send = std::make_unique<FrameSend>(*this, Passwords());
    m_send->wsSender = wsSender;
    m_send->job = job;
    ShowSendButtonAsStop(true);
    // What is reported is what the field held at Send: nothing changes it
    // until the session ends, except the munging the session asks for.
    m_textMessage->SetReadOnly(true);
    m_send->run.Start(job);
}

void MyFrame::FinishSend(const SessionResult& result)
{
    ShowSendButtonAsStop(false);
    m_textMessage->SetReadOnly(false);
    wxConfigBase& config = *wxConfigBase::Get();
    const wxString wsSender = m_send->wsSender;
    const ReportJob& job = m_send->job;
    if (result.outcome != SessionOutcome::Delivered)
    {
        SetStatusText(_("Report not sent: ") + job.wsReportNmbr, 0);
        SetStatusText(FailureStatus(result), 1);
    }

    switch (result.outcome)
    {
    case SessionOutcome::Delivered:
        break;
    case SessionOutcome::SocketError:
        ShowSocketError(result.iSocketError);
        return;
    case SessionOutcome::NoRecipient:
        SetNextStep(CUE_PUT);
        ShowNotice(_("No recipient was specified"));
        return;
    case SessionOutcome::EmptySubject:
        ShowNotice(_("Subject line cannot be empty"));
        return;
    case SessionOutcome::Refused:
    case SessionOutcome::Broken:
    case SessionOutcome::Failed:
        wxMessageBox(FailureMessage(result), _("Error"), wxOK | wxICON_ERROR, this);
        return;
    case SessionOutcome::Stopped:
        return;
    }

    SetStatusText(_("Done"), 1);
    m_textReportLog->AppendText(wxString::Format(_("**Success %s\n"), PaneTimeNow()));
    WriteLog(LOG_TO_FILE, _("=========================== END =========================\n"));
    WriteIpLog(FormatIpLogRecord(result.wsSessionTime, job.wsReportNmbr, result.recipients, job.wsSourceIp,
                                 PrefBool(IE_IPLOG_CSV)));

    const wxString wsNmbr = ReadSenderConfig(config, wsSender).wsReportNmbr;
    SetStatusText(_("Sent report: ") + wsNmbr, 0);
    wxString wsNext;
    if (AdvanceReportNumber(wsNmbr, wsNext) && !WriteSenderReportNmbr(config, wsSender, wsNext))
        wxMessageBox(wxString::Format(_("The next report number %s could not be saved in the settings file.\n"
                                        "Norvex uses it until it ends; unless the settings are saved before "
                                        "then, check the number in the sender configuration at the next start."),
                                      wsNext),
                     _("Error"), wxOK | wxICON_ERROR);

    m_textTo->Clear();
    m_choicePreamble->SetSelection(wxNOT_FOUND);
    if (m_choiceSubject->GetCount() > 0)
        m_choiceSubject->SetSelection(0);
    SetStatusText(wxString(), 1);
    m_textAbuseAddress->Clear();
}
