// The settings table and its file, without a window.
#include "core/config/Preferences.h"
#include "support/Fixtures.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/mstream.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace norvex_test;

namespace
{

// A stored number that names no lookup protocol reads as the default and is
// written back as it was: nothing the user's file holds is lost.
TEST(PreferencesTest, AnEnumSettingReadsOnlyItsChoicesAndKeepsOtherNumbers)
{
    for (const auto& [stored, expected] : std::vector<std::pair<const char*, LookupProtocol>>{
             {"0", LookupProtocol::RdapFirst}, {"1", LookupProtocol::WhoIsOnly}, {"7", LookupProtocol::RdapFirst},
             {"-1", LookupProtocol::RdapFirst}, {"one", LookupProtocol::RdapFirst}})
    {
        wxMemoryInputStream in("", 0);
        wxFileConfig config(in);
        config.Write("/Lookup/Protocol", wxString(stored));
        Preferences prefs;
        prefs.Read(config);
        EXPECT_EQ(prefs.Get(Pref::Lookup), expected) << stored;
        prefs.Write(config);
        const wxString wsWritten = config.Read("/Lookup/Protocol", "");
        EXPECT_EQ(wsWritten, wxString(stored) == "one" ? "0" : stored) << stored;
    }
}

// A settings file as the program writes it, with values other than the
// defaults, reads into the same values and is written back byte for byte.
TEST(SettingsFileTest, AnExistingFileLoadsTheSameAndIsWrittenBackUnchanged)
{
    const std::string original = ReadFile(Own("settings/Norvex.ini").Path());
    const std::string dir = MakeTempDir("settings");
    WriteFile(dir + "/Norvex.ini", original);
    Preferences prefs;
    {
        wxFileConfig config(wxEmptyString, wxEmptyString, dir + "/Norvex.ini", wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        KeepValuesLiteral(config);
        prefs.Read(config);
    }
    EXPECT_TRUE(prefs.Get(Pref::LogWanted));
    EXPECT_EQ(prefs.Get(Pref::LogName), "reports-2024.log");
    EXPECT_FALSE(prefs.Get(Pref::IpLogCsv));
    EXPECT_EQ(prefs.Get(Pref::ConnectTimeout), 7);
    EXPECT_EQ(prefs.Get(Pref::ReplyTimeout), 45);
    EXPECT_EQ(prefs.Get(Pref::LastSender), 2);
    EXPECT_EQ(prefs.Get(Pref::DividerText), " ~~ original message ~~ ");
    EXPECT_EQ(prefs.Get(Pref::TrustedRelays), "192.0.2.0/24 2001:db8::/32");
    EXPECT_EQ(prefs.Get(Pref::UrlColour), "#123456");
    EXPECT_EQ(prefs.Get(Pref::Lookup), LookupProtocol::WhoIsOnly);
    EXPECT_EQ(prefs.Get(Pref::WhoIsFontStyle), 93);
    EXPECT_EQ(prefs.Get(Pref::AbuseZone), "abuse-contacts.example");
    EXPECT_FALSE(prefs.Get(Pref::DefangSiteUrls));
    EXPECT_EQ(prefs.Get(Pref::SitesPerMessage), 5);
    EXPECT_EQ(prefs.Get(Pref::ReportSizeCapKb), 64);
    EXPECT_EQ(prefs.Get(Pref::RepeatRelayDays), 3);
    EXPECT_EQ(prefs.Get(Pref::IanaIpv6Url),
              "https://www.iana.org/assignments/ipv6-unicast-address-assignments/ipv6-unicast-address-assignments.xml");

    {
        wxFileConfig config(wxEmptyString, wxEmptyString, dir + "/Written.ini", wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        KeepValuesLiteral(config);
        config.Write("/PrefVersion", 3L);
        prefs.Write(config);
        ASSERT_TRUE(config.Flush());
    }
    EXPECT_EQ(ReadFile(dir + "/Written.ini"), original);
}

// The store replaces the file by renaming a finished copy over it, so a
// process killed in the middle of a save leaves the previous file whole.
TEST(SettingsFileSafetyTest, KillDuringSaveLeavesAWholeFile)
{
    const std::string dir = MakeTempDir("atomic");
    const std::string path = dir + "/Norvex.ini";
    const std::string big(2 * 1024 * 1024, 'x');
    {
        wxFileConfig config(wxEmptyString, wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        config.Write("/Keep/Marker", "first");
        config.Write("/Big/Value", wxString(big));
        config.Write("/Tail/Marker", "last");
        ASSERT_TRUE(config.Flush());
    }
    for (int delayUs : {0, 500, 2000, 8000, 20000})
    {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            wxFileConfig config(wxEmptyString, wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
            for (int i = 0;; ++i)
            {
                config.Write("/Keep/Counter", i);
                config.Flush();
            }
        }
        usleep(delayUs + 30000);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const std::string text = ReadFile(path);
        EXPECT_NE(text.find("Marker=first"), std::string::npos) << delayUs;
        EXPECT_NE(text.find("Marker=last"), std::string::npos) << delayUs;
        EXPECT_NE(text.find(big), std::string::npos) << delayUs;
    }
}

} // namespace
