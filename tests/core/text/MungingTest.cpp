#include "core/text/Munging.h"

#include <gtest/gtest.h>

namespace
{
const MungeWords kWords{"**Deleted**", "To: ", {"Cc: ", "X-Envelope-To: ", "Apparently-To: "}};
const std::string M = kWords.marker;

struct Munged
{
    std::string text;
    std::vector<int> lines;
    std::string mailbox;
};

Munged Munge(const std::string& text)
{
    Munged out;
    const MungePlan headers = PlanHeaderMunge(text, kWords, &out.mailbox);
    out.text = ApplyEdits(text, headers.edits);
    out.lines = headers.lines;
    if (!out.mailbox.empty())
    {
        const MungePlan body = PlanMailboxMunge(out.text, out.mailbox, M);
        out.text = ApplyEdits(out.text, body.edits);
        out.lines.insert(out.lines.end(), body.lines.begin(), body.lines.end());
    }
    return out;
}

struct MungeCase
{
    const char* name;
    std::string input;
    std::string expected;
    std::vector<int> lines;
    std::string mailbox;
};

class MungeCases : public testing::TestWithParam<MungeCase>
{
};
} // namespace

TEST_P(MungeCases, GivesTextAndLogLines)
{
    const MungeCase& c = GetParam();
    const Munged out = Munge(c.input);
    EXPECT_EQ(out.text, c.expected) << c.name;
    EXPECT_EQ(out.lines, c.lines) << c.name;
    EXPECT_EQ(out.mailbox, c.mailbox) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MungeCases,
    testing::Values(
        MungeCase{"To on line 3, name in body",
                  "Received: x\nFrom: a@b.com\nSubject: s\nTo: victim@example.com\n\nHello victim, victim@example.com\n",
                  "Received: x\nFrom: a@b.com\nSubject: s\nTo: " + M + "\n\nHello " + M + ", " + M + "@example.com\n",
                  {3, 5, 5},
                  "victim"},
        MungeCase{"folded To becomes one line",
                  "To: ann@x.com,\n bob@y.com,\n\tcid@z.com\nSubject: s\n\nbody",
                  "To: " + M + " \nSubject: s\n\nbody",
                  {0},
                  "ann"},
        MungeCase{"X-Envelope-To keeps the next header", "X-Envelope-To: v@x.org\nNext: 1\n\n",
                  "X-Envelope-To: " + M + "\nNext: 1\n\n", {0}, ""},
        MungeCase{"other letter case is no header", "to: v@x.org\nTO: v@x.org\n\n", "to: v@x.org\nTO: v@x.org\n\n", {}, ""},
        MungeCase{"one-letter mailbox replaces every such letter",
                  "To: e@x.org\n\nee E",
                  "To: **D" + M + "l" + M + "t" + M + "d**\n\n" + M + M + " E",
                  {0, 0, 0, 0, 2, 2},
                  "e"},
        MungeCase{"To in the body is no header", "Subject: s\n\nTo: v@x.org\n", "Subject: s\n\nTo: v@x.org\n", {}, ""},
        MungeCase{"CR LF line ends", "To: v@x.org\r\nCc: w@y.org,\r\n z@q.org\r\n\r\nv\r\n",
                  "To: " + M + "\r\nCc: " + M + " \r\n\r\n" + M + "\r\n", {0, 1, 3}, "v"},
        MungeCase{"lone CR line ends", "To: v@x.org\rSubject: hi v\r\rv",
                  "To: " + M + "\rSubject: hi " + M + "\r\r" + M, {0, 1, 3}, "v"},
        MungeCase{"lines after a folded header count as they now stand",
                  "Cc: a@b.cc,\n c@d.cc\nTo: ann@x.org\n\nann", "Cc: " + M + " \nTo: " + M + "\n\n" + M, {0, 1, 3}, "ann"},
        MungeCase{"To without address is left alone", "To: undisclosed-recipients:;\nCc: x\n\n",
                  "To: undisclosed-recipients:;\nCc: " + M + "\n\n", {1}, ""},
        MungeCase{"last line is never a continuation", "To: v@x.org\n x", "To: " + M + "\n x", {0}, "v"},
        MungeCase{"last To address wins", "To: a1@x.org\nTo: b2@y.org\n\na1 b2",
                  "To: " + M + "\nTo: " + M + "\n\na1 " + M, {0, 1, 3}, "b2"},
        MungeCase{"empty text", "", "", {}, ""}));

TEST(Munging, ThousandsOfOccurrencesInOnePass)
{
    std::string text = "To: someone@example.com\n\n";
    for (int i = 0; i < 20000; ++i)
        text += "someone said hi\n";
    const Munged out = Munge(text);
    ASSERT_EQ(out.lines.size(), 20001u);
    EXPECT_EQ(out.lines.back(), 20001);
    EXPECT_EQ(out.text.find("someone"), std::string::npos);
}

// A mailbox name a megabyte long, and a body of the same letters: finding the
// name in the header and then in the body each take linear time.
TEST(Munging, MegabyteMailboxInAMegabyteLine)
{
    const std::string name(1024 * 1024, 'a');
    const Munged out = Munge("To: " + name + "@x.org\n\n" + name.substr(1) + "b " + name + "\n");
    EXPECT_EQ(out.mailbox, name);
    EXPECT_EQ(out.text, "To: " + M + "\n\n" + name.substr(1) + "b " + M + "\n");
    EXPECT_EQ(out.lines, (std::vector<int>{0, 2}));
}

// A body pasted without its headers: a first line, then two megabytes of
// indented lines that read as one folded header. The fold is read once, and
// a header after it is still found.
TEST(Munging, HeaderFoldedOverTwoHundredThousandLines)
{
    std::string text = "<html>\n";
    for (int i = 0; i < 200000; ++i)
        text += "\t<td>x</td>\n";
    const Munged out = Munge(text + "To: v@x.org\n\nv\n");
    EXPECT_EQ(out.mailbox, "v");
    EXPECT_EQ(out.text, text + "To: " + M + "\n\n" + M + "\n");
    EXPECT_EQ(out.lines, (std::vector<int>{200001, 200003}));
}
