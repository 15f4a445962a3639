// The shapes a report can take; the composer switches on it.
#pragma once

#include <wx/string.h>

enum class ReportFormat
{
    Text,     // the preamble, a divider and the message inline
    Arf,      // the Abuse Reporting Format: a multipart/report machines read
    Attached, // the preamble, with the message attached as message/rfc822
    Headers   // the preamble, a divider and the message's header block only
};

// The name a shape is stored under: "Text", "ARF", "Attached", "Headers".
wxString ReportFormatName(ReportFormat format);

// The shape a stored or typed name stands for, in any case; anything unknown
// is the inline text.
ReportFormat ReportFormatNamed(const wxString& wsName);
