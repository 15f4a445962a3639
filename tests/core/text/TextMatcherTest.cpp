#include "core/text/HighlightPatterns.h"
#include "core/text/TextMatcher.h"

#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <wx/dir.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> Texts(std::string_view text, const ByteRanges& ranges)
{
    std::vector<std::string> out;
    for (const ByteRange& r : ranges)
        out.emplace_back(text.substr(r.start, r.length));
    return out;
}

// The matches of the matcher every pane searches with.
std::vector<std::string> AllMatches(const char* pattern, std::string_view text)
{
    const PosixRegex* re = highlight::Matcher(pattern);
    EXPECT_TRUE(re && re->IsValid()) << pattern;
    return re ? Texts(text, re->FindAll(text)) : std::vector<std::string>();
}

using Strings = std::vector<std::string>;
} // namespace

TEST(HighlightPatterns, AllCompile)
{
    for (const char* pattern : {highlight::kEmail, highlight::kUrl, highlight::kIpv4})
    {
        PosixRegex re(pattern);
        EXPECT_TRUE(re.IsValid()) << pattern << ": " << re.Error();
    }
}

struct PatternCase
{
    const char* name;
    const char* pattern;
    const char* text;
    Strings expected;
};

class PatternMatches : public testing::TestWithParam<PatternCase>
{
};

