#include "core/config/Preferences.h"
#include "support/AppFixture.h"
#include "support/TestSupport.h"

#include <wx/fileconf.h>
#include <wx/snglinst.h>
#include <wx/utils.h>

#include <sys/stat.h>


using namespace norvex_test;

namespace
{
using StartupTest = AppFixture;

TEST_F(StartupTest, FirstRunCreatesDataDirAndShowsOnlyTheStartedLine)
{
    ASSERT_FALSE(FileExists(DataDir()));
    ASSERT_TRUE(StartApp());
    EXPECT_TRUE(FileExists(ConfigFile()));
    EXPECT_FALSE(FileExists(DataDir() + "/NorvexLog.log"));  // the report log is off by default
    EXPECT_TRUE(Frame()->IsShown());
    EXPECT_EQ(Frame()->GetTitle(), wxString::Format("wxWidgets Vardel - Version %d.%d - Build: %d", g_iVersionMajor,
                                                    g_iVersionMinor, g_iVersionBuild));
    wxString pane = Frame()->GetReportLogPane()->GetValue();
    EXPECT_TRUE(pane.Trim(false).StartsWith("Started: ")) << pane;
    EXPECT_EQ(pane.Freq('\n'), 1);
    EXPECT_GE(Frame()->GetSize().GetWidth(), 400);
    EXPECT_GE(Frame()->GetSize().GetHeight(), 500);
}

TEST_F(StartupTest, DataDirThatCannotBeCreatedStopsWithAMessage)
{
    const std::string blocker = MakeTempDir("blocked") + "/file";
    WriteFile(blocker, "not a folder");
    setenv("XDG_CONFIG_HOME", blocker.c_str(), 1);
    MessageBoxSeen seen;
    bool ok = true;
    wxTEST_DIALOG(ok = StartApp(), ExpectMessageBox(wxOK, &seen));
    EXPECT_FALSE(ok);
    EXPECT_EQ(seen.caption, "Error");
    EXPECT_EQ(seen.message, "Can't create: " + blocker + "/Norvex\nCannot continue - Exiting");
    EXPECT_EQ(App().pFrame, nullptr);
}

TEST_F(StartupTest, SecondInstanceIsRefused)
{
    // Another live process (init) holds the per-user name.
    const wxString lockFile = wxGetHomeDir() + "/Norvex-" + wxGetUserId();
    WriteFile(lockFile.ToStdString(), "1\n");
    chmod(lockFile.ToStdString().c_str(), 0600); // the toolkit ignores a lock file others could write
    App().pFrame = nullptr;
    const bool started = StartApp();
    EXPECT_TRUE(FileExists(lockFile.ToStdString()));
    wxRemoveFile(lockFile);
    EXPECT_FALSE(started);
    EXPECT_EQ(App().pFrame, nullptr);
    ASSERT_FALSE(CapturedLog().empty());
    EXPECT_EQ(CapturedLog().back().level, static_cast<unsigned long>(wxLOG_Error));
    EXPECT_EQ(CapturedLog().back().text, "Another program instance is already running, aborting.");
    EXPECT_FALSE(FileExists(ConfigFile()));
}

TEST_F(StartupTest, NoDefaultRouteQuitsAfterSavingTheNewSettingsFile)
{
    WriteFile(m_routeTable, "Iface\tDestination\tGateway\nlo\t0000007F\t00000000\n");
    MessageBoxSeen seen;
    bool ok = true;
    wxTEST_DIALOG(ok = StartApp(), ExpectMessageBox(wxOK, &seen));
    EXPECT_FALSE(ok);
    EXPECT_EQ(seen.caption, "Error");
    EXPECT_EQ(seen.message, "Internet Connection is unavailable!\nCannot Proceed - quitting!");
    EXPECT_EQ(wxConfigBase::Get(false), nullptr);
    EXPECT_TRUE(App().bSessionEnding);
    EXPECT_NE(ConfigText().find("PrefVersion=3"), std::string::npos);

    // The toolkit then destroys the window without saving its state.
    const std::string before = ConfigText();
    App().pFrame->Destroy();
    Pump();
    EXPECT_EQ(App().pFrame, nullptr);
    EXPECT_EQ(ConfigText(), before);
}

TEST_F(StartupTest, NormalExitSavesWindowStateAndPreferences)
{
    ASSERT_TRUE(StartApp());
    const wxSize size = Frame()->GetMinSize() + wxSize(38, 55);
    Frame()->SetSize(wxRect(wxPoint(30, 40), size));
    Frame()->GetSubjectChoice()->Append("Second subject");
    Frame()->GetSubjectChoice()->SetSelection(1);
    App().prefs.Set(Pref::ConnectTimeout, 17);
    StopApp();

    wxFileConfig file(wxEmptyString, wxEmptyString, ConfigFile(), wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    EXPECT_EQ(file.ReadLong("/MainFrame/w", 0), size.x);
    EXPECT_EQ(file.ReadLong("/MainFrame/h", 0), size.y);
    EXPECT_EQ(file.ReadLong("/LastSubject/Last", 0), 1);
    EXPECT_EQ(file.ReadLong("/LastSender/Sender", 0), -1);
    EXPECT_EQ(file.Read("/Subject/1/Subject", ""), "Second subject");
    EXPECT_EQ(file.ReadLong("/Timeout/Connect", 0), 17);

    ASSERT_TRUE(StartApp());
    EXPECT_EQ(Frame()->GetSubjectChoice()->GetSelection(), 1);
    EXPECT_EQ(Frame()->GetSize(), size);
}

TEST_F(StartupTest, SessionEndSavesListsButNotPreferences)
{
    ASSERT_TRUE(StartApp());
    Frame()->GetSubjectChoice()->Append("Saved at logoff");
    App().prefs.Set(Pref::ConnectTimeout, 55);

    wxCloseEvent query(wxEVT_QUERY_END_SESSION);
    App().ProcessEvent(query);
    EXPECT_FALSE(query.GetVeto());
    EXPECT_TRUE(App().bSessionEnding);
    wxCloseEvent end(wxEVT_END_SESSION);
    App().ProcessEvent(end);

    const std::string text = ConfigText();
    EXPECT_NE(text.find("Subject=Saved at logoff"), std::string::npos);
    EXPECT_EQ(text.find("Connect=55"), std::string::npos);

    // The system ends the program here: no further save.
    App().pFrame->Destroy();
    Pump();
    m_started = false;
    delete wxConfigBase::Set(nullptr);
    App().pConfig = nullptr;
}

} // namespace
