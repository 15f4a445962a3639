#include "core/intake/Spool.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
TEST(SpoolTest, MessagesComeOutOnceInTheOrderTheyWentIn)
{
    const std::string dir = norvex_test::MakeTempDir("spool") + "/spool";
    Spool writer(dir);
    ASSERT_EQ(writer.Add("Subject: one\n\n"), "");
    ASSERT_EQ(writer.Add(std::string("Subject: two\n\n\0binary", 21)), "");
    // A file still being written: hidden, not yet renamed into place.
    norvex_test::WriteFile(dir + "/.999.part", "Subject: hal");

    Spool reader(dir), otherReader(dir);
    const std::vector<std::string> claimed = reader.Claim();
    ASSERT_EQ(claimed.size(), 2u);
    EXPECT_EQ(norvex_test::ReadFile(claimed[0]), "Subject: one\n\n");
    EXPECT_EQ(norvex_test::ReadFile(claimed[1]), std::string("Subject: two\n\n\0binary", 21));
    EXPECT_TRUE(otherReader.Claim().empty());
    Spool::Release(claimed[0]);
    EXPECT_FALSE(norvex_test::FileExists(claimed[0]));

    // A reader that ended before queueing what it claimed: the next one takes it over.
    const fs::path ended = fs::path(dir) / "claimed" / "999999999";
    fs::create_directories(ended);
    fs::rename(claimed[1], ended / "1.eml");
    const std::vector<std::string> takenOver = Spool(dir).Claim();
    ASSERT_EQ(takenOver.size(), 1u);
    EXPECT_EQ(norvex_test::ReadFile(takenOver[0]), std::string("Subject: two\n\n\0binary", 21));
    EXPECT_FALSE(fs::exists(ended));
}

TEST(SpoolTest, TakesAllADescriptorHandsOverButNotNothing)
{
    const std::string root = norvex_test::MakeTempDir("spoolfd");
    const std::string mbox = "From a@b Mon Mar  3 09:14:52 2025\nSubject: a\n\n" + std::string(3 * 1024 * 1024, 'x');
    norvex_test::WriteFile(root + "/in", mbox);
    norvex_test::WriteFile(root + "/empty", "");
    Spool spool(root + "/spool");
    for (const char* name : {"in", "empty"})
    {
        const int fd = open((root + "/" + name).c_str(), O_RDONLY);
        const std::string line = spool.AddFrom(fd);
        close(fd);
        EXPECT_EQ(line.empty(), std::string(name) == "in") << line;
    }
    const std::vector<std::string> claimed = spool.Claim();
    ASSERT_EQ(claimed.size(), 1u);
    EXPECT_TRUE(norvex_test::ReadFile(claimed[0]) == mbox);
    EXPECT_EQ(std::distance(fs::directory_iterator(root + "/spool"), fs::directory_iterator()), 1); // claimed/
}

TEST(SpoolTest, FailedWriteSaysWhyAndLeavesNothing)
{
    const std::string root = norvex_test::MakeTempDir("spoolfail");
    norvex_test::WriteFile(root + "/file", "x");
    const std::string line = Spool(root + "/file/spool").Add("Subject: x\n\n");
    EXPECT_NE(line.find("could not be put into the spool folder"), std::string::npos) << line;
    EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 1);
}
} // namespace
