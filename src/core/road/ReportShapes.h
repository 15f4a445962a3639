// The shape of report last used for each abuse desk, by the domain of its
// address, so the next report to that desk is offered in the same shape.
// Kept in a small file of its own in the data directory (report-shapes.json):
// it grows with every desk reported to, which the settings table of fixed
// keys is not made for, and the window and the command line share it.
#pragma once

#include "core/road/ReportFormat.h"

#include <wx/string.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

inline constexpr char kReportShapesFile[] = "report-shapes.json";

// Desks remembered at the most; the longest unused go first.
inline constexpr size_t kReportShapesKept = 1000;

// Domain and shape, the most recently used last.
using ReportShapeList = std::vector<std::pair<std::string, ReportFormat>>;

// The domain of the first recipient in a To: text, in lower case; empty when
// it holds no address.
std::string RecipientDomain(const wxString& wsTo);

// The file's entries; false when the bytes are not such a file (no bytes are
// an empty list). Entries that are not a domain and a known shape are left out.
bool ParseReportShapes(std::string_view bytes, ReportShapeList& shapes);
std::string FormatReportShapes(const ReportShapeList& shapes);

class ReportShapes
{
public:
    explicit ReportShapes(const wxString& wsPath) : m_wsPath(wsPath) {}

    // The shape last used for the first recipient's domain; none when it has
    // none, or when the file cannot be read (wsProblem says why).
    std::optional<ReportFormat> For(const wxString& wsTo, wxString& wsProblem) const;

    // Remembers the shape for the first recipient's domain. A file that
    // cannot be read is kept beside as "<file>.bad" and a new one started
    // (wsProblem says so); false when the file could not be written.
    bool Remember(const wxString& wsTo, ReportFormat format, wxString& wsProblem);

private:
    bool Read(ReportShapeList& shapes, wxString& wsProblem) const;

    wxString m_wsPath;
};
