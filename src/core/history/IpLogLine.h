// A record of the IP log read back as a report, for the history's first start.
#pragma once

#include "core/history/ReportHistory.h"

#include <optional>
#include <string_view>

// Plain: "dd/mm/yy HH:MM:SS <number>  - <recipient> - <ip>[ - <recipient> - <ip>...]";
// CSV: "dd/mm/yy HH:MM:SS ,<number>,<recipient>,<ip>[,...]". The time is local.
// Nothing when the line is not such a record.
std::optional<HistoryReport> ReadIpLogLine(std::string_view line);
