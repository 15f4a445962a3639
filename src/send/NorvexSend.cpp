// The Send command: composes the report from the main window and delivers it.
#include "app/Norvex.h"
#include "core/config/Preferences.h"
#include "core/send/IpLogRecord.h"
#include "core/send/ReportNumber.h"
#include "core/send/ReportSession.h"
#include "core/send/ReportText.h"
#include "core/send/SenderConfig.h"
#include "core/send/SocketErrors.h"
#include "frame/MessageCtrl.h"
#include "frame/MyFrame.h"

#include <wx/config.h>
#include <wx/datetime.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/utils.h>

namespace
{
// The session's hooks on the main window. Logged lines are gathered and
// handed to WriteLog together, before every wait for the server, every 64 KB
// and at the end: the file gets the same bytes and the pane the same text
// (WriteLog ends each call with a line feed, so the lines of one batch are
// joined with one), for far fewer opens of the file and pane updates.
class FrameSessionHooks : public ReportSessionHooks
{
public:
    explicit FrameSessionHooks(MyFrame& frame) : m_frame(frame) {}
    ~FrameSessionHooks() override { Flush(); }

    void Log(const wxString& wsText) override
    {
        if (!m_wsPane.empty())
            m_wsPane += '\n';
        m_wsPane += wsText;
        m_wsFile += wsText;
        if (m_wsFile.length() >= 64 * 1024)
            Flush();
    }

    void Flush() override
    {
        if (m_wsFile.empty())
            return;
        m_frame.WriteLog(LOG_TO_PANE, m_wsPane);
        m_frame.WriteLog(LOG_TO_FILE, m_wsFile);
        m_wsPane.clear();
        m_wsFile.clear();
    }

    void Status(const wxString& wsText) override { m_frame.SetStatusText(wsText, 1); }

    wxArrayString MessageLines() override
    {
        // Munging logs its own notes, which belong after the lines sent so far.
        if (PrefBool(IE_AUTO_MUNGE_ON_SEND))
        {
            Flush();
            m_frame.Munge();
        }
        return SplitMessageLines(m_frame.GetMessageField()->GetText());
    }

private:
    MyFrame& m_frame;
    wxString m_wsPane;
    wxString m_wsFile;
};

wxString PaneTimeNow()
{
    return wxDateTime::Now().Format("%Y-%m-%d - %I:%M:%S %p");
}

void ShowNotice(const wxString& wsText)
{
    wxMessageBox(wsText, _("Notice"), wxOK | wxICON_EXCLAMATION);
}
} // namespace

void MyFrame::ShowSocketError(int iSocketError)
{
    WriteLog(LOG_TO_FILE | LOG_TO_PANE, SocketErrorText(iSocketError));
}

void MyFrame::OnSend(wxCommandEvent& WXUNUSED(event))
{
    // The pass of pending events below must not start a second session.
    if (m_bSending)
        return;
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
    job.bUtf8 = NeedsUtf8({job.wsHelo, job.wsFromName, job.wsFromAddress, job.wsBcc, job.wsOrganization,
                           job.wsReportNmbr, job.wsTo, job.wsSubject, job.wsPreamble,
                           job.bDivider ? job.wsDivider : wxString(), m_textMessage->GetText()});

    m_bSending = true;
    m_textReportLog->AppendText(
        wxString::Format(_("---------\n>> %s Sending: %s \n"), PaneTimeNow(), job.wsReportNmbr));
    SetStatusText(_("Sending report: ") + job.wsReportNmbr, 0);
    wxFont font = m_buttonSend->GetFont();
    font.SetWeight(wxFONTWEIGHT_NORMAL);
    m_buttonSend->SetFont(font);
    m_buttonSend->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    m_buttonSend->Refresh();
    m_bCueRefreshPending = true;
    wxYieldIfNeeded();

    WriteLog(LOG_TO_FILE | LOG_TO_PANE, wxString::Format(_("SMTP: %s\r\n"), job.wsServer));
    SetNextStep(CUE_PASTE_MSG);
    SessionResult result;
    {
        wxBusyCursor busy;
        FrameSessionHooks hooks(*this);
        result = RunReportSession(job, hooks);
    }
    m_bSending = false;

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
        wxMessageBox(wxString::Format(_("The mail server refused %s:\n%s\n\nThe report was not sent."),
                                      result.wsRefusedCommand, result.wsReply),
                     _("Error"), wxOK | wxICON_ERROR);
        return;
    case SessionOutcome::Broken:
        return;
    }

    SetStatusText(_("Done"), 1);
    m_textReportLog->AppendText(wxString::Format(_("**Success %s\n"), PaneTimeNow()));
    WriteLog(LOG_TO_FILE, _("=========================== END =========================\n"));
    WriteIpLog(FormatIpLogRecord(result.wsSessionTime, job.wsReportNmbr, result.recipients, GetWhoIsIpAddress(),
                                 PrefBool(IE_IPLOG_CSV)));

    const wxString wsNmbr = ReadSenderConfig(config, wsSender).wsReportNmbr;
    SetStatusText(_("Sent report: ") + wsNmbr, 0);
    wxString wsNext;
    if (AdvanceReportNumber(wsNmbr, wsNext))
    {
        WriteSenderReportNmbr(config, wsSender, wsNext);
    }

    m_textTo->Clear();
    m_choicePreamble->SetSelection(wxNOT_FOUND);
    if (m_choiceSubject->GetCount() > 0)
        m_choiceSubject->SetSelection(0);
    SetStatusText(wxString(), 1);
    m_textAbuseAddress->Clear();
}
