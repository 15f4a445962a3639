#include "core/intake/MessageHash.h"
#include "core/intake/MessageQueue.h"
#include "core/intake/QueueFields.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
TEST(MessageHashTest, LineEndsAreMadeUniformInPiecesOfAnySize)
{
    const std::string lf = MessageHash("a\nb\n");
    for (const char* same : {"a\r\nb\r\n", "a\rb\r", "a\r\nb\n"})
    {
        EXPECT_EQ(MessageHash(same), lf) << same;
        const std::string_view text(same);
        for (size_t iCut = 0; iCut <= text.size(); ++iCut)
        {
            MessageHasher hasher;
            hasher.Add(text.substr(0, iCut));
            hasher.Add(text.substr(iCut));
            EXPECT_EQ(hasher.Finish(), lf) << same << " cut at " << iCut;
        }
    }
    EXPECT_NE(MessageHash("a\n\nb\n"), lf); // CR then LF is one line end, LF then LF two
    EXPECT_NE(MessageHash("a\r\rb\n"), lf);
    EXPECT_EQ(MessageHash(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

struct FieldsCase
{
    const char* name;
    std::string message;
    std::int64_t iReceived;
    std::string from;
    std::string subject;
};

TEST(QueueFieldsTest, ReadsDateFromAndSubjectDecoded)
{
    const FieldsCase cases[] = {
        {"top Received date first",
         "Received: from a ([192.0.2.1]) by b; Mon, 3 Mar 2025 09:14:40 +0000\n"
         "Received: from c by a; Mon, 3 Mar 2025 09:00:00 +0000\n"
         "Date: Sun, 2 Mar 2025 00:00:00 +0000\n"
         "From: \"Bargain Offers\" <offers@example.net>\nSubject: =?UTF-8?B?R3LDvMOfZQ==?=\n\nbody\n",
         1740993280, "Bargain Offers <offers@example.net>", "Grüße"},
        {"Date when no Received header", "Date: Sun, 2 Mar 2025 01:00:00 +0100\nSubject: x\n\n", 1740873600, "",
         "x"},
        {"8-bit Latin-1 subject, CR LF", "Subject: caf\xe9\r\nFrom: a@example.net\r\n\r\n", 0, "a@example.net",
         "caf\xc3\xa9"},
        {"no header block at all", "\x01\x02\x03", 0, "", ""},
    };
    for (const FieldsCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QueueFields fields = ReadQueueFields(c.message);
        EXPECT_EQ(fields.iReceived, c.iReceived);
        EXPECT_EQ(fields.from, c.from);
        EXPECT_EQ(fields.subject, c.subject);
    }
}

TEST(MessageQueueTest, PicksTheRelayMarksTheSameMessageAsDuplicateAndReadsFieldsAgain)
{
    const std::string dir = norvex_test::MakeTempDir("queue");
    const std::string message = "Received: from mx.example.org ([10.0.0.1]) by inside; Mon, 3 Mar 2025 09:14:40 +0000\n"
                                "Received: from unknown ([203.0.113.86]) by mx.example.org; Mon, 3 Mar 2025 09:14:39 "
                                "+0000\nSubject: s\n\nbody\n";
    std::string crlf;
    for (char c : message)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    norvex_test::WriteFile(dir + "/a.eml", message);
    norvex_test::WriteFile(dir + "/b.eml", crlf);

    MessageQueue queue{TrustedNetworks()};
    const QueueRow& first = queue.Add({message, {dir + "/a.eml", 0, message.size(), false}});
    ASSERT_TRUE(first.relay);
    EXPECT_EQ(first.relay->ToString(), "203.0.113.86");
    EXPECT_EQ(first.iReceived, 1740993280);
    const QueueRow& again = queue.Add({crlf, {dir + "/b.eml", 0, crlf.size(), false}});
    EXPECT_EQ(again.state, QueueState::Duplicate);
    ASSERT_TRUE(again.note);
    EXPECT_EQ(again.note->reason, "the same message as row 1");
    EXPECT_EQ(queue.Add({message + "x", {dir + "/a.eml", 0, message.size(), false}}).state, QueueState::New);
    EXPECT_EQ(queue.Size(), 3u);

    EXPECT_EQ(queue.Fields(1).subject, "s");
    EXPECT_EQ(queue.Location(1).path, dir + "/b.eml");
    std::filesystem::remove(dir + "/b.eml");
    EXPECT_EQ(queue.Fields(1).subject, "");
}
} // namespace
