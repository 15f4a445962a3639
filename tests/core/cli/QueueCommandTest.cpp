// --queue hands messages to the spool of a temporary data folder; what a
// reader of the spool then claims is what went in.
#include "core/cli/QueueCommand.h"

#include "core/intake/Spool.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
using namespace norvex_test;

const std::string kOne = "Received: from unknown (x.example [203.0.113.5])\n\tby mx.home.example\nSubject: one\n\nbuy\n";
const std::string kTwo = "Subject: two\n\nFrom here on, cheap.\n";
const std::string kMbox = "From a@b Mon Mar  3 09:14:52 2025\n" + kOne + "\nFrom a@b Mon Mar  3 09:15:00 2025\n" + kTwo;

struct Outcome
{
    int iCode = -1;
    std::string err;
    std::vector<std::string> spooled; // what a reader of the spool claims, in order
};

class QueueCommandTest : public testing::Test
{
protected:
    void SetUp() override { dir = MakeTempDir("queue"); }

    // stdinBytes go through a pipe as a mail program's filter hands them over.
    Outcome Queue(const std::string& what, const std::string& stdinBytes = "")
    {
        const char* argv[] = {"Norvex", "--queue", what.c_str()};
        const CommandLine line = ParseCommandLine(3, argv);
        EXPECT_EQ(line.mode, CommandLine::Mode::Queue);
        int pipeFds[2];
        EXPECT_EQ(pipe(pipeFds), 0);
        EXPECT_EQ(write(pipeFds[1], stdinBytes.data(), stdinBytes.size()), static_cast<ssize_t>(stdinBytes.size()));
        close(pipeFds[1]);
        std::FILE* err = std::tmpfile();
        Outcome outcome;
        outcome.iCode = RunQueueCommand(line, wxString::FromUTF8(dir), pipeFds[0], err);
        close(pipeFds[0]);
        std::rewind(err);
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, err)) > 0;)
            outcome.err.append(buffer, n);
        std::fclose(err);
        for (const std::string& path : Spool(dir + "/" + kSpoolFolder).Claim())
            outcome.spooled.push_back(ReadFile(path));
        return outcome;
    }

    std::string dir;
};

TEST_F(QueueCommandTest, EachKindOfInputReachesTheSpool)
{
    const std::string inputs = MakeTempDir("queue-inputs");
    WriteFile(inputs + "/one.eml", kOne);
    WriteFile(inputs + "/box.mbox", kMbox);
    fs::create_directories(inputs + "/Maildir/tmp");
    fs::create_directories(inputs + "/Maildir/new");
    WriteFile(inputs + "/Maildir/new/1.host", kOne);
    WriteFile(inputs + "/Maildir/tmp/2.host", "Subject: still being deliv");
    fs::create_directories(inputs + "/folder");
    WriteFile(inputs + "/folder/a.eml", kOne);
    WriteFile(inputs + "/folder/b.EML", kTwo);
    WriteFile(inputs + "/folder/notes.txt", "not mail");
    struct Case
    {
        std::string what;
        std::string stdinBytes;
        std::vector<std::string> spooled;
    };
    const Case cases[] = {
        {"-", kOne, {kOne}},
        {"-", kMbox, {kMbox}}, // split when the window takes it
        {inputs + "/one.eml", "", {kOne}},
        {inputs + "/box.mbox", "", {kMbox}},
        {inputs + "/Maildir", "", {kOne}},
        {inputs + "/folder", "", {kOne, kTwo}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Outcome run = Queue(c.what, c.stdinBytes);
        EXPECT_EQ(run.iCode, kExitSent) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.spooled, c.spooled);
    }
}

// Each failure is one line and exit status 1, and leaves nothing in the spool.
TEST_F(QueueCommandTest, FailuresSayWhatAndSpoolNothing)
{
    const std::string inputs = MakeTempDir("queue-bad");
    WriteFile(inputs + "/binary.eml", std::string("\x7f" "ELF\0\0\1", 7));
    fs::create_directories(inputs + "/empty");
    struct Case
    {
        std::string what;
        std::string stdinBytes;
        std::string err;
    };
    const Case cases[] = {
        {"-", "", "Norvex: queue: Nothing was handed over to put into the spool folder.\n"},
        {inputs + "/missing.eml", "", "Norvex: queue: " + inputs + "/missing.eml is neither a mail file nor a folder of mail.\n"},
        {inputs + "/binary.eml", "",
         "Norvex: queue: " + inputs + "/binary.eml is not a mail message: it does not start with a header line.\n"},
        {inputs + "/empty", "", "Norvex: queue: " + inputs + "/empty holds no mail message.\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Outcome run = Queue(c.what, c.stdinBytes);
        EXPECT_EQ(run.iCode, kExitFailure);
        EXPECT_EQ(run.err, c.err);
        EXPECT_TRUE(run.spooled.empty());
    }

    // A data folder where the spool cannot be made.
    dir = MakeTempDir("queue-blocked");
    WriteFile(dir + "/" + kSpoolFolder, "a file in the way");
    const Outcome blocked = Queue("-", kOne);
    EXPECT_EQ(blocked.iCode, kExitFailure);
    EXPECT_EQ(blocked.err.rfind("Norvex: queue: The message could not be put into the spool folder", 0), 0u)
        << blocked.err;
}
} // namespace
