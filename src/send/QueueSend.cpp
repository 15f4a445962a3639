// "Send All Looked Up": every looked-up row of the queue gets its own
// report, with its own number, to the contact its lookup found, one after
// another on the window's send; a Stop ends the run between two reports.
#include "core/config/Preferences.h"
#include "core/intake/MboxSplitter.h"
#include "core/intake/MessageHash.h"
#include "core/intake/MessageQueue.h"
#include "core/road/ComposeReport.h"
#include "core/road/MungeMessage.h"
#include "core/road/RecordInHistory.h"
#include "core/road/ReportShapes.h"
#include "core/config/DataDir.h"
#include "core/send/ReportText.h"
#include "core/send/SenderConfig.h"
#include "core/send/SessionOutcomeText.h"
#include "frame/MyFrame.h"
#include "frame/QueueList.h"
#include "send/FrameSend.h"

#include <wx/config.h>

// Builds the whole run in a local QueueSend and moves it into m_queueSend only once PrepareReport
// has succeeded, so a refused preparation leaves no half-started run. The job is prepared once and
// serves as the template for each row. From here the run is a chain: StartNextQueueReport begins
// one report, and FinishQueueReport calls it again when that report has ended.
void MyFrame::OnSendAllLookedUp(wxCommandEvent& WXUNUSED(event))
{
    if (!m_queue || IsSending() || IsSendingQueue() || IsHandingOver())
        return;
    QueueSend run;
    for (size_t i = 0; i < m_listQueue->Count(); ++i)
    {
        // The list's position is not the queue's row number. Walking the list sends in the order
        // the user sees, while the run stores queue rows.
        const size_t iRow = m_listQueue->QueueRowAt(static_cast<long>(i));
        if (m_queue->Row(iRow).state == QueueState::LookedUp)
            run.rows.push_back(iRow);
    }
    // The sender, subject, preamble and options as Send takes them.
    if (run.rows.empty() || !PrepareReport(run.job, run.wsSender))
        return;
    run.sender = ReadSenderConfig(*wxConfigBase::Get(), run.wsSender);
    // Each desk gets the shape last used for it, else the sender's.
    run.job.format = ReportFormatNamed(run.sender.wsReportFormat);
    run.bRunning = true;
    m_queueSend = std::move(run);
    StartNextQueueReport();
}

void MyFrame::OnUpdateSendAllLookedUp(wxUpdateUIEvent& event)
{
    // Whether a looked-up row exists is not tested here; the handler finds that out and returns
    // without starting a run.
    event.Enable(m_queue && !IsSending() && !IsSendingQueue() && !IsLookingUpQueue());
}

// Tries rows until one report is under way. A refused row transmits nothing and so has no end to
// wait for, which is why the loop moves on itself. The row is taken off before it is tried, so a
// refusal can't bring it up again in this run.
void MyFrame::StartNextQueueReport()
{
    m_queueSend.iCurrent = kNoQueueRow;
    while (!m_queueSend.rows.empty())
    {
        const size_t iRow = m_queueSend.rows.front();
        m_queueSend.rows.pop_front();
        if (StartQueueReport(iRow))
            return;
        m_listQueue->RefreshRow(iRow);
        ShowQueueCount();
    }
    EndQueueSend();
}

