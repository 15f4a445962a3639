// What the user gets after a fatal signal: a previewed, compressed report.
#include "app/Norvex.h"

#include <wx/busyinfo.h>
#include <wx/datetime.h>
#include <wx/debugrpt.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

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
    if (!report->IsOk())  // no working directory for the report
    {
        delete pBusyInfo;
        pBusyInfo = nullptr;
        delete report;
        return;
    }
    report->AddAll(ctx);

    const wxFileName stampPath(report->GetDirectory(), "timestamp.my");
    wxFFile stamp(stampPath.GetFullPath(), "w");
    if (stamp.IsOpened())
    {
        const wxDateTime now = wxDateTime::Now();
        stamp.Write(now.FormatISODate() + " " + now.FormatISOTime());
        stamp.Close();
    }
    report->AddFile(stampPath.GetFullName(), _("timestamp of this report"));

    delete pBusyInfo;
    pBusyInfo = nullptr;

    if (wxDebugReportPreviewStd().Show(*report) && report->Process())
    {
        wxLogMessage(_("Report generated in \"%s\"."), report->GetCompressedFileName());
        // The program ends right after this: show the message now.
        wxLog::FlushActive();
        report->Reset();
    }
    delete report;
}
