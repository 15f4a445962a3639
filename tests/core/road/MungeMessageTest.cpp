/*
 * Sends whole messages through MungeMessage and compares the text that is left and the notes that
 * were taken. Munge wraps the message in a StringMungeTarget, lets the passes change it with the
 * default words and the one own address in kOwn, and reads the text back. The notes list the
 * munged lines, counted from 0, and the encoded parts that were met.
 */
#include "core/road/MungeMessage.h"

#include <gtest/gtest.h>

namespace
{
const std::vector<OwnAddress> kOwn = ParseOwnAddresses("jane@home.example").addresses;

struct Munged
{
    std::string text;
    MungeNotes notes;
};

Munged Munge(const std::string& message)
{
    StringMungeTarget target(message);
    Munged out;
    out.notes = MungeMessage(target, DefaultMungeWords(), kOwn);
    out.text = target.Text();
    return out;
}

// "amFuZUBob21lLmV4YW1wbGU=" is "jane@home.example"; "dmljdGlt" is "victim".
TEST(MungeMessage, EveryPassRunsInOrderOnWhatTheLastLeft)
{
    struct Case
    {
        const char* name;
        std::string message;
        std::string expected;
        std::vector<int> lines;
    };
    const Case cases[] = {
        {"recipient headers, then the mailbox name everywhere",
         "To: victim@mail.example\nCc: other@mail.example\n\nHello victim, write to victim@mail.example\n",
         "To: **Deleted**\nCc: **Deleted**\n\nHello **Deleted**, write to **Deleted**@mail.example\n",
         {0, 1, 3, 3}},
        {"own addresses anywhere, without a To: header",
         "From: x@spam.example\n\nReply to jane@home.example now\n",
         "From: x@spam.example\n\nReply to **Deleted** now\n", {2}},
        {"an encoded header word holding the mailbox name",
         "To: victim@mail.example\nSubject: =?utf-8?b?dmljdGlt?= wins\n\nbody\n",
         "To: **Deleted**\nSubject: **Deleted** wins\n\nbody\n", {0, 1}},
        {"nothing to hide", "From: x@spam.example\n\nbody\n", "From: x@spam.example\n\nbody\n", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Munged m = Munge(c.message);
        EXPECT_EQ(m.text, c.expected);
        EXPECT_EQ(m.notes.lines, c.lines);
        EXPECT_TRUE(m.notes.parts.empty());
    }
}

TEST(MungeMessage, EncodedPartIsDecodedBeforeTheAddressPasses)
{
    const std::string message = "To: victim@mail.example\n"
                                "Content-Type: text/plain; charset=us-ascii\n"
                                "Content-Transfer-Encoding: base64\n"
                                "\n"
                                "amFuZUBob21lLmV4YW1wbGU=\n";
    const Munged m = Munge(message);
    // This check alone would also pass if the part stayed encoded. The next two rule that out: the
    // base64 text has to be gone and the mark in its place.
    EXPECT_EQ(m.text.find("jane@home.example"), std::string::npos);
    EXPECT_EQ(m.text.find("amFuZUBob21lLmV4YW1wbGU="), std::string::npos);
    EXPECT_NE(m.text.find("**Deleted**\n"), std::string::npos) << m.text;
    ASSERT_EQ(m.notes.parts.size(), 1u);
    EXPECT_EQ(m.notes.parts[0].outcome, PartOutcome::Decoded);

    const wxString notes = MungeNotesText(m.notes);
    EXPECT_TRUE(notes.StartsWith("Decoded the base64 text part at line 0")) << notes;
    EXPECT_TRUE(notes.EndsWith("Munged line 4\n")) << notes;
}
} // namespace
