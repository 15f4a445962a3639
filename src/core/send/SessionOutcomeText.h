// What the user is told when a report was not delivered: the box names the
// step and the server's words or the reason, the status bar says it short.
#pragma once

#include "core/send/ReportSession.h"

// The text with its first letter a capital.
wxString Capitalized(const wxString& ws);

// The text of the error box for Refused, Broken and Failed sessions.
wxString FailureMessage(const SessionResult& result);

// Status bar text for every outcome but Delivered.
wxString FailureStatus(const SessionResult& result);

// What is known of a report whose end went out without an answer.
wxString UnconfirmedText();

// A failure every report after it to the same server would meet too: the
// server cannot be reached, or it refuses the login. A run of reports ends there.
bool FailsEveryReport(const SessionResult& result);
