#include "core/intake/MailboxReader.h"
#include "core/intake/MboxSplitter.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace
{
struct Read
{
    std::vector<MailboxItem> items;
    std::vector<std::string> problems;
    bool bRead = false;

    std::vector<std::string> Bytes() const
    {
        std::vector<std::string> bytes;
        for (const MailboxItem& item : items)
            bytes.push_back(item.bytes);
        return bytes;
    }
};

Read ReadPath(const std::string& path)
{
    Read read;
    read.bRead = ReadMailbox(
        path,
        [&](MailboxItem&& item) {
            read.items.push_back(std::move(item));
            return true;
        },
        [&](const std::string& line) { read.problems.push_back(line); });
    return read;
}

// The mbox fed in pieces of one size.
Read Split(std::string_view mbox, size_t iPiece)
{
    Read read;
    MboxSplitter splitter(
        "box",
        [&](MailboxItem&& item) {
            read.items.push_back(std::move(item));
            return true;
        },
        [&](const std::string& line) { read.problems.push_back(line); });
    for (size_t i = 0; i < mbox.size(); i += iPiece)
        splitter.Feed(mbox.substr(i, iPiece));
    splitter.Finish();
    return read;
}

const char kSep[] = "From spammer@example.net Mon Mar  3 09:14:52 2025\n";

struct MboxCase
{
    const char* name;
    std::string mbox;
    std::vector<std::string> messages;
    size_t iProblems;
};

TEST(MboxSplitterTest, SplitsOnlyAtSeparatorsAndUnquotes)
{
    const MboxCase cases[] = {
        {"two messages, blank line between is the mailbox's",
         std::string(kSep) + "Subject: a\n\none\n\n" + kSep + "Subject: b\n\ntwo\n",
         {"Subject: a\n\none\n", "Subject: b\n\ntwo\n"},
         0},
        {"From in a body without a blank line before it",
         std::string(kSep) + "Subject: a\n\nline\nFrom here on 12:30 it is ours\n",
         {"Subject: a\n\nline\nFrom here on 12:30 it is ours\n"},
         0},
        {"From after a blank line but without a time",
         std::string(kSep) + "Subject: a\n\npara\n\nFrom the desk of the director\n",
         {"Subject: a\n\npara\n\nFrom the desk of the director\n"},
         0},
        {"mboxrd and mboxo quoting lose one >",
         std::string(kSep) + "Subject: a\n\n>From x\n>>From y\n> From z\nx>From w\n",
         {"Subject: a\n\nFrom x\n>From y\n> From z\nx>From w\n"},
         0},
        {"CR LF line ends kept, CR LF blank line is the mailbox's",
         "From a@b Mon Mar  3 09:14:52 2025\r\nSubject: a\r\n\r\nx\r\n\r\nFrom a@b Mon Mar  3 09:14:53 2025\r\n"
         "Subject: b\r\n\r\ny\r\n",
         {"Subject: a\r\n\r\nx\r\n", "Subject: b\r\n\r\ny\r\n"},
         0},
        {"truncated last message, no line end",
         std::string(kSep) + "Subject: a\n\none\n\n" + kSep + "Subject: b\n\ntw",
         {"Subject: a\n\none\n", "Subject: b\n\ntw"},
         0},
        {"bytes before the first separator are passed over with a line",
         std::string("junk\n\n") + kSep + "Subject: a\n\nx\n",
         {"Subject: a\n\nx\n"},
         1},
        {"a message that is no message is passed over with a line",
         std::string(kSep) + "no header here\n\n" + kSep + "Subject: b\n\ny\n",
         {"Subject: b\n\ny\n"},
         1},
        {"binary, no separator at all", std::string("\x7f" "ELF\0\0\x01\n\xff\xfe", 10), {}, 1},
        {"empty", "", {}, 1},
    };
    for (const MboxCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Read whole = Split(c.mbox, c.mbox.size() + 1);
        EXPECT_EQ(whole.Bytes(), c.messages);
        EXPECT_EQ(whole.problems.size(), c.iProblems);
        // Any piece size gives the same split: a line end or a separator
        // cut between two reads is still seen.
        for (size_t iPiece = 1; iPiece < 9; ++iPiece)
            EXPECT_EQ(Split(c.mbox, iPiece).Bytes(), c.messages) << "pieces of " << iPiece;
    }
}

TEST(MboxSplitterTest, LineLongerThanAReadIsKeptWhole)
{
    const std::string longLine(200 * 1024, 'x');
    const std::string mbox = std::string(kSep) + "Subject: a\n\n" + longLine + "\n>From " + longLine + "\n";
    for (size_t iPiece : {size_t(4096), size_t(1024 * 1024)})
        EXPECT_EQ(Split(mbox, iPiece).Bytes(),
                  std::vector<std::string>{"Subject: a\n\n" + longLine + "\nFrom " + longLine + "\n"});
}

TEST(MailboxReaderTest, MboxMessagesAreReadAgainFromTheirLocation)
{
    const std::string dir = norvex_test::MakeTempDir("mbox");
    const std::string path = dir + "/box";
    norvex_test::WriteFile(path, std::string(kSep) + "Subject: a\n\n>From x\n\n" + kSep + "Subject: b\r\n\r\ny\r\n");
    const Read read = ReadPath(path);
    ASSERT_EQ(read.items.size(), 2u);
    EXPECT_EQ(KindOfMailbox(path), MailboxKind::Mbox);
    for (const MailboxItem& item : read.items)
        EXPECT_EQ(ReadMessageAt(item.location), item.bytes);
}

TEST(MailboxReaderTest, MaildirTakesCurAndNewButNeverTmp)
{
    const std::string dir = norvex_test::MakeTempDir("maildir");
    for (const char* sub : {"cur", "new", "tmp"})
        fs::create_directories(dir + "/" + sub);
    norvex_test::WriteFile(dir + "/cur/1.host:2,S", "Subject: cur\n\nx\n");
    norvex_test::WriteFile(dir + "/new/2.host", "Subject: new\n\ny\n");
    norvex_test::WriteFile(dir + "/new/.hidden", "Subject: hidden\n\nz\n");
    norvex_test::WriteFile(dir + "/tmp/3.host", "Subject: being deliv");
    const Read read = ReadPath(dir);
    EXPECT_EQ(KindOfMailbox(dir), MailboxKind::Maildir);
    EXPECT_EQ(read.Bytes(), (std::vector<std::string>{"Subject: cur\n\nx\n", "Subject: new\n\ny\n"}));
    EXPECT_TRUE(read.problems.empty());
}

TEST(MailboxReaderTest, EmlFolderTakesEmlFilesAndNamesTheBadOnes)
{
    const std::string dir = norvex_test::MakeTempDir("emls");
    norvex_test::WriteFile(dir + "/b.EML", "Subject: b\n\ny\n");
    norvex_test::WriteFile(dir + "/a.eml", "Subject: a\n\nx\n");
    norvex_test::WriteFile(dir + "/notes.txt", "Subject: not mail\n\n");
    norvex_test::WriteFile(dir + "/c.eml", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
    // A single message file that opens with an mbox "From " line.
    norvex_test::WriteFile(dir + "/d.eml", std::string(kSep) + "Subject: d\n\nz\n");
    const Read read = ReadPath(dir);
    EXPECT_EQ(KindOfMailbox(dir), MailboxKind::EmlFolder);
    EXPECT_EQ(read.Bytes(), (std::vector<std::string>{"Subject: a\n\nx\n", "Subject: b\n\ny\n", "Subject: d\n\nz\n"}));
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_NE(read.problems[0].find("c.eml is not a mail message"), std::string::npos) << read.problems[0];
}

TEST(MailboxReaderTest, MissingPathSaysSo)
{
    const Read read = ReadPath("/nonexistent/mailbox");
    EXPECT_FALSE(read.bRead);
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_NE(read.problems[0].find("/nonexistent/mailbox"), std::string::npos);
}

TEST(MailboxReaderTest, StopsWhenTheSinkSaysSo)
{
    const std::string path = norvex_test::MakeTempDir("stop") + "/box";
    norvex_test::WriteFile(path, std::string(kSep) + "Subject: a\n\n\n" + kSep + "Subject: b\n\n");
    size_t iSeen = 0;
    ReadMailbox(path, [&](MailboxItem&&) { return ++iSeen < 1; }, [](const std::string&) {});
    EXPECT_EQ(iSeen, 1u);
}
} // namespace
