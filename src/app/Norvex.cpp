/*
 * Brings the program up, decides whether this start gets a window, and puts the settings away at
 * the end. OnInit runs in a fixed order: data folder, command line, single-instance check, frame,
 * settings store, lists, then the mailboxes and the connection check. A start that finds another
 * instance either hands its files to the spool or stops with an error. The settings store is
 * released in one of two places, OnExit after a normal run or the end of OnInit when there is no
 * connection.
 */
#include "app/Norvex.h"

#include "core/cli/CommandLine.h"
#include "core/cli/QueueCommand.h"
#include "core/config/DataDir.h"
#include "core/config/Preferences.h"
#include "core/net/RouteTable.h"
#include "frame/MyFrame.h"
#include "version.h"

#include <wx/busyinfo.h>
#include <wx/datetime.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgout.h>
#include <wx/msgdlg.h>
#include <wx/snglinst.h>
#include <wx/stdpaths.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

MyApp* g_pApp = nullptr;
int g_iVersionMajor = NORVEX_VERSION_MAJOR;
int g_iVersionMinor = NORVEX_VERSION_MINOR;
int g_iVersionBuild = NORVEX_VERSION_BUILD;

wxBEGIN_EVENT_TABLE(MyApp, wxApp)
    EVT_QUERY_END_SESSION(MyApp::OnQueryEndSession)
    EVT_END_SESSION(MyApp::OnEndSession)
wxEND_EVENT_TABLE()

#ifdef NDEBUG
namespace
{
// A failed consistency check of the toolkit is written to the error output:
// the user never sees the toolkit's box for it (a hand-edited settings file
// or a hostile server's answer could otherwise bring it up).
void LogAssertion(const wxString& wsFile, int iLine, const wxString& wsFunc, const wxString& wsCond,
                  const wxString& wsMsg)
{
    wxMessageOutputStderr().Printf("Norvex: check \"%s\" failed in %s (%s:%d): %s\n", wsCond, wsFunc, wsFile, iLine,
                                   wsMsg);
}
} // namespace
#endif

MyApp::MyApp()
{
#ifdef NDEBUG
    // Set in the constructor, so a check that fails before OnInit is already caught by it.
    wxSetAssertHandler(LogAssertion);
#endif
    // Without this call wxWidgets does not call OnFatalException on a fatal signal.
    wxHandleFatalExceptions(true);
}

MyApp::~MyApp()
{
    // OnInit nulls the pointer wherever it deletes the checker itself, so nothing is deleted twice
    // here.
    delete pInstanceChecker;
}

wxString MyApp::GetConfigPath() const
{
    return DataFilePath(wsAppName + ".ini");
}

bool MyApp::IsInternetConnected() const
{
    // Only the local table is read and nothing is sent: a default route shows that a way out is
    // configured, not that a host answers.
    return FileHasDefaultRoute(wsRouteTablePath.ToStdString());
}

