// What the user gets after a fatal signal: a previewed, compressed report.
#include "app/Norvex.h"

#include <wx/busyinfo.h>
#include <wx/datetime.h>
#include <wx/debugrpt.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

namespace
{
// "timestamp.my" in the report's folder; the entry is added even when the file could not be written.
void AddTimestamp(wxDebugReport& report)
{
    const wxFileName path(report.GetDirectory(), "timestamp.my");
    wxFFile stamp(path.GetFullPath(), "w");
    if (stamp.IsOpened())
    {
        const wxDateTime now = wxDateTime::Now();
        stamp.Write(now.FormatISODate() + " " + now.FormatISOTime());
        stamp.Close();
    }
    report.AddFile(path.GetFullName(), _("timestamp of this report"));
}
} // namespace

void MyApp::OnFatalException()
{
    wxBusyCursor busy;
    wxWindowDisabler disableAll;
    pBusyInfo = new wxBusyInfo(_("Norvex has encountered a problem.\nCreating a crash report.\nPlease wait ..."));
    GenerateReport(wxDebugReport::Context_Exception);
}

void MyApp::GenerateReport(wxDebugReport::Context ctx)
{
    wxDebugReportCompress* report = new wxDebugReportCompress;
    // Without a working folder there is nothing to collect.
    const bool bOk = report->IsOk();
    if (bOk)
    {
        report->AddAll(ctx);
        AddTimestamp(*report);
    }

    delete pBusyInfo;
    pBusyInfo = nullptr;

    if (bOk && wxDebugReportPreviewStd().Show(*report) && report->Process())
    {
        wxLogMessage(_("Report generated in \"%s\"."), report->GetCompressedFileName());
        // The program ends right after this: show the message now.
        wxLog::FlushActive();
        report->Reset();
    }
    delete report;
}
