// The settings table and its file, without a window.
#include "core/config/Preferences.h"
#include "support/Fixtures.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace norvex_test;

namespace
{

TEST(CopyPreferencesTest, CopiesCurrentValuesOnly)
{
    IniPrefs source = g_iniPrefs;
    source.lVersion = 3;
    source.data[IE_LOG_NAME].dataCurrent.wsVal = "copied.log";
    source.data[IE_LOG_WANTED].dataCurrent.bVal = true;
    source.data[IE_TIMEOUT_REPLY].dataCurrent.lVal = 99;
    source.data[IE_LOG_NAME].dataDefault.wsVal = "not copied";
    IniPrefs target;
    CopyPreferences(source, target);
    EXPECT_EQ(target.lVersion, 3);
    EXPECT_EQ(target.data[IE_LOG_NAME].wsPathStr, "LogFile");
    EXPECT_EQ(target.data[IE_LOG_NAME].dataCurrent.wsVal, "copied.log");
    EXPECT_TRUE(target.data[IE_LOG_WANTED].dataCurrent.bVal);
    EXPECT_EQ(target.data[IE_TIMEOUT_REPLY].dataCurrent.lVal, 99);
    EXPECT_TRUE(target.data[IE_LOG_NAME].dataDefault.wsVal.empty());
}

// A settings file as the program writes it, with values other than the
// defaults, reads into the same values and is written back byte for byte.
TEST(SettingsFileTest, AnExistingFileLoadsTheSameAndIsWrittenBackUnchanged)
{
    const std::string original = ReadFile(Own("settings/Norvex.ini").Path());
    const std::string dir = MakeTempDir("settings");
    WriteFile(dir + "/Norvex.ini", original);
    {
        wxFileConfig config(wxEmptyString, wxEmptyString, dir + "/Norvex.ini", wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        KeepValuesLiteral(config);
        ReadPreferences(config);
    }
    EXPECT_TRUE(PrefBool(IE_LOG_WANTED));
    EXPECT_EQ(PrefText(IE_LOG_NAME), "reports-2024.log");
    EXPECT_FALSE(PrefBool(IE_IPLOG_CSV));
    EXPECT_EQ(PrefLong(IE_TIMEOUT_CONNECT), 7);
    EXPECT_EQ(PrefLong(IE_TIMEOUT_REPLY), 45);
    EXPECT_EQ(PrefLong(IE_LAST_SENDER), 2);
    EXPECT_EQ(PrefText(IE_DIVIDER_TEXT), " ~~ original message ~~ ");
    EXPECT_EQ(PrefText(IE_TRUSTED_RELAYS), "192.0.2.0/24 2001:db8::/32");
    EXPECT_EQ(PrefText(IE_URL_COLOR), "#123456");
    EXPECT_EQ(PrefLookupProtocol(), LookupProtocol::WhoIsOnly);
    EXPECT_EQ(PrefLong(IE_FONT_WHOIS_STYLE), 93);
    EXPECT_EQ(PrefLong(IE_REPORT_SIZE_CAP_KB), 64);
    EXPECT_EQ(PrefText(IE_IANA_IPV6_URL),
              "https://www.iana.org/assignments/ipv6-unicast-address-assignments/ipv6-unicast-address-assignments.xml");

    {
        wxFileConfig config(wxEmptyString, wxEmptyString, dir + "/Written.ini", wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        KeepValuesLiteral(config);
        config.Write("/PrefVersion", 3L);
        WritePreferences(config);
        ASSERT_TRUE(config.Flush());
    }
    EXPECT_EQ(ReadFile(dir + "/Written.ini"), original);
    ResetPreferencesToDefaults();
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
