// Whether a relay was reported to the same desk a short while ago: a second
// report within days mostly annoys the desk, so the user is asked first.
#pragma once

#include "core/history/ReportHistory.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct EarlierReport
{
    std::int64_t iTime = 0;
    std::string contact; // which of the contacts it went to
};

// The latest report of the relay that went out to one of the contacts within
// the iDays days before iNow; none when there was none, when iDays is 0 or
// when the history cannot be asked.
std::optional<EarlierReport> RecentReportTo(ReportHistory& history, const std::string& relay,
                                            const std::vector<std::string>& contacts, int iDays, std::int64_t iNow);
