// The road's last step for the report history: one report, whatever its
// outcome, as the window and the command line both record it.
#pragma once

#include "core/history/ReportHistory.h"
#include "core/send/ReportSession.h"
#include "core/whois/LookupHooks.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <optional>
#include <string>
#include <vector>

// The history's file in the data directory.
inline constexpr char kReportHistoryFile[] = "history.sqlite";

// What the history keeps beside the job and the session's result.
struct ReportFacts
{
    wxString wsSender;        // the sender configuration's name
    wxString wsNumber;        // the number taken for the report, shown in it or not
    std::string messageHash;  // MessageHash of the message as it was given
    wxString wsNetwork;       // the network the lookup named; empty without a lookup
    wxArrayString contacts;   // the abuse contacts it found; empty: the recipients stand in
};

// The outcome as the history writes it ("sent", "unconfirmed", "refused",
// "failed", "not connected", "stopped"); nothing for a report that never
// reached a server because it had no recipient or subject. Other ways of
// handing a report on write their own words in the same field.
std::optional<std::string> HistoryOutcomeOf(SessionOutcome outcome);

HistoryReport HistoryReportOf(const ReportJob& job, const SessionResult& result, const ReportFacts& facts,
                              const std::string& outcome, std::int64_t iTime);

// Records the report when its outcome has a name. Empty when it went in (or
// had nothing to record); else the line to show: the report itself went as
// the logs say, only the history misses it.
wxString RecordInHistory(ReportHistory& history, const ReportJob& job, const SessionResult& result,
                         const ReportFacts& facts);

// Records a report the user sent from the mail program, to the recipients of its To field.
wxString RecordHandedOver(ReportHistory& history, const ReportJob& job, const wxArrayString& recipients,
                          const ReportFacts& facts);

// The history in its file, opened, with the IP log taken in the first time.
// Empty, or the line to show; the program goes on without the history.
wxString OpenReportHistory(ReportHistory& history, const wxString& wsPath, const wxString& wsIpLogPath);

// The network a lookup named for the address: the narrowest range any answer
// gives that holds it ("first - last"); empty when none does.
wxString NetworkOfAnswers(const std::vector<LookupAnswer>& answers, const wxString& wsAddress);
