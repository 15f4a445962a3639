#include "servers/ReportStructure.h"

#include <cstdio>
#include <memory>

namespace norvex_test
{
ReportStructure ReadReportStructure(const std::string& path)
{
    ReportStructure structure;
    const std::string command = "/usr/bin/python3 '" NORVEX_TEST_SERVERS "/arf_structure.py' '" + path + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return structure;
    std::string output;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
        output.append(buffer, n);
    size_t start = 0;
    while (start < output.size())
    {
        size_t end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        const std::string line = output.substr(start, end - start);
        const size_t colon = line.find(": ");
        if (colon != std::string::npos)
            structure[line.substr(0, colon)].push_back(line.substr(colon + 2));
        start = end + 1;
    }
    return structure;
}
} // namespace norvex_test
