// The Send command: composes the report from the main window and delivers it
// on a thread of its own; the same button stops it.
#include "app/Norvex.h"
#include "core/config/SettingsFile.h"
#include "core/road/ComposeReport.h"
#include "core/road/PartyReportJob.h"
#include "core/road/RecordReport.h"
#include "core/road/ReportJobFor.h"
#include "core/road/ReportShapes.h"
#include "core/config/DataDir.h"
#include "core/config/Preferences.h"
#include "core/send/IpLogRecord.h"
#include "core/send/PasswordStore.h"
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
#include <wx/utils.h>

#include <algorithm>
#include <optional>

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

bool MyFrame::PrepareReport(ReportJob& job, wxString& wsSender)
{
    wxConfigBase& config = *wxConfigBase::Get();
    wsSender = m_choiceFrom->GetStringSelection();
    if (wsSender.empty())
    {
        ShowNotice(_("No Sender was specified\n") + _("Please add the releavant information, using the\n") +
                   _("'New' button in the 'From' field\n") + _("If necessary refer to 'Help' for more details"));
        return false;
    }
    const SenderConfig sender = ReadSenderConfig(config, wsSender);
    const bool bIncludeNmbr = m_prefs.Get(Pref::IncludeReportNmbr);
    if (bIncludeNmbr && sender.wsReportNmbr.empty())
    {
        ShowNotice(_("You requested inclusion of the report number but it is blank\n") +
                   _("Please either disable the option in\n  'Options -> Vardel'\n") +
                   _("or enter a valid report number in the\n  'Sender Configuration'\n") +
                   _("If necessary refer to 'Help' for more details"));
        return false;
    }

    ReportChoices choices;
    choices.wsTo = m_textTo->GetValue();
    choices.bMultipleRecipients = m_prefs.Get(Pref::MultipleRecipients);
    choices.wsSubject =
        m_choiceSubject->GetSelection() == wxNOT_FOUND ? wxString() : m_choiceSubject->GetStringSelection();
    choices.bHasPreamble = m_choicePreamble->GetSelection() != wxNOT_FOUND;
    choices.wsPreamble = choices.bHasPreamble ? m_choicePreamble->GetStringSelection() : wxString();
    choices.bDivider = m_prefs.Get(Pref::AddMsgHeaderDivider);
    choices.wsDivider = m_prefs.Get(Pref::DividerText);
    choices.bIncludeReportNmbr = bIncludeNmbr;
    choices.wsSourceIp = GetWhoIsIpAddress();
    choices.format = ChosenShape();
    choices.nOriginalCapBytes = static_cast<size_t>(std::max(0, m_prefs.Get(Pref::ReportSizeCapKb))) * 1024;
    job = ReportJobFor(sender, choices);

    // A line break in any of these would let the text write SMTP commands
    // or headers of its own.
    const wxString wsBroken = FindLineBreakInReport(job, sender);
    if (!wsBroken.empty())
    {
        wxMessageBox(wxString::Format(_("The %s contains a line break, which could add commands or headers "
                                        "to the mail.\nPlease correct it; nothing was sent."),
                                      wsBroken),
                     _("Error"), wxOK | wxICON_ERROR);
        return false;
    }
    return true;
}

std::optional<ReportFormat> MyFrame::ChosenShape() const
{
    const int iShape = m_choiceShape->GetSelection();
    if (!m_bShapeChosen || iShape == wxNOT_FOUND)
        return std::nullopt;
    return static_cast<ReportFormat>(iShape);
}

void MyFrame::OnShapeChosen(wxCommandEvent& event)
{
    m_bShapeChosen = true;
    event.Skip();
}

void MyFrame::OfferShapeForRecipient(bool bAlways)
{
    const std::string domain = RecipientDomain(m_textTo->GetValue());
    if (!bAlways && domain == m_shapeDomain)
        return;
    m_shapeDomain = domain;
    wxString wsProblem;
    std::optional<ReportFormat> shape = ReportShapes(DataFilePath(kReportShapesFile)).For(m_textTo->GetValue(), wsProblem);
    if (!wsProblem.empty())
        WriteLog(LOG_TO_FILE | LOG_TO_PANE, wsProblem + "\n");
    m_bShapeChosen = shape.has_value();
    if (!shape)
    {
        const wxString wsSender = m_choiceFrom->GetStringSelection();
        shape = wsSender.empty() ? ReportFormat::Text
                                 : ReportFormatNamed(ReadSenderConfig(*wxConfigBase::Get(), wsSender).wsReportFormat);
    }
    m_choiceShape->SetSelection(static_cast<int>(*shape));
}

void MyFrame::RememberShape(const ReportJob& job)
{
    wxString wsProblem;
    ReportShapes(DataFilePath(kReportShapesFile)).Remember(job.wsTo, job.format, wsProblem);
    if (!wsProblem.empty())
        WriteLog(LOG_TO_FILE | LOG_TO_PANE, wsProblem + "\n");
}

