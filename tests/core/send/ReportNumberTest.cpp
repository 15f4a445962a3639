#include "core/send/ReportNumber.h"

#include <gtest/gtest.h>

namespace
{
struct ReportNumberCase
{
    const char* current;
    const char* next;  // nullptr: no next value
};

TEST(AdvanceReportNumber, Table)
{
    const ReportNumberCase cases[] = {
        {"RT-0041", "RT-0042"},      // the digit run keeps its width
        {"RT-0999", "RT-1000"},
        {"R-099", "R-100"},
        {"R-009", "R-010"},
        {"R-000", "R-001"},
        {"A9", "A10"},               // a run of nines grows
        {"999", "1000"},
        {"199", "200"},
        {"7", "8"},
        {"R-2147483646", "R-2147483647"},
        {"R-2147483647", nullptr},   // the next counter does not fit
        {"R-99999999999", nullptr},
        {"R-00000000000000000041", "R-00000000000000000042"},
        {"R12a", nullptr},           // ends in a letter
        {"", nullptr},
        {"R-", nullptr},
        {"R-5 ", nullptr},
        {"12-34", "12-35"},          // only the final run counts
        {"Bericht-\xC3\xA9-9", "Bericht-\xC3\xA9-10"},
    };
    for (const ReportNumberCase& c : cases)
    {
        wxString next = "unchanged";
        const bool ok = AdvanceReportNumber(wxString::FromUTF8(c.current), next);
        if (c.next)
        {
            EXPECT_TRUE(ok) << c.current;
            EXPECT_EQ(next, wxString::FromUTF8(c.next)) << c.current;
        }
        else
        {
            EXPECT_FALSE(ok) << c.current;
            EXPECT_EQ(next, "unchanged") << c.current;
        }
    }
}

} // namespace
