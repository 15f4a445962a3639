// The report leaves without our SMTP session: saved as a .eml file, or handed
// to the desktop's mail program beside the window. A report handed over
// counts as sent (its number, the logs) only when the user says it was.
#include "app/Norvex.h"
#include "core/config/DataDir.h"
#include "core/config/Preferences.h"
#include "core/config/SettingsFile.h"
#include "core/road/MailHandOver.h"
#include "core/road/RecordReport.h"
#include "core/send/IpLogRecord.h"
#include "core/send/ReportText.h"
#include "core/work/BackgroundJob.h"
#include "frame/MessageCtrl.h"
#include "frame/MyFrame.h"
#include "gui/ChosenFile.h"

#include <wx/config.h>
#include <wx/datetime.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

namespace
{
wxString PaneTimeNow()
{
    return wxDateTime::Now().Format("%Y-%m-%d - %I:%M:%S %p");
}

} // namespace

struct MyFrame::WindowReport
{
    ReportJob job;
    wxString wsSender;
    wxArrayString lines;
    ComposedReport report;
};

std::optional<MyFrame::WindowReport> MyFrame::ComposeWindowReport()
{
    WindowReport composed;
    if (!PrepareReport(composed.job, composed.wsSender))
        return std::nullopt;
    if (composed.job.bIncludeReportNmbr)
        composed.job.wsReportNmbr =
            static_cast<SettingsFile&>(*wxConfigBase::Get()).CurrentReportNmbr(composed.wsSender);
    if (m_prefs.Get(Pref::AutoMungeOnSend))
        Munge();
    composed.lines = SplitMessageLines(m_textMessage->GetText());
    composed.report = ComposeReport(composed.job, composed.lines, wxDateTime::Now());
    return composed;
}

bool MyFrame::IsHandingOver() const
{
    return m_handOver && m_handOver->Running();
}

void MyFrame::OnUpdateSaveReport(wxUpdateUIEvent& event)
{
    event.Enable(!IsSending() && !IsHandingOver());
}

void MyFrame::OnUpdateHandOver(wxUpdateUIEvent& event)
{
    // While the mail program is being started, the command stops the wait.
    event.Enable(!IsSending());
    const wxString wsLabel = IsHandingOver() ? _("Stop") : _("Mail Program...");
    if (m_buttonHandOver->GetLabel() != wsLabel)
        m_buttonHandOver->SetLabel(wsLabel);
}

void MyFrame::OnSaveReport(wxCommandEvent& WXUNUSED(event))
{
    const std::optional<WindowReport> composed = ComposeWindowReport();
    if (!composed)
        return;
    wxFileDialog dialog(this, _("Save the report as"), wxString(), "report.eml",
                        _("Mail messages (*.eml)|*.eml|All files|*"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString wsPath = ChosenFile(dialog).GetFullPath();
    wxString wsProblem;
    if (!SaveReportFile(wsPath, composed->report, wsProblem))
    {
        wxMessageBox(wsProblem, _("Error"), wxOK | wxICON_ERROR, this);
        return;
    }
    WriteLog(LOG_TO_PANE, wxString::Format(_("Report saved as %s\n"), wsPath));
}

void MyFrame::OnHandOver(wxCommandEvent& WXUNUSED(event))
{
    if (IsHandingOver())
    {
        m_handOver->Stop();
        return;
    }
    std::optional<WindowReport> composed = ComposeWindowReport();
    if (!composed)
        return;
    const ReportJob& job = composed->job;
    m_textReportLog->AppendText(
        wxString::Format(_("---------\n>> %s Handing to the mail program: %s \n"), PaneTimeNow(), job.wsReportNmbr));
    SetStatusText(_("Starting the mail program..."), 1);
    if (!m_handOver)
        m_handOver = std::make_unique<BackgroundJob>(*this);
    const wxString wsDataDir = DataDir();
    m_handOver->Start<HandOverResult>(
        [job, report = std::move(composed->report), lines = std::move(composed->lines),
         wsDataDir](BackgroundJob::Worker& worker) {
            return HandToMailProgram(job, report, lines, wsDataDir, worker.Stop());
        },
        [this, job, wsSender = composed->wsSender](HandOverResult result) { FinishHandOver(job, wsSender, result); });
}

void MyFrame::FinishHandOver(const ReportJob& job, const wxString& wsSender, const HandOverResult& result)
{
    SetStatusText(wxString(), 1);
    if (!result.bHanded)
    {
        WriteLog(LOG_TO_PANE, result.wsWhy + "\n");
        if (!result.bStopped)
            wxMessageBox(result.wsWhy, _("Error"), wxOK | wxICON_ERROR, this);
        return;
    }
    const int iAnswer = wxMessageBox(
        wxString::Format(_("The report to %s is in your mail program.\n\nDid you send it from there?\n\n"
                           "Yes: the report is recorded as sent and the report number advances.\n"
                           "No: nothing is recorded; the number stays for the next report."),
                         job.wsTo),
        _("Report handed to the mail program"), wxYES_NO | wxICON_QUESTION, this);
    if (iAnswer != wxYES)
    {
        m_textReportLog->AppendText(_("**Handed to the mail program, not sent\n"));
        WriteLog(LOG_TO_FILE, wxString::Format(_("---------\r\n>> %s %s, not sent: %s to %s\r\n"), PaneTimeNow(),
                                               HandedOverText(), job.wsReportNmbr, job.wsTo));
        return;
    }

    wxString wsTaken, wsNext, wsWhy;
    const NumberTake take =
        TakeReportNumber(static_cast<SettingsFile&>(*wxConfigBase::Get()), wsSender, wsTaken, wsNext, wsWhy);
    if (take != NumberTake::Taken)
        wxMessageBox(wsWhy, _("Error"), wxOK | wxICON_ERROR, this);
    // The report carries the number it was composed with; another taken since is said.
    if (job.bIncludeReportNmbr && take != NumberTake::Locked && wsTaken != job.wsReportNmbr)
        WriteLog(LOG_TO_FILE | LOG_TO_PANE,
                 wxString::Format(_("The report carries the number %s, but %s was the next one free when it "
                                    "was sent.\r\n"),
                                  job.wsReportNmbr, wsTaken));
    WriteLog(LOG_TO_FILE, wxString::Format(_("---------\r\n>> %s %s: %s to %s\r\n"), PaneTimeNow(), HandedOverText(),
                                           job.wsReportNmbr, job.wsTo));
    if (!result.wsEmlPath.empty())
        WriteLog(LOG_TO_FILE, wxString::Format(_("Report file: %s\r\n"), result.wsEmlPath));
    WriteLog(LOG_TO_FILE, _("=========================== END =========================\n"));
    m_textReportLog->AppendText(wxString::Format(_("**Sent from the mail program %s\n"), PaneTimeNow()));
    WriteIpLog(FormatIpLogRecord(SessionTimeNow(), job.wsReportNmbr,
                                 SplitRecipients(job.wsTo, job.bMultipleRecipients), job.wsSourceIp,
                                 m_prefs.Get(Pref::IpLogCsv), false));
    RememberShape(job);
    RecordHandOverInHistory(job, wsSender, take == NumberTake::Locked ? job.wsReportNmbr : wsTaken);
    SetStatusText(_("Sent report: ") + job.wsReportNmbr, 0);
    SetNextStep(CUE_PASTE_MSG);
    ClearWorkspaceAfterReport();
}
