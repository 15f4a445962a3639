// Updating the local registry file from a web copy served on loopback.
#include "support/AppFixture.h"
#include "servers/HttpFileServer.h"
#include "servers/LoopbackPorts.h"
#include "support/TestSupport.h"

#include "core/config/Preferences.h"
#include "core/net/HttpFetch.h"
#include "core/whois/RegistryUpdate.h"

#include <wx/button.h>
#include <wx/progdlg.h>
#include <wx/statusbr.h>
#include <wx/timer.h>

#include <cstdio>

namespace
{
using namespace norvex_test;

const char* const kNoRegistryYet = "ipv4-address-space.xml";

class RegistryUpdate : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        m_web = MakeTempDir("iana-web");
        ASSERT_TRUE(StartApp());
        std::remove(LocalPath(kNoRegistryYet).c_str());
    }

    std::string LocalPath(const std::string& name) const { return DataDir() + "/" + name; }
    // Our registry excerpt as published in 2025 and an older copy of 2015.
    static std::string Newer() { return ReadFile(Own("iana/ipv4-address-space.xml").Path()); }
    static std::string Older() { return ReadFile(Own("iana/ipv4-address-space-2015.xml").Path()); }
    void InstallLocal(const std::string& name, const std::string& text)
    {
        WriteFile(LocalPath(name), text);
        App().prefs.Set(Pref::IanaDataFile, name);
    }
    void Publish(const std::string& name, const std::string& text) { WriteFile(m_web + "/" + name, text); }
    wxString Status() const { return Frame()->GetStatusBar()->GetStatusText(1); }

    std::string m_web;
};

TEST_F(RegistryUpdate, StartWithoutARegistryOffersIt)
{
    StopApp();
    App().bOfferMissingRegistry = true;
    MessageBoxSeen seen;
    wxTEST_DIALOG(ASSERT_TRUE(StartApp()), ExpectMessageBox(wxNO, &seen));
    EXPECT_TRUE(seen.message.EndsWith("\nDownload IANA's registry now?")) << seen.message;
    EXPECT_EQ(seen.style & (wxYES_NO | wxICON_QUESTION), wxYES_NO | wxICON_QUESTION);
    EXPECT_FALSE(FileExists(LocalPath("latest.xml")));

    // With the file there, the start asks nothing (a box would fail the test).
    StopApp();
    WriteFile(LocalPath(kNoRegistryYet), Older());
    ASSERT_TRUE(StartApp());
}

TEST_F(RegistryUpdate, MissingFileCancelledChangesNothing)
{
    HttpFileServer server(m_web);
    ServeLookupFilesFrom(server.BaseUrl());
    App().prefs.Set(Pref::IanaUrl, server.BaseUrl() + "/ipv4-address-space.xml");
    App().prefs.Set(Pref::IanaDataFile, kNoRegistryYet);
    MessageBoxSeen seen;
    wxTEST_DIALOG(Frame()->CheckIanaUpdate(false), ExpectMessageBox(wxCANCEL, &seen));
    EXPECT_EQ(seen.message, "Can't find file: \n" + DataDir() + "/\n    ipv4-address-space.xml\n"
                            "Will try to obtain the latest version from IANA");
    EXPECT_EQ(seen.caption, "Notice");
    EXPECT_EQ(seen.style & (wxOK | wxCANCEL | wxICON_INFORMATION), wxOK | wxCANCEL | wxICON_INFORMATION);
    EXPECT_EQ(Status(), "Checking for IANA updates");
    EXPECT_EQ(server.RequestLog(), "");
}