void MyFrame::OnToChanged(wxCommandEvent& event)
{
    OfferShapeForRecipient(false);
    event.Skip();
}

void MyFrame::ClearWorkspaceAfterReport()
{
    m_textTo->Clear();
    m_choicePreamble->SetSelection(wxNOT_FOUND);
    if (m_choiceSubject->GetCount() > 0)
        m_choiceSubject->SetSelection(0);
    SetStatusText(wxString(), 1);
    m_textAbuseAddress->Clear();
}

void MyFrame::OnSend(wxCommandEvent& WXUNUSED(event))
{
    // While a report is on its way, the command stops it, and the parties' reports still to go.
    if (IsSending())
    {
        m_partyQueue.clear();
        m_queueSend.rows.clear();
        m_send->run.Stop();
        return;
    }
    ReportJob job;
    wxString wsSender;
    if (PrepareReport(job, wsSender) &&
        AskReportAgain(job.wsSourceIp, SplitRecipients(job.wsTo, job.bMultipleRecipients), false) == Again::Send)
        StartReport(job, wsSender, nullptr);
}

void MyFrame::SendPartyReports(std::vector<FoundParty> parties, const wxString& wsRelay)
{
    if (IsSending() || parties.empty() || !PrepareReport(m_partyJob, m_wsPartySender))
        return;
    // The IP log names the relay of the message whose parties these are.
    m_partyJob.wsSourceIp = wsRelay;
    m_partyQueue = std::move(parties);
    StartNextPartyReport();
}

void MyFrame::StartNextPartyReport()
{
    if (m_partyQueue.empty() || IsSending())
        return;
    const FoundParty party = m_partyQueue.front();
    m_partyQueue.erase(m_partyQueue.begin());
    ReportJob job = m_partyJob;
    if (!PartyReportJob(party, m_prefs.Get(Pref::DefangSiteUrls) && party.party.kind != ReportParty::Kind::RelayNetwork,
                        job))
    {
        WriteLog(LOG_TO_FILE | LOG_TO_PANE,
                 wxString::Format(_("No report to %s: it has no mail address.\n"), wxString::FromUTF8(party.name)));
        return StartNextPartyReport();
    }
    // The shape last used for the party's desk, when one was.
    wxString wsProblem;
    if (const std::optional<ReportFormat> shape = ReportShapes(DataFilePath(kReportShapesFile)).For(job.wsTo, wsProblem))
        job.format = *shape;
    const wxString wsBroken = FindLineBreakInReport(job, ReadSenderConfig(*wxConfigBase::Get(), m_wsPartySender));
    if (!wsBroken.empty())
    {
        WriteLog(LOG_TO_FILE | LOG_TO_PANE,
                 wxString::Format(_("No report to %s: its %s contains a line break.\n"), job.wsTo, wsBroken));
        return StartNextPartyReport();
    }
    StartReport(job, m_wsPartySender, &party);
}

bool MyFrame::BeginReport(ReportJob& job, const wxString& wsSender, const FoundParty* party, wxString& wsTaken)
{
    // The number is taken from the settings file as it is now, so a command
    // line sending beside the window never gives the same one.
    SettingsFile& settings = static_cast<SettingsFile&>(*wxConfigBase::Get());
    wxString wsNext, wsWhy;
    switch (TakeReportNumber(settings, wsSender, wsTaken, wsNext, wsWhy))
    {
    case NumberTake::Taken:
        break;
    case NumberTake::NotSaved:
        wxMessageBox(wxString::Format(_("The next report number %s could not be saved in the settings file.\n"
                                        "Norvex uses it until it ends; unless the settings are saved before "
                                        "then, check the number in the sender configuration at the next start."),
                                      wsNext),
                     _("Error"), wxOK | wxICON_ERROR);
        break;
    case NumberTake::Locked:
        wxMessageBox(wsWhy + _(".\nPlease try again; nothing was sent."), _("Error"), wxOK | wxICON_ERROR);
        return false;
    }
    if (job.bIncludeReportNmbr)
        job.wsReportNmbr = wsTaken;

    m_textReportLog->AppendText(
        wxString::Format(_("---------\n>> %s Sending: %s \n"), PaneTimeNow(), job.wsReportNmbr));
    if (party)
        WriteLog(LOG_TO_FILE | LOG_TO_PANE,
                 wxString::Format(_("Party: %s <%s>\r\n"), wxString::FromUTF8(party->name), job.wsTo));
    SetStatusText(_("Sending report: ") + job.wsReportNmbr, 0);
    WriteLog(LOG_TO_FILE | LOG_TO_PANE, wxString::Format(_("SMTP: %s\r\n"), job.wsServer));
    return true;
}

void MyFrame::TransmitReport(const ReportJob& job, ComposedReport report, ReportFacts facts)
{
    // No cue while the report goes: the Send button is Stop meanwhile.
    SetNextStep(CUE_NONE);
    if (!m_send)
        m_send = std::make_unique<FrameSend>(*this, Passwords(), m_transport);
    m_send->facts = std::move(facts);
    m_send->job = job;
    ShowSendButtonAsStop(true);
    m_send->run.Start(job, std::move(report));
}

