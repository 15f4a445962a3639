// The report saved as a file and handed to the desktop's mail program: a
// stand-in registered for mailto: links records what xdg-email gave it.
#include "core/road/MailHandOver.h"

#include "core/net/StopSignal.h"
#include "servers/StandInMailProgram.h"
#include "support/DeskJob.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <sys/stat.h>

namespace
{
using namespace norvex_test;

// The ampersand in the subject and the dash in the preamble would split or garble a mailto: link
// if they went in unescaped, so comparing the link's fields checks the escaping too.
ReportJob Job(ReportFormat format)
{
    ReportJob job = DeskJob();
    job.wsSubject = "Spam from 203.0.113.5 & more";
    job.bHasPreamble = true;
    job.wsPreamble = wxString::FromUTF8("Please stop this \xe2\x80\x94 thank you.");
    job.wsSourceIp = "203.0.113.5";
    job.format = format;
    return job;
}

wxArrayString Message()
{
    // The 0 switches off wxSplit's escape character, a backslash by default. The result is four
    // lines, the third one empty.
    return wxSplit("Received: from unknown (203.0.113.5)\nSubject: pills\n\nbuy now", '\n', 0);
}

const wxDateTime kWhen(15, wxDateTime::Dec, 2026, 2, 13, 52);

TEST(MailHandOver, SavesExactlyTheBytesThatWouldBeSent)
{
    const std::string dir = MakeTempDir("save");
    const ComposedReport report = ComposeReport(Job(ReportFormat::Arf), Message(), kWhen);
    wxString wsProblem;
    ASSERT_TRUE(SaveReportFile(dir + "/report.eml", report, wsProblem)) << wsProblem;
    EXPECT_EQ(ReadFile(dir + "/report.eml"), report.bytes);
    // Nothing may stay behind under the ".new" name beside the finished file.
    EXPECT_FALSE(FileExists(dir + "/report.eml.new"));

    // A missing folder is not created: the call returns false and puts the reason in wsProblem.
    EXPECT_FALSE(SaveReportFile(dir + "/no such folder/report.eml", report, wsProblem));
    EXPECT_TRUE(wsProblem.Contains("could not be saved as")) << wsProblem;
}

// The inline text goes as the link's body; the shapes that carry the message
// as a part go as a private .eml file holding exactly the report.
TEST(MailHandOver, HandsTheTextAsTheBodyAndTheOthersAsAFile)
{
    const std::string dataDir = MakeTempDir("handover");
    for (ReportFormat format : {ReportFormat::Text, ReportFormat::Headers, ReportFormat::Arf, ReportFormat::Attached})
    {
        SCOPED_TRACE(ReportFormatName(format).utf8_string());
        StandInMailProgram mailProgram;
        ReportJob job = Job(format);
        job.wsBcc = "copy@reporter.example";
        const ComposedReport report = ComposeReport(job, Message(), kWhen);
        StopSignal stop;
        const HandOverResult result = HandToMailProgram(job, report, Message(), dataDir, stop);
        ASSERT_TRUE(result.bHanded) << result.wsWhy;
        EXPECT_FALSE(result.bStillRunning);

        const auto link = mailProgram.Link();
        // Stops the test here, because at() below would throw on a missing key.
        ASSERT_FALSE(link.empty()) << mailProgram.Arguments().size();
        EXPECT_EQ(link.at("to"), "abuse@isp.example");
        EXPECT_EQ(link.at("bcc"), "copy@reporter.example");
        EXPECT_EQ(link.at("subject"), "Spam from 203.0.113.5 & more");
        std::string body = link.at("body");
        // The body may arrive with CRLF line ends but is compared with plain LF, so each pair is
        // folded first; the loop ends when find meets no more.
        for (size_t i; (i = body.find("\r\n")) != std::string::npos;)
            body.replace(i, 2, "\n");
        // Checked for the file formats as well: the attachment comes in addition to the body text,
        // not instead of it.
        EXPECT_EQ(body, ReportBodyText(job, Message()).utf8_string());
        const bool bFile = format == ReportFormat::Arf || format == ReportFormat::Attached;
        EXPECT_EQ(link.count("attach"), bFile ? 1u : 0u);
        if (!bFile)
            continue;
        EXPECT_EQ(link.at("attach"), result.wsEmlPath.utf8_string());
        EXPECT_EQ(ReadFile(link.at("attach")), report.bytes);
        struct stat folder{};
        ASSERT_EQ(stat((dataDir + "/handover").c_str(), &folder), 0);
        // The mask drops the file type bits. 0700 opens the folder with the report to its owner
        // alone.
        EXPECT_EQ(folder.st_mode & 0777, 0700u);
    }
}

// Texts of the message and addresses never become options, links or
// commands; failures say what to do next.
TEST(MailHandOver, OutsideTextChangesNoCommandAndFailuresSayWhy)
{
    const std::string dataDir = MakeTempDir("handover");
    {
        StandInMailProgram mailProgram;
        ReportJob job = Job(ReportFormat::Text);
        // Both forms of shell command substitution. If a shell expanded the subject, the file
        // "owned" would appear in the data folder; instead the subject has to arrive character for
        // character.
        job.wsSubject = "$(touch " + dataDir + "/owned); `touch " + dataDir + "/owned`";
        StopSignal stop;
        const HandOverResult result =
            HandToMailProgram(job, ComposeReport(job, Message(), kWhen), Message(), dataDir, stop);
        ASSERT_TRUE(result.bHanded) << result.wsWhy;
        EXPECT_EQ(mailProgram.Link().at("subject"), job.wsSubject.utf8_string());
        EXPECT_FALSE(FileExists(dataDir + "/owned"));
    }
    struct Case
    {
        const char* name;
        wxString wsTo;
        bool bRegistered;
        const char* why;
    };
    // The first two hold an @, so looking for one is not enough to refuse them: one starts with
    // dashes as an option does, the other is a whole link with an attach field. The last has a
    // proper address and lacks just the program.
    const Case cases[] = {
        {"an address read as an option", "--attach=/etc/passwd@x", true, "is not an address the mail program"},
        {"an address read as a link", "mailto:a@b.example?attach=/etc/passwd", true, "is not an address"},
        {"no recipient", "", true, "No recipient"},
        {"no mail program on the desktop", "abuse@isp.example", false, "No mail program is set up"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StandInMailProgram mailProgram(c.bRegistered ? StandInMailProgram::Kind::Returns
                                                     : StandInMailProgram::Kind::None);
        ReportJob job = Job(ReportFormat::Text);
        job.wsTo = c.wsTo;
        StopSignal stop;
        const HandOverResult result =
            HandToMailProgram(job, ComposeReport(job, Message(), kWhen), Message(), dataDir, stop);
        EXPECT_FALSE(result.bHanded);
        EXPECT_TRUE(result.wsWhy.Contains(c.why)) << result.wsWhy;
        // No recorded arguments means the refusal came before the mail program was started.
        EXPECT_TRUE(mailProgram.Arguments().empty());
    }
    // Without xdg-email at all.
    const std::string path = std::getenv("PATH");
    // PATH now names just the data folder, where no xdg-email is found. The change holds for the
    // whole process, so it is undone right after the call, before the checks.
    setenv("PATH", dataDir.c_str(), 1);
    StopSignal stop;
    const ReportJob job = Job(ReportFormat::Text);
    const HandOverResult result = HandToMailProgram(job, ComposeReport(job, Message(), kWhen), Message(), dataDir, stop);
    setenv("PATH", path.c_str(), 1);
    EXPECT_FALSE(result.bHanded);
    EXPECT_TRUE(result.wsWhy.Contains("xdg-utils")) << result.wsWhy;
}

// A mail program that stays in front ends the wait at its bound, handed
// over; a Stop ends it at once, not handed over.
TEST(MailHandOver, TheWaitIsBoundedAndStoppable)
{
    const std::string dataDir = MakeTempDir("handover");
    const ReportJob job = Job(ReportFormat::Text);
    const ComposedReport report = ComposeReport(job, Message(), kWhen);
    {
        StandInMailProgram mailProgram(StandInMailProgram::Kind::StaysOpen);
        StopSignal unraised;
        // The last argument bounds the wait. The program is still open when it runs out, which
        // bStillRunning tells the caller.
        const HandOverResult open = HandToMailProgram(job, report, Message(), dataDir, unraised, 300);
        EXPECT_TRUE(open.bHanded) << open.wsWhy;
        EXPECT_TRUE(open.bStillRunning);
    }
    StandInMailProgram mailProgram(StandInMailProgram::Kind::StaysOpen);
    StopSignal stop;
    std::thread stopper([&] {
        while (mailProgram.Arguments().empty())
            std::this_thread::yield();
        stop.Raise();
    });
    const auto start = std::chrono::steady_clock::now();
    const HandOverResult stopped = HandToMailProgram(job, report, Message(), dataDir, stop, 60000);
    // The thread uses mailProgram and stop by reference, so it has to be joined while both still
    // exist.
    stopper.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_FALSE(stopped.bHanded);
    EXPECT_TRUE(stopped.bStopped);
}

// A text too long for a link goes as a file too.
TEST(MailHandOver, ALongTextGoesAsAFile)
{
    ReportJob job = Job(ReportFormat::Text);
    wxArrayString message = Message();
    // This line alone is as long as the limit, and the rest of the text takes the body past it.
    message.Add(wxString('x', kMaxHandedBodyBytes));
    const MailHandOver call = MailProgramCall(job, message, "/private/report.eml");
    EXPECT_TRUE(call.bAttachesFile);
    // Counted from the end: "--attach", its value, then the recipient last. Options added in front
    // do not disturb the check.
    EXPECT_EQ(call.argv.end()[-3], "--attach");
    EXPECT_EQ(call.argv.end()[-1], "abuse@isp.example");
    EXPECT_FALSE(MailProgramCall(job, Message(), "/private/report.eml").bAttachesFile);
}
} // namespace