TEST_F(RegistryUpdate, MissingFileThenYesInstallsTheDatedCopy)
{
    HttpFileServer server(m_web);
    ServeLookupFilesFrom(server.BaseUrl());
    Publish("ipv4-address-space.xml", Newer());
    App().prefs.Set(Pref::IanaUrl, server.BaseUrl() + "/ipv4-address-space.xml");
    App().prefs.Set(Pref::IanaDataFile, kNoRegistryYet);

    MessageBoxSeen prompt, done;
    wxTEST_DIALOG(Frame()->CheckIanaUpdate(false), ExpectMessageBox(wxOK), ExpectMessageBox(wxYES, &prompt),
                  ExpectMessageBox(wxOK, &done));
    EXPECT_EQ(prompt.message, "A new version of the IANA data file is available!\n0000-01-01 - Current file date\n"
                              "2025-10-10 - New file date\n\n   Update?");
    EXPECT_EQ(prompt.caption, "Notice!");
    EXPECT_EQ(done.message, "Updated IANA data");
    EXPECT_EQ(done.caption, "Notice");

    EXPECT_EQ(App().prefs.Get(Pref::IanaDataFile), "ipv4-address-space-2025-10-10.xml");
    EXPECT_EQ(ReadFile(LocalPath("ipv4-address-space-2025-10-10.xml")), Newer());
    EXPECT_FALSE(FileExists(LocalPath("latest.xml")));
    EXPECT_NE(ConfigText().find("ipv4-address-space-2025-10-10.xml"), std::string::npos);
    EXPECT_TRUE(Frame()->GetReportLogPane()->GetValue().EndsWith("Updated IANA data\n"));
    EXPECT_EQ(Status(), "");
    EXPECT_NE(server.RequestLog().find("\tNorvex\n"), std::string::npos);
}

TEST_F(RegistryUpdate, TheRdapBootstrapFilesAndTheIpv6RegistryComeWithIt)
{
    HttpFileServer server(m_web);
    ServeLookupFilesFrom(server.BaseUrl());
    const std::string bootstrap = R"({"services": [[["192.0.2.0/24"], ["https://rdap.example/"]]]})";
    const std::string ipv6Registry = "<registry><record><prefix>2001:200::/23</prefix><whois>whois.apnic.net</whois>"
                                     "<status>ALLOCATED</status></record></registry>";
    Publish("reg.xml", Newer());
    Publish("ipv4.json", bootstrap);
    Publish("ipv6.json", "{\"services\": [");
    Publish("ipv6.xml", ipv6Registry);
    App().prefs.Set(Pref::IanaUrl, server.BaseUrl() + "/reg.xml");
    ServeLookupFilesFrom(server.BaseUrl());
    InstallLocal("current.xml", Newer());

    Frame()->CheckIanaUpdate(true);
    EXPECT_EQ(ReadFile(LocalPath("ipv4.json")), bootstrap);
    EXPECT_FALSE(FileExists(LocalPath("ipv6.json")));
    EXPECT_EQ(ReadFile(LocalPath("ipv6-unicast-address-assignments.xml")), ipv6Registry);
    const wxString wsLog = Frame()->GetReportLogPane()->GetValue();
    EXPECT_TRUE(wsLog.Contains("Updated ipv4.json\n")) << wsLog;
    EXPECT_TRUE(wsLog.Contains("ipv6.json was not updated: it is not valid JSON")) << wsLog;
    EXPECT_TRUE(wsLog.Contains("Updated ipv6-unicast-address-assignments.xml\n")) << wsLog;
}

TEST_F(RegistryUpdate, NewerCopyDeclinedKeepsTheDownloadAndTheOldFile)
{
    HttpFileServer server(m_web);
    ServeLookupFilesFrom(server.BaseUrl());
    Publish("reg.xml", Newer());
    App().prefs.Set(Pref::IanaUrl, server.BaseUrl() + "/reg.xml");
    InstallLocal("old.xml", Older());

    MessageBoxSeen prompt;
    wxTEST_DIALOG(Frame()->CheckIanaUpdate(true), ExpectMessageBox(wxNO, &prompt));
    EXPECT_TRUE(prompt.message.Contains("\n2015-05-01 - Current file date\n2025-10-10 - New file date\n"));
    EXPECT_EQ(App().prefs.Get(Pref::IanaDataFile), "old.xml");
    EXPECT_TRUE(FileExists(LocalPath("latest.xml")));
    EXPECT_FALSE(FileExists(LocalPath("ipv4-address-space-2025-10-10.xml")));
}

