// What the session tests share: hooks that record everything and a job
// with every field filled.
#pragma once

#include "core/road/ComposeReport.h"
#include "core/send/ReportSession.h"
#include "support/DeskJob.h"

#include <string>
#include <vector>

namespace norvex_test
{

class RecordingHooks : public ReportSessionHooks
{
public:
    void Log(const wxString& wsText) override { log.push_back(wsText); }
    void Status(const wxString& wsText) override { status.push_back(wsText); }

    std::string Joined() const
    {
        std::string s;
        for (const wxString& ws : log)
            s += ws.utf8_string();
        return s;
    }

    std::vector<wxString> log;
    std::vector<wxString> status;
    bool Password(wxString& wsGiven) override
    {
        ++iPasswordAsked;
        wsGiven = wsPassword;
        return !wsPassword.empty();
    }

    wxArrayString lines; // the message reported
    wxString wsPassword;
    int iPasswordAsked = 0;
};

// The session delivering the job's report of the hooks' message lines.
inline SessionResult Deliver(const ReportJob& job, RecordingHooks& hooks, const StopSignal* stop = nullptr)
{
    return RunReportSession(job, ComposeReport(job, hooks.lines, wxDateTime::Now()), hooks, stop);
}

inline ReportJob MakeJob(unsigned short iPort)
{
    ReportJob job = DeskJob();
    job.wsServer = "127.0.0.1";
    job.iPort = iPort;
    job.wsOrganization = "Reporters";
    job.bIncludeReportNmbr = true;
    job.wsReportNmbr = "R-017";
    job.bDivider = true;
    job.wsDivider = " - - - Begin - - - ";
    job.iVersionMajor = 2;
    job.iVersionMinor = 5;
    job.iVersionBuild = 41;
    job.timeouts.iReplyMs = 10000;
    return job;
}

} // namespace norvex_test
