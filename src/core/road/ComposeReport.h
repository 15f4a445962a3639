// The report as bytes: a pure function from the job and the (munged) message
// to what goes after DATA. The SMTP session sends these bytes as they are.
#pragma once

#include "core/send/ReportSession.h"

#include <wx/arrstr.h>
#include <wx/datetime.h>

#include <string>

struct ComposedReport
{
    // Header and body, every line ending in CR LF, not yet made transparent
    // (the session doubles a leading period).
    std::string bytes;
    // The same report for a server that did not agree to 8-bit text; empty
    // when `bytes` suits every server.
    std::string bytes7Bit;
    // `bytes` holds 8-bit text: MAIL FROM says BODY=8BITMIME where offered.
    bool b8Bit = false;
};

// The report in the job's format, dated `when`. The message lines are the
// message as it is reported (see SplitMessageLines).
ComposedReport ComposeReport(const ReportJob& job, const wxArrayString& messageLines, const wxDateTime& when);