TEST_F(RegistryUpdate, AcceptedUpdateReplacesAFileOfTheSameName)
{
    HttpFileServer server(m_web);
    ServeLookupFilesFrom(server.BaseUrl());
    Publish("reg.xml", Newer());
    App().prefs.Set(Pref::IanaUrl, server.BaseUrl() + "/reg.xml");
    InstallLocal("ipv4-address-space-2025-10-10.xml", Older());

    wxTEST_DIALOG(Frame()->CheckIanaUpdate(true), ExpectMessageBox(wxYES), ExpectMessageBox(wxOK));
    EXPECT_EQ(App().prefs.Get(Pref::IanaDataFile), "ipv4-address-space-2025-10-10.xml");
    EXPECT_EQ(ReadFile(LocalPath("ipv4-address-space-2025-10-10.xml")), Newer());
}

TEST_F(RegistryUpdate, NotNewerDeletesTheDownloadAndSaysSoUnlessQuiet)
{
    HttpFileServer server(m_web);
    ServeLookupFilesFrom(server.BaseUrl());
    const std::string noDate = "<?xml version='1.0'?><registry><title>x</title></registry>";
    const std::string badDate = "<?xml version='1.0'?><registry><updated>soon</updated></registry>";
    struct Case
    {
        std::string local, web;
    } cases[] = {{Newer(), Newer()},
                 {Newer(), Older()},
                 {Older(), noDate},
                 {Older(), badDate}};
    App().prefs.Set(Pref::IanaUrl, server.BaseUrl() + "/reg.xml");
    for (const Case& c : cases)
    {
        InstallLocal("current.xml", c.local);
        Publish("reg.xml", c.web);
        MessageBoxSeen seen;
        wxTEST_DIALOG(Frame()->CheckIanaUpdate(false), ExpectMessageBox(wxOK, &seen));
        EXPECT_EQ(seen.message, "You have the latest IANA data file!\n");
        EXPECT_EQ(seen.caption, "Notice!");
        EXPECT_FALSE(FileExists(LocalPath("latest.xml")));

        Frame()->CheckIanaUpdate(true);  // quiet: no box at all
        EXPECT_EQ(Status(), "");
        EXPECT_EQ(App().prefs.Get(Pref::IanaDataFile), "current.xml");
    }
}

TEST_F(RegistryUpdate, LocalFileWithoutDateIsOfferedTheUpdate)
{
    HttpFileServer server(m_web);
    ServeLookupFilesFrom(server.BaseUrl());
    Publish("reg.xml", Newer());
    App().prefs.Set(Pref::IanaUrl, server.BaseUrl() + "/reg.xml");
    for (const std::string local : {"<registry><title>no date</title></registry>", "not xml at all"})
    {
        InstallLocal("current.xml", local);
        MessageBoxSeen prompt;
        wxTEST_DIALOG(Frame()->CheckIanaUpdate(true), ExpectMessageBox(wxNO, &prompt));
        EXPECT_TRUE(prompt.message.StartsWith("A new version of the IANA data file is available!\n - Current file date\n"))
            << prompt.message;
    }
}

