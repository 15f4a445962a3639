#include "core/road/ReportShapes.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace
{
using namespace norvex_test;

TEST(ReportShapes, OffersTheShapeLastUsedForTheDesksDomain)
{
    const std::string dir = MakeTempDir("shapes");
    ReportShapes shapes(dir + "/report-shapes.json");
    wxString wsProblem;
    EXPECT_FALSE(shapes.For("abuse@isp.example", wsProblem));
    EXPECT_TRUE(shapes.Remember("abuse@isp.example", ReportFormat::Arf, wsProblem));
    EXPECT_TRUE(shapes.Remember("Abuse Desk <spam@Other.Example>; x@y.example", ReportFormat::Attached, wsProblem));
    EXPECT_TRUE(shapes.Remember("noc@isp.example", ReportFormat::Headers, wsProblem));
    EXPECT_EQ(wsProblem, "");

    EXPECT_EQ(shapes.For("security@isp.example", wsProblem), ReportFormat::Headers);
    EXPECT_EQ(shapes.For("report@other.example", wsProblem), ReportFormat::Attached);
    EXPECT_FALSE(shapes.For("abuse@third.example", wsProblem));
    EXPECT_FALSE(shapes.For("no address", wsProblem));
    EXPECT_EQ(wsProblem, "");
}

// A damaged file is told, kept beside, and a new one started.
TEST(ReportShapes, ADamagedFileIsToldAndKept)
{
    const std::string dir = MakeTempDir("shapes");
    const std::string path = dir + "/report-shapes.json";
    WriteFile(path, "{\"desks\": [ not json");
    ReportShapes shapes(path);
    wxString wsProblem;
    EXPECT_FALSE(shapes.For("abuse@isp.example", wsProblem));
    EXPECT_TRUE(wsProblem.Contains("is damaged")) << wsProblem;
    wsProblem.clear();
    EXPECT_TRUE(shapes.Remember("abuse@isp.example", ReportFormat::Arf, wsProblem));
    EXPECT_TRUE(wsProblem.Contains("report-shapes.json.bad")) << wsProblem;
    EXPECT_EQ(ReadFile(path + ".bad"), "{\"desks\": [ not json");
    wsProblem.clear();
    EXPECT_EQ(shapes.For("abuse@isp.example", wsProblem), ReportFormat::Arf);

    // Entries that are no domain and known shape are passed over.
    ReportShapeList list;
    EXPECT_TRUE(ParseReportShapes(R"({"desks":[{"domain":"a.example","shape":"PDF"},{"domain":5,"shape":"ARF"},
        {"domain":"b.example","shape":"attached"},{"domain":"","shape":"Text"}]})", list));
    EXPECT_EQ(list, (ReportShapeList{{"b.example", ReportFormat::Attached}}));
    EXPECT_FALSE(ParseReportShapes("[]", list));
    EXPECT_TRUE(ParseReportShapes("", list));
}
} // namespace
