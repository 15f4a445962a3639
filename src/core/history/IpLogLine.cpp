/*
 * Parses one log line into a report: a fixed-width local time, then fields split on commas or
 * dashes, read as a number followed by pairs of recipient and address. A bad time or field count
 * gives nullopt.
 */
#include "core/history/IpLogLine.h"

#include <ctime>
#include <string>

namespace
{
std::string_view Trimmed(std::string_view text)
{
    const size_t iStart = text.find_first_not_of(" \t\r");
    if (iStart == std::string_view::npos)
        return {};
    return text.substr(iStart, text.find_last_not_of(" \t\r") - iStart + 1);
}

std::vector<std::string_view> SplitOn(std::string_view text, std::string_view separator)
{
    std::vector<std::string_view> parts;
    for (size_t iAt; (iAt = text.find(separator)) != std::string_view::npos; text.remove_prefix(iAt + separator.size()))
        parts.push_back(Trimmed(text.substr(0, iAt)));
    // The text after the last separator is a part too, so empty input gives one empty part.
    parts.push_back(Trimmed(text));
    return parts;
}
} // namespace

std::optional<HistoryReport> ReadIpLogLine(std::string_view line)
{
    const size_t kTimeLength = 17; // "dd/mm/yy HH:MM:SS"
    if (line.size() <= kTimeLength + 1)
        return std::nullopt;
    std::tm when{};
    const std::string time(line.substr(0, kTimeLength));
    const char* end = strptime(time.c_str(), "%d/%m/%y %H:%M:%S", &when);
    if (!end || *end)
        return std::nullopt;
    // A negative value makes mktime work out whether summer time applied.
    when.tm_isdst = -1;
    HistoryReport report;
    report.iTime = static_cast<std::int64_t>(std::mktime(&when));
    report.outcome = kSentOutcome;

    std::string_view rest = line.substr(kTimeLength + 1);
    const bool bCsv = !rest.empty() && rest.front() == ',';
    std::vector<std::string_view> parts = bCsv ? SplitOn(rest.substr(1), ",") : SplitOn(rest, " - ");
    // A number plus pairs is an odd count: 3 for one recipient, 5 for two; 4 would leave a
    // recipient without its address.
    if (parts.size() < 3 || parts.size() % 2 == 0)
        return std::nullopt;
    report.number = parts[0];
    for (size_t i = 1; i + 1 < parts.size(); i += 2)
    {
        report.recipients.emplace_back(parts[i]);
        report.relay = parts[i + 1]; // the same address after each recipient
    }
    report.contacts = report.recipients;
    return report;
}
