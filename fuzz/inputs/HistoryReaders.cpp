// The IP log read back line by line for the report history, each record then
// kept in a history and asked for again as the duplicate checks ask.
#include "FuzzInputs.h"

#include "core/history/IpLogLine.h"

namespace norvex_fuzz
{
void ReadIpLog(std::string_view bytes)
{
    ReportHistory history;
    if (!history.Open(":memory:"))
        Fail("a history in memory could not be opened: " + history.LastError());
    while (!bytes.empty())
    {
        const size_t iEnd = bytes.find('\n');
        const std::string_view line = bytes.substr(0, iEnd);
        bytes.remove_prefix(iEnd == std::string_view::npos ? bytes.size() : iEnd + 1);
        const std::optional<HistoryReport> report = ReadIpLogLine(line);
        if (!report)
            continue;
        if (report->recipients.empty() || report->contacts != report->recipients)
            Fail("a log record read without its recipients");
        if (!history.Record(*report))
            Fail("a log record could not be kept: " + history.LastError());
        // The record just kept is the newest: its relay went to each of its
        // recipients at its time or later.
        for (const std::string& recipient : report->recipients)
        {
            const std::optional<std::int64_t> iLast = history.LastReportTo(report->relay, recipient, report->iTime);
            if (!recipient.empty() && (!iLast || *iLast < report->iTime))
                Fail("a kept record's relay and recipient were not found again");
        }
        if (history.FirstReportOfMessage(report->hash))
            Fail("a record without a hash was found by one");
    }
}
} // namespace norvex_fuzz
