// Where the composed report goes: the SMTP session for real, anything that
// takes the bytes for a test of the steps around it.
#pragma once

#include "core/send/ReportSession.h"

class ReportTransport
{
public:
    virtual ~ReportTransport() = default;
    // Hands the report's bytes on as the job says; a raised stop (may be
    // null) ends the hand-over at its next wait.
    virtual SessionResult Transmit(const ReportJob& job, const ComposedReport& report, ReportSessionHooks& hooks,
                                   const StopSignal* stop) = 0;
};

// The report over SMTP to the job's server.
class SmtpTransport : public ReportTransport
{
public:
    SessionResult Transmit(const ReportJob& job, const ComposedReport& report, ReportSessionHooks& hooks,
                           const StopSignal* stop) override
    {
        return RunReportSession(job, report, hooks, stop);
    }
};