TEST_F(RegistryUpdate, DownloadThatIsNotARegistryIsRemovedAndSaidSo)
{
    HttpFileServer server(m_web);
    ServeLookupFilesFrom(server.BaseUrl());
    InstallLocal("current.xml", Older());
    Publish("page.html", "<html><body>moved</body>");
    Publish("other.xml", "<?xml version='1.0'?><other><updated>2099-01-01</updated></other>");
    for (const std::string path : {"/page.html", "/other.xml", "/missing.xml"})
    {
        App().prefs.Set(Pref::IanaUrl, server.BaseUrl() + path);
        const wxString wsSaid = "The file downloaded from " + App().prefs.Get(Pref::IanaUrl) + " is not IANA's registry; it was removed.";
        // "Check Now!" says it in a box; the check at start-up in the status bar and the report log.
        MessageBoxSeen seen;
        wxTEST_DIALOG(Frame()->CheckIanaUpdate(false), ExpectMessageBox(wxOK, &seen));
        EXPECT_EQ(seen.message, wsSaid);
        Frame()->CheckIanaUpdate(true);  // no box expected
        EXPECT_FALSE(FileExists(LocalPath("latest.xml"))) << path;
        EXPECT_EQ(Status(), wsSaid) << path;
        EXPECT_TRUE(Frame()->GetReportLogPane()->GetValue().EndsWith(wsSaid + "\n"));
        EXPECT_EQ(App().prefs.Get(Pref::IanaDataFile), "current.xml");
    }
}

// A transfer cut at the size limit or by a dropped connection leaves no part of the file.
TEST_F(RegistryUpdate, CutDownloadIsRemoved)
{
    HttpFileServer server(m_web);
    InstallLocal("current.xml", Older());
    Publish("huge.xml", std::string(11 * 1024 * 1024, '<'));
    for (const auto& [path, cause] : {std::pair<std::string, std::string>{"/huge.xml", "File larger than 10 MB"},
                                      {"/cut?bytes=300000", "Transfer cut short"}})
    {
        App().prefs.Set(Pref::IanaUrl, server.BaseUrl() + path);
        MessageBoxSeen seen;
        wxTEST_DIALOG(Frame()->CheckIanaUpdate(true), ExpectMessageBox(wxOK, &seen));
        EXPECT_EQ(seen.message, cause + " in URL: " + App().prefs.Get(Pref::IanaUrl) + "\nCannot continue");
        EXPECT_FALSE(FileExists(LocalPath("latest.xml"))) << path;
        EXPECT_EQ(App().prefs.Get(Pref::IanaDataFile), "current.xml");
    }
}

TEST_F(RegistryUpdate, RedirectsAreFollowedButNeverDownToHttp)
{
    HttpFileServer plain(m_web);
    ServeLookupFilesFrom(plain.BaseUrl());
    HttpFileServer secure(m_web, true);
    ASSERT_TRUE(secure.Running());
    SetTrustedCaFile(secure.CertificateFile());
    Publish("reg.xml", Newer());
    InstallLocal("current.xml", Newer());

    for (const std::string url : {plain.BaseUrl() + "/redirect?to=/reg.xml", secure.BaseUrl() + "/reg.xml",
                                  plain.BaseUrl() + "/redirect?to=" + secure.BaseUrl() + "/reg.xml"})
    {
        App().prefs.Set(Pref::IanaUrl, url);
        MessageBoxSeen seen;
        wxTEST_DIALOG(Frame()->CheckIanaUpdate(false), ExpectMessageBox(wxOK, &seen));
        EXPECT_EQ(seen.message, "You have the latest IANA data file!\n") << url;
    }

    App().prefs.Set(Pref::IanaUrl, secure.BaseUrl() + "/redirect?to=" + plain.BaseUrl() + "/reg.xml");
    MessageBoxSeen refused;
    wxTEST_DIALOG(Frame()->CheckIanaUpdate(false), ExpectMessageBox(wxOK, &refused));
    EXPECT_EQ(refused.message, "No protocol found in URL: " + App().prefs.Get(Pref::IanaUrl) + "\nCannot continue");

    SetTrustedCaFile(wxString());  // the test certificate is trusted no more
    App().prefs.Set(Pref::IanaUrl, secure.BaseUrl() + "/reg.xml");
    MessageBoxSeen untrusted;
    wxTEST_DIALOG(Frame()->CheckIanaUpdate(false), ExpectMessageBox(wxOK, &untrusted));
    EXPECT_EQ(untrusted.message, "Connection error in URL: " + App().prefs.Get(Pref::IanaUrl) + "\nCannot continue");
}

