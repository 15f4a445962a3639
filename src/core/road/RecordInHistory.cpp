/*
 * Turns a finished report into one history record and opens the history that takes it.
 * RecordInHistory names the outcome first and stops there when it has no name; RecordHandedOver
 * builds a result of its own, since no session ran. Both then go through HistoryReportOf and
 * Recorded, which returns an empty text for success or the line to show. NetworkOfAnswers supplies
 * a network text from lookup answers in the form the record's facts can carry.
 */
#include "core/road/RecordInHistory.h"

#include "core/send/SocketErrors.h"
#include "core/whois/NetworkRange.h"

#include <wx/intl.h>

#include <ctime>

namespace
{
std::vector<std::string> Utf8(const wxArrayString& texts)
{
    std::vector<std::string> utf8;
    for (const wxString& text : texts)
        utf8.push_back(text.utf8_string());
    return utf8;
}

// The server's last words, or why there were none.
wxString FinalReply(const SessionResult& result)
{
    // A server that accepted or refused has spoken, so its reply is kept; a socket error has only
    // a number to put into words, and the other outcomes carry their own reason.
    switch (result.outcome)
    {
    case SessionOutcome::Delivered:
    case SessionOutcome::Refused:
        return result.wsReply;
    case SessionOutcome::SocketError:
        return SocketErrorText(result.iSocketError);
    default:
        return result.wsReason;
    }
}

// A failed write does not undo the report, so it ends as a text for the user and not as an error
// of the sending.
wxString Recorded(ReportHistory& history, const HistoryReport& report, const wxString& wsNumber)
{
    if (history.Record(report))
        return wxString();
    return wxString::Format(_("The report %s is in the report log and the IP log, but not in the history. %s"),
                            wsNumber, wxString::FromUTF8(history.LastError()));
}
} // namespace

// These words are stored in the history's outcome field, so a changed word would no longer match
// the records already written.
std::optional<std::string> HistoryOutcomeOf(SessionOutcome outcome)
{
    switch (outcome)
    {
    case SessionOutcome::Delivered:
        return kSentOutcome;
    case SessionOutcome::Unconfirmed:
        return kUnconfirmedOutcome;
    case SessionOutcome::Refused:
        return "refused";
    case SessionOutcome::Broken:
    case SessionOutcome::Failed:
        return "failed";
    case SessionOutcome::SocketError:
        return "not connected";
    case SessionOutcome::Stopped:
        return "stopped";
    case SessionOutcome::NoRecipient:
    case SessionOutcome::EmptySubject:
        break;
    }
    return std::nullopt;
}

// The time and the outcome word come from the caller, so a report handed over outside a session is
// recorded in the same form as a sent one.
HistoryReport HistoryReportOf(const ReportJob& job, const SessionResult& result, const ReportFacts& facts,
                              const std::string& outcome, std::int64_t iTime)
{
    HistoryReport report;
    report.iTime = iTime;
    report.sender = facts.wsSender.utf8_string();
    report.number = facts.wsNumber.utf8_string();
    report.relay = job.wsSourceIp.utf8_string();
    report.network = facts.wsNetwork.utf8_string();
    report.recipients = Utf8(result.recipients);
    // With no lookup there are no found contacts, and the recipients are recorded in their place
    // so the field still says whom the report was for.
    report.contacts = facts.contacts.empty() ? report.recipients : Utf8(facts.contacts);
    report.subject = job.wsSubject.utf8_string();
    report.hash = facts.messageHash;
    report.format = ReportFormatName(job.format).utf8_string();
    report.outcome = outcome;
    // Trim cuts blanks and line ends from the right end only.
    report.reply = FinalReply(result).Trim().utf8_string();
    return report;
}

wxString RecordInHistory(ReportHistory& history, const ReportJob& job, const SessionResult& result,
                         const ReportFacts& facts)
{
    const std::optional<std::string> outcome = HistoryOutcomeOf(result.outcome);
    if (!outcome)
        return wxString();
    return Recorded(history, HistoryReportOf(job, result, facts, *outcome, std::time(nullptr)), facts.wsNumber);
}

wxString RecordHandedOver(ReportHistory& history, const ReportJob& job, const wxArrayString& recipients,
                          const ReportFacts& facts)
{
    SessionResult handed;
    // Delivered only steers FinalReply to the reply text, which nothing has filled here; the
    // outcome recorded is kHandedOverOutcome.
    handed.outcome = SessionOutcome::Delivered;
    handed.recipients = recipients;
    return Recorded(history, HistoryReportOf(job, handed, facts, kHandedOverOutcome, std::time(nullptr)),
                    facts.wsNumber);
}

wxString OpenReportHistory(ReportHistory& history, const wxString& wsPath, const wxString& wsIpLogPath)
{
    // Without an open history the IP log is not imported either, so the function returns before
    // trying.
    if (!history.Open(wsPath.utf8_string()))
        return wxString::FromUTF8(history.LastError()) + _(" Reports are sent and logged without it.");
    size_t iUnread = 0;
    if (!wsIpLogPath.empty() && !history.ImportIpLogOnce(std::string(wsIpLogPath.fn_str()), &iUnread))
        return wxString::FromUTF8(history.LastError());
    // Lines that could not be read do not fail the import; their number is only told to the user.
    if (iUnread > 0)
        return wxString::Format(
            wxPLURAL("The report history took in the IP log %s; %zu line was not a report and was left out.",
                     "The report history took in the IP log %s; %zu lines were not reports and were left out.",
                     iUnread),
            wsIpLogPath, iUnread);
    return wxString();
}

wxString NetworkOfAnswers(const std::vector<LookupAnswer>& answers, const wxString& wsAddress)
{
    IpBytes address{};
    if (!ParseIpBytes(wsAddress, address))
        return wxString();
    const NetworkRange* narrowest = nullptr;
    for (const LookupAnswer& answer : answers)
        if (answer.range.Contains(address) && (!narrowest || answer.range.IsNarrowerThan(*narrowest)))
            narrowest = &answer.range;
    return narrowest ? FormatIpBytes(narrowest->first) + " - " + FormatIpBytes(narrowest->last) : wxString();
}
