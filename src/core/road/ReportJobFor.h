// The job of one report from a sender configuration and what the user chose
// for this report: the window and the command line build it the same way.
#pragma once

#include "core/send/ReportSession.h"
#include "core/send/SenderConfig.h"

#include <optional>

// What is chosen per report, or set in the options.
struct ReportChoices
{
    wxString wsTo;
    bool bMultipleRecipients = false;
    wxString wsSubject;
    bool bHasPreamble = false;
    wxString wsPreamble;
    bool bDivider = false;
    wxString wsDivider;
    bool bIncludeReportNmbr = false;
    wxString wsReportNmbr; // the number taken for this report
    wxString wsSourceIp;   // the relay reported
    std::optional<ReportFormat> format; // the shape chosen for this recipient; none: the sender's
    size_t nOriginalCapBytes = 0;       // see ReportJob
};

// This computer's name and this program's version go into every job as well.

ReportJob ReportJobFor(const SenderConfig& sender, const ReportChoices& choices);

// The user's name of the first text of the job or the sender that holds a
// line break, which could add commands or headers to the mail; empty when
// none does.
wxString FindLineBreakInReport(const ReportJob& job, const SenderConfig& sender);