// True means a transmission was begun and FinishQueueReport will settle the row. False means
// nothing was sent; the refusals that concern only this row leave the others waiting, while those
// that end the run also clear the waiting rows.
bool MyFrame::StartQueueReport(size_t iRow)
{
    const QueueRow& row = m_queue->Row(iRow);
    // Removed or skipped while the run went on.
    if (row.state != QueueState::LookedUp || !m_listQueue->Shows(iRow) || !row.relay || !row.note)
        return false;
    const std::string message = ReadMessageAt(m_queue->Location(iRow));
    if (message.empty())
    {
        m_queue->SetState(iRow, QueueState::Failed, _("the message can no longer be read").utf8_string());
        return false;
    }
    const std::string hash = MessageHasher::HexOf(row.hash);
    // Asked when the row's turn comes, not when the run is built, so a report recorded in the
    // meantime counts too. The row then shows the time of that first report.
    if (const std::optional<std::int64_t> iTime = m_history.FirstReportOfMessage(hash))
    {
        m_queue->SetReportedAt(iRow, *iTime);
        return false;
    }
    // A copy for each row: recipient, source address and shape change below, and the next row must
    // start again from the sender's shape.
    ReportJob job = m_queueSend.job;
    job.wsTo = wxString::FromUTF8(row.note->contact);
    job.wsSourceIp = wxString::FromUTF8(row.relay->ToString());
    wxString wsProblem;
    // A problem with the shapes file is logged and does not stop the report; without a shape for
    // this contact the sender's stays.
    if (const std::optional<ReportFormat> shape = ReportShapes(DataFilePath(kReportShapesFile)).For(job.wsTo, wsProblem))
        job.format = *shape;
    if (!wsProblem.empty())
        WriteLog(LOG_TO_FILE | LOG_TO_PANE, wsProblem + "\n");
    // Tested after the contact from the lookup is filled in, and before the user is asked anything
    // or a report number is taken.
    const wxString wsBroken = FindLineBreakInReport(job, m_queueSend.sender);
    if (!wsBroken.empty())
    {
        m_queue->SetState(iRow, QueueState::Failed,
                          wxString::Format(_("its %s contains a line break"), wsBroken).utf8_string());
        return false;
    }

    // Asked once a run for each relay and desk; a report this run made does not ask.
    const std::pair<std::string, std::string> desk{row.relay->ToString(), row.note->contact};
    if (m_queueSend.decided.count(desk) == 0)
    {
        const Again again = AskReportAgain(job.wsSourceIp, wxArrayString(1, &job.wsTo), true);
        if (again == Again::StopAll)
        {
            // Emptying the list makes the loop in StartNextQueueReport end the run. This row and
            // the waiting ones keep their looked-up state.
            m_queueSend.rows.clear();
            return false;
        }
        m_queueSend.decided[desk] = again;
    }
    // Also reached without a question, when an earlier row with the same relay and desk was
    // answered with Skip.
    if (m_queueSend.decided[desk] == Again::Skip)
    {
        m_queue->SetState(iRow, QueueState::Skipped, _("reported to them a short while ago").utf8_string());
        return false;
    }

    wxString wsTaken;
    // A refusal here ends the whole run, not just this row. It comes after the checks that can
    // turn a row away, and wsTaken goes into the facts as the report's number.
    if (!BeginReport(job, m_queueSend.wsSender, nullptr, wsTaken))
    {
        m_queueSend.rows.clear();
        return false;
    }
    ReportFacts facts;
    facts.wsSender = m_queueSend.wsSender;
    facts.wsNumber = wsTaken;
    facts.messageHash = hash;
    facts.wsNetwork = wxString::FromUTF8(row.note->network);
    facts.contacts.Add(job.wsTo);
    // Munging changes the text held by the target, and the report is composed from that. The hash
    // in the facts still comes from the row, so the history can recognize the message.
    StringMungeTarget target(message);
    if (m_prefs.Get(Pref::AutoMungeOnSend))
        LogMungeNotes(MungeNotesText(MungeMessage(target, DefaultMungeWords(), OwnAddressesOf(m_queueSend.sender))));
    ComposedReport report =
        ComposeReport(job, SplitMessageLines(wxString::FromUTF8(target.Text())), wxDateTime::Now());
    // Set before the transmission starts, because FinishQueueReport finds its row only through
    // iCurrent.
    m_queueSend.iCurrent = iRow;
    TransmitReport(job, std::move(report), std::move(facts));
    ShowQueueCount();
    return true;
}

// Settles the current row and then starts the next. An unconfirmed report that RecordEndedReport
// accepts counts as sent, with a note on the row. A stopped one counts as not sent but returns to
// looked-up, so a later run can take it again.
void MyFrame::FinishQueueReport(const SessionResult& result)
{
    const size_t iRow = m_queueSend.iCurrent;
    if (RecordEndedReport(result))
    {
        ++m_queueSend.iSent;
        m_queue->SetState(iRow, QueueState::Sent,
                          result.outcome == SessionOutcome::Unconfirmed ? UnconfirmedText().utf8_string() : std::string());
    }
    else
    {
        ++m_queueSend.iFailed;
        const wxString wsWhy = result.outcome == SessionOutcome::Stopped ? wxString(_("stopped")) : FailureStatus(result);
        m_queue->SetState(iRow, result.outcome == SessionOutcome::Stopped ? QueueState::LookedUp : QueueState::Failed,
                          result.outcome == SessionOutcome::Stopped ? std::string() : wsWhy.utf8_string());
        // A stop, or a failure that would hit each report alike, drops the waiting rows. They were
        // never touched and stay looked up.
        if (result.outcome == SessionOutcome::Stopped || FailsEveryReport(result))
        {
            if (result.outcome != SessionOutcome::Stopped)
                SayInPane(wxString::Format(_("Sending the queue stopped: %s"), FailureStatus(result)));
            m_queueSend.rows.clear();
        }
    }
    // The run's own reports never ask about the desk they went to.
    const QueueRow& row = m_queue->Row(iRow);
    // emplace adds Send only where no answer is stored yet; an existing answer stays.
    if (row.relay && row.note)
        m_queueSend.decided.emplace(std::make_pair(row.relay->ToString(), row.note->contact), Again::Send);
    m_listQueue->RefreshRow(iRow);
    StartNextQueueReport();
}

void MyFrame::EndQueueSend()
{
    // Only transmitted reports are counted. Of five rows with two sent, one failed and two
    // skipped, the pane says 2 sent, 1 not sent; if no row got as far as sending, it says nothing.
    const bool bRan = m_queueSend.iSent + m_queueSend.iFailed > 0;
    if (bRan)
        SayInPane(wxString::Format(_("The queue's reports: %zu sent, %zu not sent."), m_queueSend.iSent,
                                   m_queueSend.iFailed));
    // Clears the answers along with the counters, so the next run asks again. The summary above
    // has to be written first.
    m_queueSend = QueueSend();
    ShowQueueCount();
}
