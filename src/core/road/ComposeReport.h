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

// The report in the job's shape, dated `when`. The message lines are the
// (munged) message (see SplitMessageLines).
ComposedReport ComposeReport(const ReportJob& job, const wxArrayString& messageLines, const wxDateTime& when);

// The message as the report carries it: its header block alone for the
// Headers shape; with the job's size cap, its body cut at a line so that the
// message stays under the cap, with a note saying how much was cut.
wxArrayString ReportedLines(const ReportJob& job, const wxArrayString& messageLines);

// The report's text as a person types it into a mail program: the preamble,
// divider and message of the inline shapes; the preamble alone (or a
// sentence in its place) of the shapes that carry the message as a part.
wxString ReportBodyText(const ReportJob& job, const wxArrayString& messageLines);
