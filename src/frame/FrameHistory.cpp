// The main window's part in the report history: it opens the history at the
// start, records each report as its send ends and opens the History window.
#include "core/config/DataDir.h"
#include "core/config/Preferences.h"
#include "core/road/RecordInHistory.h"
#include "core/send/ReportLog.h"
#include "core/send/ReportText.h"
#include "frame/MyFrame.h"
#include "history/HistoryDialog.h"
#include "send/FrameSend.h"

void MyFrame::SayHistoryProblem(const wxString& wsLine)
{
    SayInPane(wsLine);
    SetStatusText(wsLine, 1);
}

void MyFrame::OpenHistory()
{
    const wxString wsIpLog = m_prefs.Get(Pref::IpLogWanted) ? LogFilePath(m_prefs.Get(Pref::IpLogName)) : wxString();
    const wxString wsLine = OpenReportHistory(m_history, DataFilePath(kReportHistoryFile), wsIpLog);
    if (!wsLine.empty())
        SayHistoryProblem(wsLine);
}

void MyFrame::LookupFound(const wxString& wsAddress, const wxString& wsNetwork, const wxArrayString& contacts)
{
    m_wsFoundAddress = wsAddress;
    m_wsFoundNetwork = wsNetwork;
    m_foundContacts = contacts;
}

ReportFacts MyFrame::HistoryFactsFor(const ReportJob& job, const wxString& wsSender, const wxString& wsNumber) const
{
    ReportFacts facts;
    facts.wsSender = wsSender;
    facts.wsNumber = wsNumber;
    facts.messageHash = GivenMessageHash();
    // What the last lookup found counts only for the relay reported.
    if (!job.wsSourceIp.empty() && job.wsSourceIp == m_wsFoundAddress)
    {
        facts.wsNetwork = m_wsFoundNetwork;
        facts.contacts = m_foundContacts;
    }
    return facts;
}

void MyFrame::RecordInHistory(const SessionResult& result)
{
    ShowRecorded(::RecordInHistory(m_history, m_send->job, result, m_send->facts));
}

void MyFrame::RecordHandOverInHistory(const ReportJob& job, const wxString& wsSender, const wxString& wsNumber)
{
    ShowRecorded(RecordHandedOver(m_history, job, SplitRecipients(job.wsTo, job.bMultipleRecipients),
                                  HistoryFactsFor(job, wsSender, wsNumber)));
}

void MyFrame::ShowRecorded(const wxString& wsMiss)
{
    if (!wsMiss.empty())
        SayHistoryProblem(wsMiss);
    else if (m_pHistoryDialog)
        m_pHistoryDialog->ShowReports();
}

void MyFrame::OnHistory(wxCommandEvent& WXUNUSED(event))
{
    if (!m_pHistoryDialog)
    {
        m_pHistoryDialog = new HistoryDialog(this, m_history);
        m_pHistoryDialog->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
            if (event.GetEventObject() == m_pHistoryDialog)
                m_pHistoryDialog = nullptr;
            event.Skip();
        });
    }
    m_pHistoryDialog->Show();
    m_pHistoryDialog->Raise();
}
