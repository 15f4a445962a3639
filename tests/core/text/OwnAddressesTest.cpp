// Finding the user's own addresses in a message, and decoding the encoded
// text parts and header words that may hide them.
#include "core/text/EncodedParts.h"
#include "core/text/EncodedWords.h"
#include "core/text/Munging.h"
#include "core/text/OwnAddresses.h"

#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace
{
std::vector<OwnAddress> Own(const std::string& lines)
{
    const OwnAddressList list = ParseOwnAddresses(lines);
    EXPECT_TRUE(list.refused.empty()) << lines;
    return list.addresses;
}

// The text with every place found shown as [..].
std::string Marked(const std::string& text, const std::vector<OwnAddress>& own)
{
    std::string out;
    size_t pos = 0;
    for (const ByteRange& r : FindOwnAddresses(text, own))
    {
        out += text.substr(pos, r.start - pos) + "[" + text.substr(r.start, r.length) + "]";
        pos = r.End();
    }
    return out + text.substr(pos);
}
} // namespace

TEST(OwnAddresses, OneAddressALineAndTheRestRefused)
{
    const OwnAddressList list =
        ParseOwnAddresses("  jm@jmason.org \n\nJane.Doe+spam@Home.Example\r\nnot an address\njm@\n@x.org\n"
                          "a..b@x.org\nx@-bad-.org\nx@a..org\n<jm@jmason.org>\nu@localhost");
    ASSERT_EQ(list.addresses.size(), 3u);
    EXPECT_EQ(list.addresses[1].local, "Jane.Doe+spam");
    EXPECT_EQ(list.addresses[1].domain, "Home.Example");
    EXPECT_EQ(list.refused, (std::vector<std::string>{"not an address", "jm@", "@x.org", "a..b@x.org", "x@-bad-.org",
                                                     "x@a..org", "<jm@jmason.org>"}));
}

