#include "core/cli/CommandLine.h"

#include <gtest/gtest.h>

namespace
{
CommandLine Parse(std::vector<const char*> args)
{
    args.insert(args.begin(), "Norvex");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, ReadsTheReportOptions)
{
    const CommandLine line =
        Parse({"--report", "-", "--sender", "Work desk", "--to=abuse@isp.example", "--format", "arf", "--dry-run"});
    EXPECT_EQ(line.mode, CommandLine::Mode::Report);
    EXPECT_EQ(line.wsMessage, "-");
    EXPECT_EQ(line.wsSender, "Work desk");
    EXPECT_EQ(line.wsTo, "abuse@isp.example");
    EXPECT_EQ(line.format, ReportFormat::Arf);
    EXPECT_TRUE(line.bDryRun);
    EXPECT_EQ(Parse({}).mode, CommandLine::Mode::Window);
    EXPECT_EQ(Parse({"--version"}).mode, CommandLine::Mode::Version);
    EXPECT_EQ(Parse({"--help"}).wsError, "");
    // Every shape by its name, and a file to save to.
    for (const auto& [szName, format] : {std::pair{"text", ReportFormat::Text}, {"arf", ReportFormat::Arf},
                                         {"attached", ReportFormat::Attached}, {"headers", ReportFormat::Headers}})
        EXPECT_EQ(Parse({"--report", "-", "--sender", "d", "--format", szName}).format, format) << szName;
    EXPECT_EQ(Parse({"--report", "-", "--sender", "d", "--save", "r.eml"}).wsSaveTo, "r.eml");
}

TEST(CommandLine, UsageErrorsSayWhat)
{
    struct Case
    {
        std::vector<const char*> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown argument \"--bogus\""},
        {{"--report"}, "--report needs a value"},
        {{"--report", "m.eml"}, "--report needs --sender NAME"},
        {{"--report", "m.eml", "--sender", "d", "--format", "pdf"}, "--format: \"pdf\" is not a value it takes"},
        {{"--dry-run"}, "--sender, --to, --format, --dry-run and --save go with --report"},
        {{"--report", "m.eml", "--sender", "d", "--format", "ARF"}, "--format: \"ARF\" is not a value it takes"},
        {{"--version=2"}, "--version takes no value"},
    };
    for (const Case& c : cases)
    {
        const CommandLine line = Parse(c.args);
        EXPECT_EQ(line.mode, CommandLine::Mode::Help);
        EXPECT_EQ(line.wsError, c.error);
    }
}
} // namespace
