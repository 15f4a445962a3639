/*
 * Maps report shapes to their stored names and back through one table, so both directions stay in
 * step.
 */
#include "core/road/ReportFormat.h"

namespace
{
struct NamedFormat
{
    ReportFormat format;
    const char* name;
};

// "Text" and "ARF" are what sender configurations have always stored.
constexpr NamedFormat kNames[] = {
    {ReportFormat::Text, "Text"},
    {ReportFormat::Arf, "ARF"},
    {ReportFormat::Attached, "Attached"},
    {ReportFormat::Headers, "Headers"},
};
} // namespace

wxString ReportFormatName(ReportFormat format)
{
    for (const NamedFormat& named : kNames)
        if (named.format == format)
            return named.name;
    // The first entry must stay Text, so that this fallback agrees with the one for unknown names
    // below.
    return kNames[0].name;
}

ReportFormat ReportFormatNamed(const wxString& wsName)
{
    for (const NamedFormat& named : kNames)
        if (wsName.IsSameAs(named.name, false))
            return named.format;
    return ReportFormat::Text;
}