void MyFrame::StartReport(ReportJob job, const wxString& wsSender, const FoundParty* party)
{
    wxString wsTaken;
    if (!BeginReport(job, wsSender, party, wsTaken))
    {
        m_partyQueue.clear();
        return;
    }
    ReportFacts facts = HistoryFactsFor(job, wsSender, wsTaken);
    // A report to a site's host or registrar did not go to the relay's contacts.
    if (party && party->party.kind != ReportParty::Kind::RelayNetwork)
    {
        facts.wsNetwork.clear();
        facts.contacts.clear();
    }
    if (m_prefs.Get(Pref::AutoMungeOnSend))
        Munge();
    ComposedReport report = ComposeReport(job, SplitMessageLines(m_textMessage->GetText()), wxDateTime::Now());
    // What is reported is what the field held at Send: nothing changes it
    // until the session ends.
    m_textMessage->SetReadOnly(true);
    TransmitReport(job, std::move(report), std::move(facts));
}

void MyFrame::FinishSend(const SessionResult& result)
{
    if (m_queueSend.iCurrent != kNoQueueRow)
        return FinishQueueReport(result);
    FinishOneReport(result);
    // The parties' reports go one after another; a Stop ends those still to
    // go, as does a server that would fail them all.
    if (result.outcome == SessionOutcome::Stopped || FailsEveryReport(result))
        m_partyQueue.clear();
    StartNextPartyReport();
}

bool MyFrame::RecordEndedReport(const SessionResult& result)
{
    ShowSendButtonAsStop(false);
    const ReportJob& job = m_send->job;
    RecordInHistory(result);
    const bool bUnconfirmed = result.outcome == SessionOutcome::Unconfirmed;
    if (result.outcome != SessionOutcome::Delivered && !bUnconfirmed)
    {
        ReturnReportNumber(static_cast<SettingsFile&>(*wxConfigBase::Get()), m_send->facts.wsSender,
                           m_send->facts.wsNumber);
        SetStatusText(_("Report not sent: ") + job.wsReportNmbr, 0);
        SetStatusText(FailureStatus(result), 1);
        return false;
    }
    // A report that may have been delivered counts as sent: its number is not
    // used again, and both logs say that it was not confirmed.
    if (bUnconfirmed)
    {
        m_textReportLog->AppendText(wxString::Format(_("**Unconfirmed %s\n"), PaneTimeNow()));
        WriteLog(LOG_TO_FILE, _("===================== END (unconfirmed) =====================\n"));
        SetStatusText(FailureStatus(result), 1);
    }
    else
    {
        SetStatusText(_("Done"), 1);
        m_textReportLog->AppendText(wxString::Format(_("**Success %s\n"), PaneTimeNow()));
        WriteLog(LOG_TO_FILE, _("=========================== END =========================\n"));
    }
    WriteIpLog(FormatIpLogRecord(result.wsSessionTime, job.wsReportNmbr, result.recipients, job.wsSourceIp,
                                 m_prefs.Get(Pref::IpLogCsv), bUnconfirmed));
    SetStatusText((bUnconfirmed ? _("Report not confirmed: ") : _("Sent report: ")) + m_send->facts.wsNumber, 0);
    RememberShape(job);
    return true;
}

void MyFrame::FinishOneReport(const SessionResult& result)
{
    m_textMessage->SetReadOnly(false);
    if (!RecordEndedReport(result))
    {
        // The same report can go again.
        SetNextStep(CUE_SEND);
        switch (result.outcome)
        {
        case SessionOutcome::SocketError:
            ShowSocketError(result.iSocketError);
            break;
        case SessionOutcome::NoRecipient:
            SetNextStep(CUE_PUT);
            ShowNotice(_("No recipient was specified"));
            break;
        case SessionOutcome::EmptySubject:
            ShowNotice(_("Subject line cannot be empty"));
            break;
        case SessionOutcome::Refused:
        case SessionOutcome::Broken:
        case SessionOutcome::Failed:
            wxMessageBox(FailureMessage(result), _("Error"), wxOK | wxICON_ERROR, this);
            break;
        case SessionOutcome::Delivered:
        case SessionOutcome::Unconfirmed:
        case SessionOutcome::Stopped:
            break;
        }
        return;
    }
    SetNextStep(CUE_PASTE_MSG);
    MarkShownRowSent();
    if (result.outcome == SessionOutcome::Unconfirmed)
    {
        // The workspace stays, so the user can check with the desk and send again.
        wxMessageBox(wxString::Format(_("%s.\n%s\n\nThe report number %s is counted as used."),
                                      Capitalized(UnconfirmedText()), Capitalized(result.wsReason),
                                      m_send->facts.wsNumber),
                     _("Notice"), wxOK | wxICON_WARNING, this);
        return;
    }
    ClearWorkspaceAfterReport();
}
