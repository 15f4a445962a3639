// The composed report leaves without our SMTP session: written to a file the
// user picks, or handed to the desktop's mail program (xdg-email), which
// sends it from the user's own mailbox. The program is started with its
// arguments as an array, never through a shell, so no text of the report or
// the message can change the command.
#pragma once

#include "core/road/ComposeReport.h"

#include <wx/string.h>

#include <string>
#include <vector>

class StopSignal;

// The report's bytes exactly as they would be sent, written beside the file
// and renamed over it; false with why not.
bool SaveReportFile(const wxString& wsPath, const ComposedReport& report, wxString& wsProblem);

// A text longer than this goes to the mail program as a file, not in its
// mailto: link (one command-line argument, where each byte may take three).
inline constexpr size_t kMaxHandedBodyBytes = 32 * 1024;

struct MailHandOver
{
    std::vector<std::string> argv; // the program and its arguments; empty when the report cannot be handed over
    bool bAttachesFile = false;    // argv attaches the .eml file given
    wxString wsProblem;            // why argv is empty
};

// The call of xdg-email for the report: the recipients, blind copy and
// subject, and either the report's text as the body (the inline shapes, when
// it fits) or the report as the .eml file wsEmlPath with its text before it.
MailHandOver MailProgramCall(const ReportJob& job, const wxArrayString& messageLines, const wxString& wsEmlPath);

struct HandOverResult
{
    bool bHanded = false;
    bool bStillRunning = false; // the mail program had not returned when the wait ended: it is taken as open
    bool bStopped = false;      // the user's Stop ended the wait
    wxString wsWhy;             // why it was not handed over: one sentence, what to do next
    wxString wsEmlPath;         // the file handed over; empty when the text went as the body
};

// Hands the report over: the .eml file (when one is needed) in the private
// folder "handover" of the data directory, then xdg-email, waited for at
// most iWaitMs or until stop is raised.
HandOverResult HandToMailProgram(const ReportJob& job, const ComposedReport& report,
                                 const wxArrayString& messageLines, const wxString& wsDataDir,
                                 const StopSignal& stop, int iWaitMs = 15000);

// What the report log and the history say of a report handed over.
wxString HandedOverText();
