// The text rules of a report that need no connection: recipients, line
// transparency, the date and message id headers, character set and the
// checks that keep user text from turning into SMTP commands or headers.
#pragma once

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include <utility>
#include <vector>

// The To: text as recipients: the whole text, or with bMultiple its pieces
// between ";" as they are (blanks kept, empty inner pieces kept, separators
// at the very end adding nothing).
wxArrayString SplitRecipients(const wxString& wsTo, bool bMultiple);

// The Message field's text as lines without their line ends (CR LF, CR or
// LF); an empty text has no lines.
wxArrayString SplitMessageLines(const wxString& wsText);

// A line of the message content as it goes on the wire: one more period in
// front when it starts with a period.
wxString DotStuff(const wxString& wsLine);

// "Tue, 15 Dec 2026 02:13:52 +0100": the date as mail headers carry it,
// in local time with the local zone's offset.
wxString FormatMailDate(const wxDateTime& when);

// "<20261215021352.5f3a9c0e71d2b844@example.org>": the time, a random part
// and the domain of the From address (or wsFallbackDomain without one).
wxString MakeMessageId(const wxDateTime& when, const wxString& wsFromAddress,
                       const wxString& wsFallbackDomain);

// True when any text holds a character outside 7-bit ASCII.
bool NeedsUtf8(const std::vector<wxString>& texts);

// True when a line of the texts (as UTF-8) is too long to go on the wire as
// it is, so the body must go quoted-printable.
bool HasOverlongLine(const std::vector<wxString>& texts);

// One value that goes into the SMTP dialogue or the headers, with the name
// the user knows it by.
struct NamedValue
{
    wxString wsName;
    wxString wsValue;
};

// The name of the first value that holds a line break (CR or LF), or an
// empty text when none does.
wxString FindLineBreak(const std::vector<NamedValue>& values);

// The port a sender configuration names; 25 when it is empty or not a port.
unsigned short SmtpPortOf(const wxString& wsPort);