bool MyApp::OnInit()
{
    g_pApp = this;
    bSessionEnding = false;

    wsAppName = GetAppName();

    // The user's configuration folder in the XDG layout ($XDG_CONFIG_HOME or ~/.config).
    wxStandardPaths& paths = wxStandardPaths::Get();
    paths.SetFileLayout(wxStandardPaths::FileLayout_XDG);
    // Comes before the store is created, because GetConfigPath builds its path from the data
    // folder.
    SetDataDir(paths.GetUserConfigDir() + wxFILE_SEP_PATH + wsAppName);
    if (!wxDirExists(DataDir()) && !wxFileName::Mkdir(DataDir(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
    {
        wxMessageBox(_("Can't create: ") + DataDir() + _("\nCannot continue - Exiting"), _("Error"), wxOK);
        return false;
    }

    // A list filled before the start wins; the command line is then not parsed at all.
    if (asOpenAtStart.empty())
    {
        const CommandLine line = ParseCommandLine(argc, argv);
        asOpenAtStart = line.files;
    }

    delete pInstanceChecker;
    // The user id is part of the name, so two users on one machine can each have a window open.
    pInstanceChecker = new wxSingleInstanceChecker(wxString::Format("%s-%s", wsAppName, wxGetUserId()));
    if (pInstanceChecker->IsAnotherRunning() && !asOpenAtStart.empty())
    {
        // The window that is open takes the files from the spool.
        delete pInstanceChecker;
        pInstanceChecker = nullptr;
        return QueueFilesForOpenWindow();
    }
    if (pInstanceChecker->IsAnotherRunning())
    {
        wxLogError(_("Another program instance is already running, aborting."));
        delete pInstanceChecker;
        pInstanceChecker = nullptr;
        return false;
    }

    // The frame and the store must both exist before the Restore calls below, which return early
    // when either is missing.
    pFrame = new MyFrame(prefs, *pTransport, nullptr);
    SetTopWindow(pFrame);
    // The frame's initial title serves as the format string for the three version numbers.
    pFrame->SetTitle(wxString::Format(pFrame->GetTitle(), g_iVersionMajor, g_iVersionMinor, g_iVersionBuild));

    createConfig();
    restoreConfig();

    RestoreSenders();
    RestoreSubjects();
    RestorePreambles();
    RestoreAbuseStrings();

    // A width or height never stored (0 on the first run) takes the window's own size.
    const auto stored = [](int v) { return v > 0 ? v : wxDefaultCoord; };
    pFrame->SetSize(prefs.Get(Pref::MainFrameX), prefs.Get(Pref::MainFrameY),
                    stored(prefs.Get(Pref::MainFrameWidth)), stored(prefs.Get(Pref::MainFrameHeight)), wxSIZE_AUTO);
    pFrame->ApplyMessageFont();

    const wxString wsStarted = wxDateTime::Now().Format("%Y-%m-%d - %I:%M:%S %p");
    pFrame->GetReportLogPane()->Clear();
    pFrame->WriteLog(LOG_TO_FILE, wxString::Format(_("\r\n<<<<<<<<<<<<<<<< Starting %s: %d.%d Build %d\r\n"),
                                                   wsAppName, g_iVersionMajor, g_iVersionMinor, g_iVersionBuild));
    pFrame->GetReportLogPane()->AppendText(wxString::Format(_("\r\nStarted: %s\r\n"), wsStarted));
    pFrame->OpenHistory();

    const bool bHints = prefs.Get(Pref::ShowHints);
    wxToolTip::Enable(bHints);
    pFrame->EnableTooltipsMenu(bHints);

    pFrame->Show();
    std::vector<std::string> toOpen;
    for (const wxString& wsPath : asOpenAtStart)
        toOpen.push_back(wsPath.utf8_string());
    // The paths have been copied to UTF-8 strings by now, so the list can be emptied before the
    // frame opens them.
    asOpenAtStart.clear();
    pFrame->OpenMailboxes(toOpen);

    if (IsInternetConnected())
    {
        RunStartupChecks();
        return true;
    }

    wxMessageBox(_("Internet Connection is unavailable!\n") + _("Cannot Proceed - quitting!"), _("Error"), wxOK);
    // wxWidgets does not call OnExit when OnInit returns false, so the store is flushed and
    // deleted here. Set(nullptr) detaches the global store and hands it to the caller.
    if (wxConfigBase* config = wxConfigBase::Set(nullptr))
    {
        config->Flush();
        delete config;
    }
    // The Save methods test this pointer before they write, so it must not outlive the store.
    pConfig = nullptr;
    bSessionEnding = true;
    return false;
}

bool MyApp::QueueFilesForOpenWindow()
{
    for (const wxString& wsPath : asOpenAtStart)
    {
        CommandLine line;
        line.mode = CommandLine::Mode::Queue;
        line.wsMessage = wsPath;
        // The -1 is no usable descriptor: it would be read only for a message named "-". A file
        // that fails gives a line on standard error and the next one is still tried.
        RunQueueCommand(line, DataDir(), -1, stderr);
    }
    asOpenAtStart.clear();
    return false;
}

int MyApp::OnExit()
{
    // Must come before the store is detached and deleted, because it writes through pConfig.
    SaveAbuseStrings();
    if (wxConfigBase* config = wxConfigBase::Set(nullptr))
    {
        SavePreferences(prefs, config);
        delete config;
    }
    pConfig = nullptr;
    return 0;
}

void MyApp::OnQueryEndSession(wxCloseEvent& WXUNUSED(event))
{
    bSessionEnding = true;
}

void MyApp::OnEndSession(wxCloseEvent& WXUNUSED(event))
{
    if (pFrame)
        pFrame->SaveWindowState();
}
