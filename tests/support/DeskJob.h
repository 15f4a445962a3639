// The report job of the sender "Spam Desk" to abuse@isp.example that tests of
// composing, handing over and sending start from.
#pragma once

#include "core/send/ReportSession.h"

namespace norvex_test
{

inline ReportJob DeskJob()
{
    ReportJob job;
    job.wsHelo = "reporter";
    job.wsFromName = "Spam Desk";
    job.wsFromAddress = "desk@reporter.example";
    job.wsTo = "abuse@isp.example";
    job.wsSubject = "Spam from your network";
    return job;
}

} // namespace norvex_test