TEST_P(PatternMatches, FindsExactlyTheseMatches)
{
    const PatternCase& c = GetParam();
    EXPECT_EQ(AllMatches(c.pattern, c.text), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PatternMatches,
    testing::Values(
        // Leftmost-longest: the last octet keeps all three digits.
        PatternCase{"ends in 255", highlight::kIpv4, "from 1.2.3.255 by", {"1.2.3.255"}},
        PatternCase{"ends in 249 before bracket", highlight::kIpv4, "[10.0.0.249]", {"10.0.0.249"}},
        PatternCase{"two addresses split by one comma", highlight::kIpv4, "1.2.3.4,5.6.7.8", {"1.2.3.4", "5.6.7.8"}},
        // The character after a match is skipped: "4.5.6.7" would start there.
        PatternCase{"skipped character after match", highlight::kIpv4, "1.2.3.45.6.7.8", {"1.2.3.45"}},
        PatternCase{"octet above 255 is split", highlight::kIpv4, "300.1.1.1", {"00.1.1.1"}},
        // "\d" in the URL pattern is the letter d, so a dotted-address host is no URL.
        PatternCase{"URL with address host", highlight::kUrl, "see http://192.168.1.2/x now", {}},
        PatternCase{"URL host with letter d", highlight::kUrl, "http://[ddd.d.d.d]/x", {"http://[ddd.d.d.d]/x"}},
        PatternCase{"URL ends before port", highlight::kUrl, "http://example.com:8080/path", {"http://example.com"}},
        PatternCase{"URL port of letters d", highlight::kUrl, "http://example.com:dd/a", {"http://example.com:dd/a"}},
        PatternCase{"URL with path and query", highlight::kUrl, "<https://www.spam.biz/a/b.php?id=7&x=%41>",
                    {"https://www.spam.biz/a/b.php?id=7&x=%41"}},
        PatternCase{"ftp URL", highlight::kUrl, "ftp://files.example.org/", {"ftp://files.example.org/"}},
        PatternCase{"e-mail in brackets", highlight::kEmail, "From: <john.doe@mail.example.com>",
                    {"john.doe@mail.example.com"}},
        // a-z means ASCII letters only: an accented letter ends the local part.
        PatternCase{"e-mail with non-ASCII before", highlight::kEmail, "caf\xc3\xa9@x.org bob@y.net", {"bob@y.net"}},
        // A top-level label runs to 63 letters, or is internationalised; a
        // match never ends inside a word.
        PatternCase{"e-mail with a long top level", highlight::kEmail, "Abuse: abuse@written.example.",
                    {"abuse@written.example"}},
        PatternCase{"e-mail with an xn-- top level", highlight::kEmail, "<abuse@host.xn--p1ai>",
                    {"abuse@host.xn--p1ai"}},
        PatternCase{"e-mail top level of 64 letters", highlight::kEmail,
                    "a@b.abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijkl c@d.org", {"c@d.org"}},
        PatternCase{"e-mail cut inside a word", highlight::kEmail, "a@b.example1 x@y.network-2 c@d.online",
                    {"c@d.online"}},
        PatternCase{"URL with a long top level", highlight::kUrl, "see http://spam.digital/offer?id=1 now",
                    {"http://spam.digital/offer?id=1"}},
        PatternCase{"URL cut inside a word", highlight::kUrl, "http://spam.online5/x http://xn--80ak6aa92e.xn--p1ai/",
                    {"http://xn--80ak6aa92e.xn--p1ai/"}},
        PatternCase{"invalid UTF-8 between addresses", highlight::kIpv4, "\xff\xfe" "1.2.3.4\xc3" "5.6.7.8\x80",
                    {"1.2.3.4", "5.6.7.8"}}));

TEST(PosixRegex, NulBytesAreOrdinaryText)
{
    const std::string text("a\0 1.2.3.4 \0b 9.9.9.9", 22);
    EXPECT_EQ(AllMatches(highlight::kIpv4, text), (Strings{"1.2.3.4", "9.9.9.9"}));
}

TEST(PosixRegex, SearchReportsGroups)
{
    PosixRegex re(highlight::kEmail);
    const std::string text = "To: Victim <victim.name@example.net>";
    ByteRanges groups;
    ASSERT_TRUE(re.Search(text, 0, &groups));
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(text.substr(groups[0].start, groups[0].length), "victim.name@example.net");
    EXPECT_EQ(text.substr(groups[1].start, groups[1].length), "victim.name");
    EXPECT_FALSE(re.Search(text, groups[0].End(), &groups));
}

TEST(PosixRegex, InvalidPatternIsReported)
{
    PosixRegex re("a(b");
    EXPECT_FALSE(re.IsValid());
    EXPECT_FALSE(re.Error().empty());
    EXPECT_TRUE(re.FindAll("ab").empty());
}

TEST(FindPlainText, CaseAndResumeRules)
{
    EXPECT_EQ(Texts("unknown Unknown unknown", FindPlainText("unknown Unknown unknown", "unknown")),
              (Strings{"unknown", "unknown"}));
    // Plain matches never overlap.
    EXPECT_EQ(FindPlainText("aaaa", "aa"), (ByteRanges{{0, 2}, {2, 2}}));
    EXPECT_EQ(FindPlainText("aaaa", "aa", false, ResumeAfterMatch::SkipOneChar), (ByteRanges{{0, 2}}));
    EXPECT_EQ(FindPlainText("Referral REFERRAL", "referral", true), (ByteRanges{{0, 8}, {9, 8}}));
    EXPECT_TRUE(FindPlainText("abc", "").empty());
    // After a match the whole next character is skipped, not half of it.
    EXPECT_EQ(FindPlainText("x\xc3\xa9x", "x", false, ResumeAfterMatch::SkipOneChar), (ByteRanges{{0, 1}, {3, 1}}));
}

// The e-mail hint must give exactly the matches and groups of the plain
// search, on awkward texts and on whole messages (ours, and the recorded ones
// when present).
class EmailHint : public testing::TestWithParam<norvex_test::Fixture>
{
protected:
    static void ExpectSameMatches(const std::vector<std::string>& texts)
    {
        const PosixRegex plain(highlight::kEmail, std::nullopt, highlight::EndsAtWordEdge);
        const PosixRegex& hinted = *highlight::Matcher(highlight::kEmail);
        for (const std::string& text : texts)
        {
            for (ResumeAfterMatch resume : {ResumeAfterMatch::AtEnd, ResumeAfterMatch::SkipOneChar})
                EXPECT_EQ(hinted.FindAll(text, resume), plain.FindAll(text, resume)) << text.substr(0, 60);
            for (size_t from : {size_t(0), text.size() / 2})
            {
                ByteRanges hintedGroups, plainGroups;
                EXPECT_EQ(hinted.Search(text, from, &hintedGroups), plain.Search(text, from, &plainGroups));
                EXPECT_EQ(hintedGroups, plainGroups) << text.substr(from, 60);
            }
        }
    }
};

TEST_P(EmailHint, GivesTheSameMatches)
{
    const norvex_test::Fixture& spam = GetParam();
    NORVEX_SKIP_UNLESS_PRESENT(spam);
    std::vector<std::string> texts = {
        "a@b.cc", "@@a@b.cc@", "x.y%z-w@host.example.org", "a@b", "ab@@cd.ef", "a@b.c@d.ef", "a.b@c.d.e.f.museum",
        "one@x.org,two@y.net three@z.info", "-@-.aa", "a@b.cc.d", "\xff@a.bc", "q@w.ee@r.tt@y.uu",
        "a@b.example1 c@d.xn--p1ai-"};
    wxArrayString files;
    wxDir::GetAllFiles(spam.Path(), &files, "*.eml", wxDIR_FILES);
    ASSERT_FALSE(files.empty()) << spam.Path();
    for (const wxString& file : files)
        texts.push_back(norvex_test::ReadFile(std::string(file.utf8_str())));
    ExpectSameMatches(texts);
}

INSTANTIATE_TEST_SUITE_P(Messages, EmailHint,
                         testing::Values(norvex_test::Own("spam"), norvex_test::Recorded("spam")),
                         norvex_test::CaseName<norvex_test::Fixture>);

// Lines of a megabyte built so that a search would start at every position
// of a long run: every pass of every pane and of munging gets through them
// (each in linear time; norvex-bench prints highlight_1m_line_ms).
TEST(HighlightPatterns, MegabyteLinesAreSearchedInLinearTime)
{
    constexpr size_t kSize = 1024 * 1024;
    const auto repeat = [](const std::string& unit) {
        std::string line;
        while (line.size() < kSize)
            line += unit;
        return line;
    };
    struct Case
    {
        std::string line;
        size_t emails, urls, addresses;
    };
    const Case cases[] = {
        {std::string(kSize, 'x'), 0, 0, 0},
        {std::string(kSize, 'x') + "@a.bc", 1, 0, 0},
        {"a@" + std::string(kSize, 'b'), 0, 0, 0},
        {repeat("a@"), 0, 0, 0},
        {repeat("a."), 0, 0, 0},
        {"http://" + std::string(kSize, 'a'), 0, 0, 0},
        {"http://" + repeat("a."), 0, 0, 0},
        {"http://a.bc/" + repeat("a/"), 0, 1, 0},
        {std::string(kSize, '1'), 0, 0, 0},
        {repeat("1."), 0, 0, kSize / 8},
        {repeat("unknow"), 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line.substr(0, 12));
        EXPECT_EQ(highlight::Matcher(highlight::kEmail)->FindAll(c.line, ResumeAfterMatch::SkipOneChar).size(),
                  c.emails);
        EXPECT_EQ(highlight::Matcher(highlight::kUrl)->FindAll(c.line, ResumeAfterMatch::SkipOneChar).size(), c.urls);
        EXPECT_EQ(highlight::Matcher(highlight::kIpv4)->FindAll(c.line, ResumeAfterMatch::SkipOneChar).size(),
                  c.addresses);
        for (const char* word : {highlight::kUnknown, highlight::kReceivedFrom, "abuse", "hostmaster"})
            EXPECT_TRUE(FindPlainText(c.line, word, true).empty());
    }
    // A needle as long as the run it is looked for in.
    const std::string run(kSize, 'a');
    EXPECT_TRUE(FindPlainText(run, run.substr(1) + "b").empty());
}
