// The file of report shapes remembered per abuse desk.
#include "FuzzInputs.h"

#include "core/road/ReportShapes.h"

#include <set>

namespace norvex_fuzz
{
void ReadReportShapes(std::string_view bytes)
{
    ReportShapeList shapes;
    if (!ParseReportShapes(bytes, shapes))
        return;
    if (shapes.size() > kReportShapesKept)
        Fail("more desks than are ever kept");
    std::set<std::string> domains;
    for (const auto& [domain, format] : shapes)
        if (domain.empty() || !domains.insert(domain).second)
            Fail("an empty or repeated desk domain");
    // What is written reads back the same.
    ReportShapeList again;
    if (!ParseReportShapes(FormatReportShapes(shapes), again) || again != shapes)
        Fail("the shapes written do not read back the same");
}
} // namespace norvex_fuzz
