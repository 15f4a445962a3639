#include "core/config/SettingsFile.h"
#include "core/road/RecordReport.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>

namespace
{
using namespace norvex_test;

const char kSender[] = "[Sender/desk]\nReportNmbr=R-001\nFromAddress=desk@reporter.example\n";

std::string Output(std::FILE* pipe)
{
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof(buffer), pipe))
        text += buffer;
    return text;
}

// Two processes taking one sender's number side by side never get the same one.
TEST(RecordReport, TwoProcessesNeverTakeTheSameNumber)
{
    const std::string ini = MakeTempDir("numbers") + "/Norvex.ini";
    WriteFile(ini, kSender);
    const std::string command = std::string(NORVEX_TAKE_NUMBERS) + " '" + ini + "' desk 50";
    std::FILE* first = popen(command.c_str(), "r");
    std::FILE* second = popen(command.c_str(), "r");
    ASSERT_TRUE(first && second);
    const std::string taken = Output(first) + Output(second);
    EXPECT_EQ(pclose(first), 0);
    EXPECT_EQ(pclose(second), 0);

    std::set<std::string> numbers;
    std::istringstream lines(taken);
    size_t count = 0;
    for (std::string line; std::getline(lines, line); ++count)
        numbers.insert(line);
    EXPECT_EQ(count, 100u);
    EXPECT_EQ(numbers.size(), 100u);
    EXPECT_EQ(*numbers.begin(), "R-001");
    EXPECT_EQ(*numbers.rbegin(), "R-100");
    EXPECT_NE(ReadFile(ini).find("ReportNmbr=R-101"), std::string::npos);
}

// A store that was open while another copy took numbers keeps theirs when it
// writes its own settings, and a number given back returns only while it is the last.
TEST(RecordReport, WritesKeepNumbersTakenElsewhere)
{
    const std::string ini = MakeTempDir("numbers") + "/Norvex.ini";
    WriteFile(ini, kSender);
    SettingsFile window("Norvex", wxString::FromUTF8(ini), nullptr);
    {
        SettingsFile other("Norvex", wxString::FromUTF8(ini), nullptr);
        wxString wsTaken, wsNext, wsWhy;
        ASSERT_EQ(TakeReportNumber(other, "desk", wsTaken, wsNext, wsWhy), NumberTake::Taken);
        EXPECT_EQ(wsTaken, "R-001");
    }
    window.Write("/Subject/0/Subject", "Spam");
    ASSERT_TRUE(window.Flush());
    EXPECT_NE(ReadFile(ini).find("ReportNmbr=R-002"), std::string::npos) << ReadFile(ini);

    wxString wsTaken, wsNext, wsWhy;
    ASSERT_EQ(TakeReportNumber(window, "desk", wsTaken, wsNext, wsWhy), NumberTake::Taken);
    EXPECT_EQ(wsTaken, "R-002");
    ReturnReportNumber(window, "desk", "R-001"); // not the last taken: stays
    EXPECT_NE(ReadFile(ini).find("ReportNmbr=R-003"), std::string::npos);
    ReturnReportNumber(window, "desk", wsTaken);
    EXPECT_NE(ReadFile(ini).find("ReportNmbr=R-002"), std::string::npos);
}
} // namespace