TEST_F(RegistryUpdate, BadAddressOrDeadServerEndsWithTheUrlError)
{
    InstallLocal("current.xml", Older());
    const std::string dead = "http://127.0.0.1:" + std::to_string(RefusingLoopbackPort()) + "/reg.xml";
    struct Case
    {
        std::string url;
        const char* error;
    } cases[] = {{dead, "Connection error"},
                 {"ftp://127.0.0.1/reg.xml", "No protocol found"},
                 {"www.iana.org/reg.xml", "No protocol found"},
                 {"http://:80/reg.xml", "No host name found"},
                 {"http://exa mple.org/reg.xml", "Syntax error"}};
    for (const Case& c : cases)
    {
        App().prefs.Set(Pref::IanaUrl, c.url);
        MessageBoxSeen seen;
        wxTEST_DIALOG(Frame()->CheckIanaUpdate(true), ExpectMessageBox(wxOK, &seen));
        EXPECT_EQ(seen.message, wxString(c.error) + " in URL: " + c.url + "\nCannot continue");
        EXPECT_EQ(seen.caption, "Error");
        EXPECT_TRUE(seen.style & wxICON_ERROR);
        EXPECT_EQ(Status(), "Checking for IANA updates");
        EXPECT_EQ(App().prefs.Get(Pref::IanaDataFile), "current.xml");
    }
}

// The download runs beside the window; its Cancel ends a server that never
// answers at once, and nothing is left behind or changed.
TEST_F(RegistryUpdate, CancelEndsADownloadThatHangs)
{
    InstallLocal("current.xml", Older());
    StalledListener stalled;
    App().prefs.Set(Pref::IanaUrl, "http://127.0.0.1:" + std::to_string(stalled.Port()) + "/reg.xml");
    int iTicks = 0;
    wxTimer cancel;
    cancel.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        ++iTicks;  // the window's events go on while the download waits
        for (wxWindow* top : wxTopLevelWindows)
            if (auto* progress = dynamic_cast<wxGenericProgressDialog*>(top); progress && iTicks > 3)
                if (auto* button = dynamic_cast<wxButton*>(progress->FindWindow(wxID_CANCEL)))
                {
                    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
                    click.SetEventObject(button);
                    button->GetEventHandler()->ProcessEvent(click);
                }
    });
    cancel.Start(100);
    const wxLongLong llStart = wxGetUTCTimeMillis();
    ClearCapturedLog();
    Frame()->CheckIanaUpdate(false);  // no box may come
    cancel.Stop();
    EXPECT_GT(iTicks, 3);
    EXPECT_LT(wxGetUTCTimeMillis() - llStart, 10000) << "the connection time-out is 15 s";
    EXPECT_EQ(Status(), "Download of IANA's registry stopped");
    EXPECT_FALSE(FileExists(LocalPath("latest.xml")));
    // The file the stopped transfer removed is no error either.
    EXPECT_TRUE(CapturedLog().empty()) << CapturedLog().front().text;
    EXPECT_EQ(App().prefs.Get(Pref::IanaDataFile), "current.xml");
}

TEST_F(RegistryUpdate, StartUpChecksQuietlyOnlyWhenAskedFor)
{
    HttpFileServer server(m_web);
    ServeLookupFilesFrom(server.BaseUrl());
    Publish("reg.xml", Newer());
    InstallLocal("current.xml", Newer());
    App().prefs.Set(Pref::IanaUrl, server.BaseUrl() + "/reg.xml");
    StopApp();
    ASSERT_TRUE(StartApp());
    EXPECT_EQ(server.RequestLog(), "") << "off by default";

    App().prefs.Set(Pref::IanaStartupCheck, true);
    StopApp();
    ASSERT_TRUE(StartApp());  // up to date: not a single box
    EXPECT_NE(server.RequestLog().find("/reg.xml\tNorvex"), std::string::npos);
    EXPECT_FALSE(FileExists(LocalPath("latest.xml")));
    EXPECT_EQ(Status(), "");
}

} // namespace
