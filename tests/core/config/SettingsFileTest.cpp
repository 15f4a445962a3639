// Every write of the settings file is checked.
#include "core/config/SettingsFile.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
using namespace norvex_test;

struct Failure
{
    wxString path;
    wxString reason;
};

// A failed write is told once with the file and the reason; the store keeps
// the values; once the file can be written again they reach it, and a later
// failure is told again.
TEST(SettingsFile, FailedWritesAreToldOnceAndLoseNothing)
{
    const std::string dir = MakeTempDir("settings");
    const std::string path = dir + "/Norvex.ini";
    std::vector<Failure> failures;
    SettingsFile settings("Norvex", wxString::FromUTF8(path), [&](const wxString& wsPath, const wxString& wsReason) {
        failures.push_back({wsPath, wsReason});
    });

    settings.Write("/Sender/Desk/ReportNmbr", "R-100");
    EXPECT_TRUE(settings.Flush());
    EXPECT_NE(ReadFile(path).find("ReportNmbr=R-100"), std::string::npos);

    // The folder goes away: the file cannot be written.
    ASSERT_EQ(std::rename(dir.c_str(), (dir + ".gone").c_str()), 0);
    settings.Write("/Sender/Desk/ReportNmbr", "R-101");
    EXPECT_FALSE(settings.Flush());
    settings.Write("/Sender/Desk/ReportNmbr", "R-102");
    EXPECT_FALSE(settings.Flush());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].path, wxString::FromUTF8(path));
    EXPECT_EQ(failures[0].reason, "No such file or directory");
    EXPECT_EQ(settings.Read("/Sender/Desk/ReportNmbr", ""), "R-102");

    ASSERT_EQ(std::rename((dir + ".gone").c_str(), dir.c_str()), 0);
    EXPECT_TRUE(settings.Flush());
    EXPECT_NE(ReadFile(path).find("ReportNmbr=R-102"), std::string::npos);

    ASSERT_EQ(std::rename(dir.c_str(), (dir + ".gone").c_str()), 0);
    settings.Write("/Sender/Desk/ReportNmbr", "R-103");
    EXPECT_FALSE(settings.Flush());
    EXPECT_EQ(failures.size(), 2u);
    ASSERT_EQ(std::rename((dir + ".gone").c_str(), dir.c_str()), 0);
}
} // namespace
