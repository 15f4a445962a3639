/*
 * Asks the history once per contact for the last report since the cutoff and keeps the latest.
 */
#include "core/road/ReportAgain.h"

std::optional<EarlierReport> RecentReportTo(ReportHistory& history, const std::string& relay,
                                            const std::vector<std::string>& contacts, int iDays, std::int64_t iNow)
{
    std::optional<EarlierReport> latest;
    if (iDays <= 0 || relay.empty() || !history.IsOpen())
        return latest;
    // Widened before multiplying, as 24856 days in seconds no longer fit a 32-bit int; 3 days give
    // 259200.
    const std::int64_t iSince = iNow - std::int64_t{iDays} * 24 * 60 * 60;
    for (const std::string& contact : contacts)
    {
        const std::optional<std::int64_t> iTime = history.LastReportTo(relay, contact, iSince);
        if (iTime && (!latest || *iTime > latest->iTime))
            latest = EarlierReport{*iTime, contact};
    }
    return latest;
}
