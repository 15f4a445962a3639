// The forms a report can take; the composer switches on it.
#pragma once

#include <wx/string.h>

enum class ReportFormat
{
    Text, // the preamble, a divider and the message inline
    Arf   // the Abuse Reporting Format: a multipart/report machines read
};

// The format a stored or typed name stands for ("ARF" or "arf"; anything else is the inline text).
inline ReportFormat ReportFormatNamed(const wxString& wsName)
{
    return wsName.IsSameAs("ARF", false) ? ReportFormat::Arf : ReportFormat::Text;
}
