#include "core/config/Preferences.h"
#include "support/AppFixture.h"
#include "support/TestFiles.h"
#include "support/TestSupport.h"

#include <wx/fileconf.h>

#include <sys/stat.h>

using namespace norvex_test;

namespace
{
class PreferencesTest : public AppFixture
{
protected:
    void WriteConfig(const std::string& text)
    {
        mkdir(DataDir().c_str(), 0700);
        WriteFile(ConfigFile(), text);
    }
};

TEST_F(PreferencesTest, FirstRunWritesEveryDefaultAndTheDefaultLists)
{
    ASSERT_TRUE(StartApp());
    EXPECT_EQ(App().prefs.FirstDifference(Preferences()), "");
    EXPECT_EQ(App().prefs.iFileVersion, 3);

    wxFileConfig file(wxEmptyString, wxEmptyString, ConfigFile(), wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    EXPECT_EQ(file.ReadLong("/PrefVersion", 0), 3);
    for (const wxString& wsKey : Preferences::FullKeys())
        EXPECT_TRUE(file.Exists(wsKey)) << wsKey;
    EXPECT_EQ(file.Read("/IANA/URL", ""),
              "https://www.iana.org/assignments/ipv4-address-space/ipv4-address-space.xml");
    EXPECT_EQ(file.Read("/Subject/0/Subject", ""), "SPAM from your network???");
    EXPECT_EQ(file.Read("/AbuseString/0/AbuseString", ""), "abuse");
    EXPECT_EQ(file.Read("/Proxy/ripe/Proxy", ""), "whois.ripe.net");
    EXPECT_EQ(file.Read("/Proxy/afrinic/Proxy", ""), "whois.afrinic.net");
    file.SetPath("/Proxy");
    EXPECT_EQ(file.GetNumberOfGroups(), 7u);
    EXPECT_TRUE(file.Exists("/LastProxy/Last"));
    EXPECT_FALSE(file.Exists("/Sender"));
    EXPECT_FALSE(file.Exists("/Preamble"));
}

TEST_F(PreferencesTest, MissingKeysTakeDefaultsAndReturnOnSave)
{
    WriteConfig("PrefVersion=3\n[LogFile]\nWanted=1\n[MainFrame]\nx=77\n[AbuseString/0]\nAbuseString=abuse\n");
    ASSERT_TRUE(StartApp());
    EXPECT_TRUE(App().prefs.Get(Pref::LogWanted));
    EXPECT_EQ(App().prefs.Get(Pref::MainFrameX), 77);
    EXPECT_EQ(App().prefs.Get(Pref::IpLogName), "NorvexIpLog.log");
    EXPECT_EQ(App().prefs.Get(Pref::ReplyTimeout), 20);
    StopApp();

    const std::string text = ConfigText();
    EXPECT_NE(text.find("[IpLogFile]"), std::string::npos);
    EXPECT_NE(text.find("Reply=20"), std::string::npos);
}

TEST_F(PreferencesTest, OldVersionAskedAndOverwrittenOnYes)
{
    const std::string old = "PrefVersion=2\n[LogFile]\nName=mine.log\n";
    WriteConfig(old);
    MessageBoxSeen seen;
    bool ok = false;
    wxTEST_DIALOG(ok = StartApp(), ExpectMessageBox(wxYES, &seen));
    ASSERT_TRUE(ok);
    EXPECT_EQ(seen.caption, "Confirm");
    EXPECT_EQ(seen.message,
              "The configuration file version is incompatible\nwith the current application.\nOK to overwrite?");
    EXPECT_TRUE(seen.style & wxYES_NO);
    EXPECT_EQ(App().prefs.Get(Pref::LogName), "NorvexLog.log");
    EXPECT_NE(ConfigText().find("PrefVersion=3"), std::string::npos);
    EXPECT_EQ(ReadFile(ConfigFile() + ".bak"), old);
}

// A file with settings but no readable version is replaced only when the
// user agrees, and a copy of it is kept beside it first (numbered when an
// older copy is there); an empty one is simply filled with the defaults.
TEST_F(PreferencesTest, FileWithoutVersionIsKeptOrCopiedBeforeItIsReplaced)
{
    const std::string damaged = "Pref\xff\x01ersion=3\n[Sender/Desk]\nSMTP=mail.example.net\n[LogFile]\nName=mine.log\n"
                                "[AbuseString/0]\nAbuseString=abuse\n";
    WriteConfig(damaged);
    WriteFile(ConfigFile() + ".bak", "an older copy\n");
    MessageBoxSeen seen;
    wxTEST_DIALOG(ASSERT_TRUE(StartApp()), ExpectMessageBox(wxNO, &seen));
    EXPECT_EQ(seen.caption, "Confirm");
    EXPECT_NE(seen.message.find("has no readable version number"), wxString::npos) << seen.message;
    EXPECT_NE(seen.message.find(ConfigFile() + ".bak.1"), wxString::npos) << seen.message;
    EXPECT_EQ(App().prefs.Get(Pref::LogName), "mine.log");
    StopApp();
    EXPECT_NE(ConfigText().find("SMTP=mail.example.net"), std::string::npos);
    EXPECT_FALSE(FileExists(ConfigFile() + ".bak.1"));

    const std::string kept = ConfigText();
    wxTEST_DIALOG(ASSERT_TRUE(StartApp()), ExpectMessageBox(wxYES));
    EXPECT_EQ(App().prefs.Get(Pref::LogName), "NorvexLog.log");
    EXPECT_EQ(ReadFile(ConfigFile() + ".bak.1"), kept);
    EXPECT_EQ(ReadFile(ConfigFile() + ".bak"), "an older copy\n");
    EXPECT_NE(ConfigText().find("PrefVersion=3"), std::string::npos);
    StopApp();

    WriteConfig("");
    ASSERT_TRUE(StartApp());
    EXPECT_NE(ConfigText().find("PrefVersion=3"), std::string::npos);
    EXPECT_FALSE(FileExists(ConfigFile() + ".bak.2"));
}

TEST_F(PreferencesTest, OldVersionKeptOnNo)
{
    WriteConfig("PrefVersion=2\n[LogFile]\nName=mine.log\n[AbuseString/0]\nAbuseString=abuse\n");
    bool ok = false;
    wxTEST_DIALOG(ok = StartApp(), ExpectMessageBox(wxNO));
    ASSERT_TRUE(ok);
    EXPECT_EQ(App().prefs.Get(Pref::LogName), "mine.log");
    StopApp();
    EXPECT_NE(ConfigText().find("PrefVersion=2"), std::string::npos);
    EXPECT_NE(ConfigText().find("Name=mine.log"), std::string::npos);
}

TEST_F(PreferencesTest, LaterVersionAskedBeforeDiscarding)
{
    WriteConfig("PrefVersion=4\n[LogFile]\nName=later.log\n[AbuseString/0]\nAbuseString=abuse\n");
    MessageBoxSeen seen;
    wxTEST_DIALOG(ASSERT_TRUE(StartApp()), ExpectMessageBox(wxNO, &seen));
    EXPECT_EQ(seen.caption, "Confirm");
    EXPECT_EQ(App().prefs.Get(Pref::LogName), "later.log");
    StopApp();

    wxTEST_DIALOG(ASSERT_TRUE(StartApp()), ExpectMessageBox(wxYES));
    EXPECT_EQ(App().prefs.Get(Pref::LogName), "NorvexLog.log");
    EXPECT_EQ(App().prefs.iFileVersion, 3);
}

TEST_F(PreferencesTest, GroupAndKeyNamesIgnoreLetterCase)
{
    WriteConfig("PrefVersion=3\n[logfile]\nwanted=1\nNAME=upper.log\n[AbuseString/0]\nAbuseString=abuse\n");
    ASSERT_TRUE(StartApp());
    EXPECT_TRUE(App().prefs.Get(Pref::LogWanted));
    EXPECT_EQ(App().prefs.Get(Pref::LogName), "upper.log");
    EXPECT_EQ(wxConfigBase::Get()->Read("/LOGFILE/name", ""), "upper.log");
}

TEST_F(PreferencesTest, GarbledFileReadsWithoutLoss)
{
    std::string junk = "PrefVersion=3\n[MainFrame]\nx=abc\ny=99999999999\nthis line has no equals sign\n";
    junk += std::string("\x01\x02\xff\xfe\x80 binary", 12) + "\n";
    junk += "[Divider]\nText=" + std::string(10 * 1024 * 1024, 'v') + "\n";
    junk += "[AbuseString/0]\nAbuseString=abuse\n";
    WriteConfig(junk);
    ASSERT_TRUE(StartApp());
    EXPECT_EQ(App().prefs.Get(Pref::MainFrameX), 10);  // not a number: default
    EXPECT_EQ(App().prefs.Get(Pref::MainFrameY), 20);  // does not fit: default
    EXPECT_EQ(App().prefs.Get(Pref::DividerText).length(), 10u * 1024 * 1024);
}

// The toolkit would read "$HOME" back as the home folder's path.
TEST_F(PreferencesTest, TextsWithDollarSignsSurviveARestart)
{
    const wxString wsText = "- $HOME ${USER} $(PATH) -";
    ASSERT_TRUE(StartApp());
    App().prefs.Set(Pref::DividerText, wsText);
    StopApp();
    ASSERT_TRUE(StartApp());
    EXPECT_EQ(App().prefs.Get(Pref::DividerText), wsText);
}

TEST_F(PreferencesTest, SaveWithoutThenWithDeleteKeepsLastValues)
{
    ASSERT_TRUE(StartApp());
    App().prefs.Set(Pref::ConnectTimeout, 33);
    SavePreferences(App().prefs, wxConfigBase::Get(false));
    EXPECT_NE(ConfigText().find("Connect=33"), std::string::npos);
    App().prefs.Set(Pref::ConnectTimeout, 44);
    StopApp();
    EXPECT_EQ(wxConfigBase::Get(false), nullptr);
    EXPECT_NE(ConfigText().find("Connect=44"), std::string::npos);
}

} // namespace
