// Takes the report in place of a server and says it was delivered: tests of
// the steps around the transmission read what it was given.
#pragma once

#include "core/road/ComposeReport.h"
#include "core/road/ReportTransport.h"

#include <string>
#include <vector>

namespace norvex_test
{

class RecordingTransport : public ReportTransport
{
public:
    SessionResult Transmit(const ReportJob& job, const ComposedReport& report, ReportSessionHooks&,
                           const StopSignal*) override
    {
        sent.push_back(report.bytes);
        SessionResult result;
        result.outcome = SessionOutcome::Delivered;
        result.wsSessionTime = SessionTimeNow();
        result.recipients.Add(job.wsTo);
        return result;
    }

    std::vector<std::string> sent;
};

} // namespace norvex_test
