// The application object: start-up, shut-down and the settings store.
#pragma once

#include "core/config/Preferences.h"
#include "core/road/ReportTransport.h"

#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/debugrpt.h>

class MyFrame;
class wxBusyInfo;
class wxFileConfig;
class wxSingleInstanceChecker;

class MyApp : public wxApp
{
public:
    MyApp();
    ~MyApp() override;

    bool OnInit() override;
    int OnExit() override;

    // Crash reports: the toolkit calls OnFatalException on a fatal signal.
    void OnFatalException() override;
    void GenerateReport(wxDebugReport::Context ctx);

    // Settings store and preference table.
    void createConfig();
    void restoreConfig();

    // Named lists.
    void RestoreSenders();
    void RestoreSubjects();
    void RestorePreambles();
    void RestoreAbuseStrings();
    void SaveSubjects();
    void SavePreambles();
    void SaveAbuseStrings();

    // True when the IPv4 routing table holds a default route.
    bool IsInternetConnected() const;

    // The optional registry update and version checks at start-up.
    void RunStartupChecks();

    // Full path of the settings file.
    wxString GetConfigPath() const;

    MyFrame* pFrame = nullptr;
    wxString wsAppName;
    wxSingleInstanceChecker* pInstanceChecker = nullptr;
    wxFileConfig* pConfig = nullptr;
    wxArrayString asAbuseStrings;
    bool bSessionEnding = false;
    wxBusyInfo* pBusyInfo = nullptr;

    // A missing registry is offered for download at start-up; window tests
    // that start without one turn the box off.
    bool bOfferMissingRegistry = true;

    // Mail files and folders the queue opens at start: "Norvex FILE..." (the
    // command line is read when this is empty).
    wxArrayString asOpenAtStart;

    // The settings of the preference table, read at the start and saved at
    // the end; the windows get them passed in.
    Preferences prefs;

    // Where the window's reports go: over SMTP, or to a test's recorder set
    // before the start.
    ReportTransport* pTransport = &m_smtp;

    // Where the kernel publishes the IPv4 routing table.
    wxString wsRouteTablePath = "/proc/net/route";

protected:
    void OnQueryEndSession(wxCloseEvent& event);
    void OnEndSession(wxCloseEvent& event);

private:
    // "Norvex FILE..." while a window is open: the files go to its queue
    // through the spool. False: this start ends here.
    bool QueueFilesForOpenWindow();

    SmtpTransport m_smtp;

    wxDECLARE_EVENT_TABLE();
};

wxDECLARE_APP(MyApp);

// The one application object, set first thing at start-up.
extern MyApp* g_pApp;

// The program's version, from the build.
extern int g_iVersionMajor;
extern int g_iVersionMinor;
extern int g_iVersionBuild;