TEST(OwnAddresses, FindsWholeAddressesAndLocalPartsStandingAlone)
{
    const std::vector<OwnAddress> own = Own("jm@jmason.org\njane.doe@home.example");
    struct Case
    {
        const char* text;
        const char* marked;
    };
    const Case cases[] = {
        {"for <jm@jmason.org>;", "for <[jm@jmason.org]>;"},
        {"for <jm@JMASON.ORG> and JM@jmason.org", "for <[jm@JMASON.ORG]> and [JM@jmason.org]"},
        {"Dear jm, jm. jm@localhost", "Dear [jm], [jm]. [jm]@localhost"},
        {"jmason jm-sa@x.org xjm@jmason.org jm.x@y.org", "jmason jm-sa@x.org xjm@jmason.org jm.x@y.org"},
        {"jm@jmason.org.uk jm@jmason.orgs", "[jm]@jmason.org.uk [jm]@jmason.orgs"},
        {"?to=jane.doe%40home.example&x=jane.doe=40home.example", "?to=[jane.doe%40home.example]&x=[jane.doe=40home.example]"},
        {"Jane.Doe@Home.Example.", "[Jane.Doe@Home.Example]."},
        {"jane.doe's", "[jane.doe]'s"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Marked(c.text, own), c.marked) << c.text;
}

TEST(EncodedParts, DecodesQuotedPrintable)
{
    std::string decoded;
    EXPECT_TRUE(DecodeQuotedPrintable("a=3Db =C3=BC soft=\r\nbreak  \r\nend=\n", &decoded));
    EXPECT_EQ(decoded, "a=b \xC3\xBC softbreak\r\nend");
    for (const char* bad : {"=ZZ", "x=4", "=\x01\x02"})
        EXPECT_FALSE(DecodeQuotedPrintable(bad, &decoded)) << bad;
}

// Our own message: a base64 part and a quoted-printable part (Latin-1) that
// hold the address are decoded, a clean part and an attachment are left,
// parts that do not decode are noted.
TEST(EncodedParts, ReplacesThePartsThatHoldAnAddress)
{
    NORVEX_READ_FIXTURE(message, norvex_test::Own("mime/encoded-parts.eml"));
    const std::vector<OwnAddress> own = Own("jane.doe@home.example");
    const EncodedPartPlan plan = PlanEncodedPartDecoding(
        message, [&own](std::string_view text) { return !FindOwnAddresses(text, own).empty(); });

    std::vector<std::string> notes;
    for (const EncodedPartNote& note : plan.notes)
    {
        const char* outcome = note.outcome == PartOutcome::Decoded       ? "decoded "
                              : note.outcome == PartOutcome::Undecodable ? "broken "
                                                                         : "unreadable charset ";
        notes.push_back(outcome + note.encoding + " line " + std::to_string(note.iLine) + " " + note.charset);
    }
    EXPECT_EQ(notes, (std::vector<std::string>{"decoded base64 line 15 utf-8", "decoded quoted-printable line 22 iso-8859-1",
                                               "broken quoted-printable line 42 ",
                                               "unreadable charset base64 line 47 x-unknown-charset"}));

    const std::string munged = ApplyEdits(message, plan.edits);
    for (const char* part :
         {"Content-Type: text/plain; charset=\"utf-8\"\nContent-Transfer-Encoding: 7bit\n\nHello Jane,\r\nyour mailbox "
          "jane.doe@Home.Example won a prize.\r\nWrite to jane.doe%40home.example today.\r\n\n--inner\n",
          "Content-Type: text/html; charset=utf-8\nContent-Transfer-Encoding: 8bit\n\nLiebe Jane, f\xC3\xBCr "
          "jane.doe@home.example gibt es ein Gl\xC3\xBC" "ck=Spiel.\n\n--inner--",
          "Tm90aGluZyBvZiB5b3VycyBoZXJlLgo=", "amFuZS5kb2VAaG9tZS5leGFtcGxlIGluc2lkZSBhbiBhdHRhY2htZW50Cg==",
          "Broken =ZZ quoted-printable for jane.doe=40home.example", "amFuZS5kb2VAaG9tZS5leGFtcGxl"})
        EXPECT_NE(munged.find(part), std::string::npos) << part << "\n" << munged;
}

TEST(EncodedParts, SurvivesBrokenStructure)
{
    const auto any = [](std::string_view) { return true; };
    const char* messages[] = {
        "Content-Type: multipart/mixed; boundary=b\n\n--b\n--b\n--b--\n",
        "Content-Type: multipart/mixed; boundary=\"b\n\n--b\nContent-Transfer-Encoding: base64\n\n!!!\n",
        "Content-Type: multipart/mixed; boundary=\n\n--\n",
        "Content-Transfer-Encoding: base64\n\n",
        "Content-Transfer-Encoding: base64",
        "Content-Type: message/rfc822\n\nContent-Type: message/rfc822\n\nContent-Transfer-Encoding: quoted-printable\n\n=4",
    };
    for (const char* message : messages)
    {
        const EncodedPartPlan plan = PlanEncodedPartDecoding(message, any);
        size_t end = 0;
        for (const TextEdit& edit : plan.edits)
        {
            EXPECT_GE(edit.range.start, end) << message;
            end = edit.range.End();
        }
        EXPECT_LE(end, std::string_view(message).size()) << message;
    }
    // Attached messages nested deeper than any real one stop being read.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "Content-Type: message/rfc822\n\n";
    EXPECT_TRUE(PlanEncodedPartDecoding(deep, any).edits.empty());
}

// Encoded words of the header blocks: a run whose decoded text gives an
// address away is put back munged, as it is when ASCII, else encoded again.
TEST(EncodedWords, RunsThatHoldAnAddressAreMunged)
{
    const std::vector<OwnAddress> own = Own("victim@example.org");
    const std::string M = "**Deleted**";
    struct Case
    {
        const char* name;
        std::string header; // the first header of a small message
        std::string munged; // that header afterwards
    };
    const Case cases[] = {
        {"B word", "Subject: =?UTF-8?B?dmljdGltQGV4YW1wbGUub3JnLCB5b3VyIG1haWxib3ggaXMgZnVsbA==?=",
         "Subject: " + M + ", your mailbox is full"},
        {"Q word encoding its letters, lower-case q, \"_\" a space", "Subject: Hi =?iso-8859-1?q?=76ictim=40example.org_?=!",
         "Subject: Hi " + M + " !"},
        {"B word without padding, text not ASCII",
         "Subject: =?utf-8?B?R3LDvMOfZSwgdmljdGltQGV4YW1wbGUub3JnIQ?=",
         "Subject: " + EncodeWords("Gr\xC3\xBC\xC3\x9F" "e, " + M + "!")},
        {"address split over two words folded apart",
         "From: =?UTF-8?Q?victim?=\n =?UTF-8?Q?=40example.org?= <x@spam.example>",
         "From: " + M + " <x@spam.example>"},
        {"the mailbox name of the To header", "Subject: =?UTF-8?B?bWJveCBpcyBmdWxs?=", "Subject: " + M + " is full"},
        {"broken base64, decoded as far as it goes", "Subject: =?UTF-8?B?dmljdGltQGV4YW1w!bGUub3Jn?=",
         "Subject: " + M},
        {"base64 padded in the middle", "Subject: =?UTF-8?B?dmljdA==aW1AZXhhbXBsZS5vcmc=?=", "Subject: " + M},
        {"a character set that cannot be read", "Subject: =?x-none?B?dmljdGltQGV4YW1wbGUub3Jn?=", "Subject: " + M},
        {"broken quoted-printable", "Subject: =?UTF-8?Q?victim=40example=2Eorg=ZZ?=", "Subject: " + M + "=ZZ"},
        {"a Q word beside a B word of an unknown set",
         "From: =?UTF-8?Q?victim?= =?x-none?B?QGV4YW1wbGUub3Jn?= <x@spam.example>", "From: " + M + " <x@spam.example>"},
        {"a word cut by a fold", "From: =?UTF-8?B?dmljdGltQGV4\n YW1wbGUub3Jn?= <x@spam.example>",
         "From: " + M + " <x@spam.example>"},
        {"a word by the rules starting in a damaged one", "Subject: =?UTF-8?Q?a\n b?=?UTF-8?B?dmljdGltQGV4YW1wbGUub3Jn?=",
         "Subject: " + M},
        {"a damaged word without an address is left", "Subject: =?x-none?B?R3LDvMOfZQ==?= =?UTF-8?Q?a=4?=",
         "Subject: =?x-none?B?R3LDvMOfZQ==?= =?UTF-8?Q?a=4?="},
        {"a word without an address is left", "Subject: =?UTF-8?B?R3LDvMOfZQ==?= victim",
         "Subject: =?UTF-8?B?R3LDvMOfZQ==?= victim"},
    };
    for (const Case& c : cases)
    {
        const std::string message = c.header + "\nTo: mbox@example.net\n\nbody\n";
        const MungePlan plan = PlanEncodedWordMunge(message, "mbox", own, M);
        EXPECT_EQ(ApplyEdits(message, plan.edits), c.munged + "\nTo: mbox@example.net\n\nbody\n") << c.name;
        EXPECT_EQ(plan.lines, std::vector<int>(plan.edits.size(), 0)) << c.name;
    }

    // The header blocks of an attached message count; its body does not.
    const std::string attached = "Subject: s\nContent-Type: message/rfc822\n\nFrom: a\n"
                                 "Subject: =?UTF-8?B?dmljdGltQGV4YW1wbGUub3Jn?=\n\n=?UTF-8?B?dmljdGltQGV4YW1wbGUub3Jn?=\n";
    const MungePlan plan = PlanEncodedWordMunge(attached, "", own, M);
    EXPECT_EQ(ApplyEdits(attached, plan.edits), "Subject: s\nContent-Type: message/rfc822\n\nFrom: a\nSubject: " + M +
                                                    "\n\n=?UTF-8?B?dmljdGltQGV4YW1wbGUub3Jn?=\n");
    EXPECT_EQ(plan.lines, std::vector<int>{4});

    // Encoded again, words stay short and split between characters.
    const std::string long8bit = std::string(40, 'a') + "\xC3\xBC" + std::string(40, 'b');
    const std::string words = EncodeWords(long8bit);
    EXPECT_EQ(words.find(' '), 72u) << words;
    std::string decoded;
    for (const EncodedWordRun& run : FindEncodedWords(words))
        decoded += run.text;
    EXPECT_EQ(decoded, long8bit);
}

// A megabyte of headers in words of several character sets: each set is
// opened once, not once a word, and the last header is still munged.
TEST(EncodedWords, AMegabyteOfWordsInSeveralCharacterSets)
{
    std::string message;
    while (message.size() < 1024 * 1024)
        message += "Subject: =?iso-8859-2?Q?abc=E9?= =?koi8-r?B?wcLX?= =?windows-1252?Q?=80?=\n";
    message += "Subject: =?iso-8859-2?Q?victim=40example=2Eorg?=\n\nbody\n";
    const MungePlan plan = PlanEncodedWordMunge(message, "", Own("victim@example.org"), "**Deleted**");
    ASSERT_EQ(plan.edits.size(), 1u);
    EXPECT_EQ(plan.edits[0].text, "**Deleted**");
    EXPECT_EQ(message.substr(plan.edits[0].range.start - 9, 9), "Subject: ");
}
