// The IP log read back line by line for the report history.
#include "FuzzInputs.h"

#include "core/history/IpLogLine.h"

namespace norvex_fuzz
{
void ReadIpLog(std::string_view bytes)
{
    while (!bytes.empty())
    {
        const size_t iEnd = bytes.find('\n');
        const std::string_view line = bytes.substr(0, iEnd);
        bytes.remove_prefix(iEnd == std::string_view::npos ? bytes.size() : iEnd + 1);
        const std::optional<HistoryReport> report = ReadIpLogLine(line);
        if (report && (report->recipients.empty() || report->contacts != report->recipients))
            Fail("a log record read without its recipients");
    }
}
} // namespace norvex_fuzz
