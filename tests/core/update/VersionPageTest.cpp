#include "core/update/VersionPage.h"

#include <gtest/gtest.h>

namespace
{
struct PageCase
{
    const char* page;
    long major, minor, build;
    bool newerThan0811;
};

class VersionPageCases : public testing::TestWithParam<PageCase>
{
};

TEST_P(VersionPageCases, ReadsAndComparesThePublishedVersion)
{
    const PageCase& c = GetParam();
    const ProgramVersion v = ParseVersionPage(wxString::FromUTF8(c.page));
    EXPECT_EQ(v.lMajor, c.major);
    EXPECT_EQ(v.lMinor, c.minor);
    EXPECT_EQ(v.lBuild, c.build);
    EXPECT_EQ(IsNewerVersion(v, ProgramVersion{0, 8, 11}), c.newerThan0811);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, VersionPageCases,
    testing::Values(PageCase{"<p>Latest Version: 0.8.12</p>", 0, 8, 12, true},
                    PageCase{"<b>Latest Version: 0.9</b>", 0, 9, 0, true},
                    PageCase{"Latest Version: 1.0.0", 1, 0, 0, true},
                    PageCase{"<html>Latest Version:0.8.11<br>", 0, 8, 11, false},
                    PageCase{"Latest Version: 0.8.10 <i>old</i>", 0, 8, 10, false},
                    PageCase{"Latest Version: 0.8.12<br>Latest Version: 2.0.0", 0, 8, 12, true},
                    PageCase{"<h1>404 Not Found</h1>", 0, 0, 0, false},
                    PageCase{"Latest Version: x.y.z", 0, 0, 0, false},
                    PageCase{"Latest Version \n:\t 0.8.13 \r\n</td>", 0, 8, 13, true},
                    PageCase{"", 0, 0, 0, false}));

TEST(VersionCompare, MajorThenMinorThenBuildDecide)
{
    EXPECT_TRUE(IsNewerVersion({1, 0, 0}, {0, 99, 99}));
    EXPECT_FALSE(IsNewerVersion({0, 99, 99}, {1, 0, 0}));
    EXPECT_TRUE(IsNewerVersion({1, 2, 0}, {1, 1, 99}));
    EXPECT_FALSE(IsNewerVersion({1, 1, 5}, {1, 2, 0}));
    EXPECT_FALSE(IsNewerVersion({1, 2, 3}, {1, 2, 3}));
}

} // namespace
