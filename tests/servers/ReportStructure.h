// How Python's email package reads a mail (tests/servers/arf_structure.py):
// the values it printed under each key, in order.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace norvex_test
{
using ReportStructure = std::map<std::string, std::vector<std::string>>;

// Reads the mail in the file at `path`; empty when the reader could not run.
ReportStructure ReadReportStructure(const std::string& path);
} // namespace norvex_test
