// The version check from the Help menu and at start-up, against a local server.
#include "support/AppFixture.h"
#include "servers/HttpFileServer.h"
#include "servers/LoopbackPorts.h"
#include "support/TestSupport.h"

#include "app/Norvex.h"
#include "core/config/Preferences.h"
#include "core/update/VersionCheck.h"
#include "update/MyDialogUpdate.h"
#include "update/NewVersionNotice.h"

#include <wx/config.h>

#include <sys/stat.h>

namespace
{
using namespace norvex_test;

// Answers the "Update Check" dialog and records its first line.
class ExpectUpdateDialog : public wxExpectModalBase<MyDialogUpdate, ExpectUpdateDialog>
{
public:
    explicit ExpectUpdateDialog(wxString* headline) : m_headline(headline) {}

protected:
    int OnInvoked(MyDialogUpdate* dialog) const override
    {
        *m_headline = dialog->GetHeadline();
        return wxID_OK;
    }

private:
    wxString* m_headline;
};

class VersionCheck : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        m_savedVersion = {g_iVersionMajor, g_iVersionMinor, g_iVersionBuild};
        g_iVersionMajor = 0;
        g_iVersionMinor = 8;
        g_iVersionBuild = 11;
        m_root = MakeTempDir("version-page");
        mkdir((m_root + "/NorvexVer").c_str(), 0700);
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        g_iVersionMajor = m_savedVersion[0];
        g_iVersionMinor = m_savedVersion[1];
        g_iVersionBuild = m_savedVersion[2];
    }

    void PublishPage(const std::string& text) { WriteFile(m_root + "/NorvexVer/Norvexversion.php", text); }
    void UseHost(const std::string& host)
    {
        wxConfigBase::Get()->Write(kVersionHostKey, wxString(host));
        wxConfigBase::Get()->Flush();
    }

    std::string m_root;
    std::vector<int> m_savedVersion;
};

const char* const kNoNewer = "No newer version found!\nYou are using the latest version available.\n\nPlease note:\n"
                             "Automatic checking for updates at startup can be\nenabled or disabled in the 'Options' dialog";

TEST_F(VersionCheck, NewerVersionShowsTheDialogWithItsNumber)
{
    ASSERT_TRUE(StartApp());
    HttpFileServer server(m_root);
    ASSERT_TRUE(server.Running());
    PublishPage("<html><p>Latest Version: 0.8.12<br></p></html>");
    UseHost(server.HostAndPort());

    wxString headline;
    wxTEST_DIALOG(MenuCommand(Frame(), Frame()->GetCheckForUpdatesMenuId()), ExpectUpdateDialog(&headline));
    EXPECT_EQ(headline, "Version 0.8.12 is available for download!");
    EXPECT_NE(server.RequestLog().find("/NorvexVer/Norvexversion.php\tNorvex\n"), std::string::npos);
}

TEST_F(VersionCheck, SameOrMissingVersionSaysNoNewerFromTheMenu)
{
    ASSERT_TRUE(StartApp());
    HttpFileServer server(m_root);
    UseHost(server.HostAndPort());
    for (const char* page : {"Latest Version: 0.8.11", "Latest Version: 0.8.10<", "<h1>no version here</h1>"})
    {
        PublishPage(page);
        MessageBoxSeen seen;
        wxTEST_DIALOG(MenuCommand(Frame(), Frame()->GetCheckForUpdatesMenuId()), ExpectMessageBox(wxOK, &seen));
        EXPECT_EQ(seen.message, kNoNewer) << page;
        EXPECT_EQ(seen.caption, "Notice");
    }
    // A page that is not there is an error page of the server: parsed, 0.0.0.
    ::unlink((m_root + "/NorvexVer/Norvexversion.php").c_str());
    MessageBoxSeen seen;
    wxTEST_DIALOG(MenuCommand(Frame(), Frame()->GetCheckForUpdatesMenuId()), ExpectMessageBox(wxOK, &seen));
    EXPECT_EQ(seen.message, kNoNewer);
}

// A check that failed says why and nothing more: whether there is a newer
// version is not known.
TEST_F(VersionCheck, ServerDownShowsOnlyTheLibcurlError)
{
    ASSERT_TRUE(StartApp());
    UseHost("127.0.0.1:" + std::to_string(RefusingLoopbackPort()));
    MessageBoxSeen error;
    wxTEST_DIALOG(MenuCommand(Frame(), Frame()->GetCheckForUpdatesMenuId()), ExpectMessageBox(wxOK, &error));
    EXPECT_TRUE(error.message.StartsWith("Got error 7 from libcurl interface!\n")) << error.message;
    EXPECT_EQ(error.caption, "Error");
}

TEST_F(VersionCheck, WithoutAServerTheMenuSaysSoAndStartUpStaysSilent)
{
    ASSERT_TRUE(StartApp());  // the version check is on by default; no host, no box
    EXPECT_TRUE(VersionPageHost().empty());
    MessageBoxSeen seen;
    wxTEST_DIALOG(MenuCommand(Frame(), Frame()->GetCheckForUpdatesMenuId()), ExpectMessageBox(wxOK, &seen));
    EXPECT_EQ(seen.message, "No update server is configured.");
    EXPECT_EQ(seen.caption, "Notice");
}

TEST_F(VersionCheck, StartUpShowsTheDialogOnlyWhenTheOptionIsOn)
{
    ASSERT_TRUE(StartApp());
    HttpFileServer server(m_root);
    PublishPage("Latest Version: 1.0.0");
    UseHost(server.HostAndPort());
    StopApp();

    wxString headline;
    bool started = false;
    wxTEST_DIALOG(started = StartApp(), ExpectUpdateDialog(&headline));
    EXPECT_TRUE(started);
    EXPECT_EQ(headline, "Version 1.0.0 is available for download!");

    App().prefs.Set(Pref::NewVersionCheck, false);
    StopApp();
    const size_t requests = server.RequestLog().size();
    ASSERT_TRUE(StartApp());
    EXPECT_EQ(server.RequestLog().size(), requests);
}

} // namespace
