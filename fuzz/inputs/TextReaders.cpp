// The passes over a pasted message or a WhoIs answer: highlighting and munging.
#include "FuzzInputs.h"

#include "core/text/HighlightPatterns.h"
#include "core/road/MungeMessage.h"
#include "core/text/Munging.h"
#include "core/text/TextEdit.h"
#include "core/text/TextMatcher.h"
#include "core/whois/WhoIsResultScan.h"

#include <arpa/inet.h>
#include <cctype>

namespace
{
using norvex_fuzz::Fail;

std::string Describe(const char* what, const ByteRange& r)
{
    return std::string(what) + " at " + std::to_string(r.start) + "+" + std::to_string(r.length);
}

// Matches lie inside the text, are not empty, and come in order without overlapping.
void CheckRanges(std::string_view text, const ByteRanges& ranges, const char* what)
{
    size_t end = 0;
    for (const ByteRange& r : ranges)
    {
        if (r.length == 0 || r.start < end || r.start > text.size() || r.length > text.size() - r.start)
            Fail(Describe(what, r) + " is empty, out of order or outside the text of " + std::to_string(text.size()));
        end = r.End();
    }
}

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

void CheckPlainMatches(std::string_view text, std::string_view needle, bool bIgnoreCase)
{
    const ByteRanges found = FindPlainText(text, needle, bIgnoreCase);
    CheckRanges(text, found, "plain match");
    for (const ByteRange& r : found)
    {
        const std::string_view match = text.substr(r.start, r.length);
        if (bIgnoreCase ? !SameIgnoringCase(match, needle) : match != needle)
            Fail(Describe("plain match", r) + " is not \"" + std::string(needle) + "\"");
    }
}

void CheckCompiled(const PosixRegex& regex, const char* pattern)
{
    if (!regex.IsValid())
        Fail(std::string("pattern does not compile: ") + pattern + ": " + regex.Error());
}

// Match records with lines numbered as the panes number them (LF, CR LF or a lone CR ends a line).
MatchList Records(std::string_view text, const ByteRanges& ranges)
{
    MatchList records;
    int iLine = 0;
    size_t counted = 0;
    for (const ByteRange& r : ranges)
    {
        for (; counted < r.start; ++counted)
        {
            const bool bLoneCr = text[counted] == '\r' && (counted + 1 >= text.size() || text[counted + 1] != '\n');
            if (text[counted] == '\n' || bLoneCr)
                ++iLine;
        }
        records.push_back({iLine, static_cast<int>(r.start), static_cast<int>(r.length)});
    }
    return records;
}

int FirstStart(const ByteRanges& ranges)
{
    return ranges.empty() ? -1 : static_cast<int>(ranges.front().start);
}

// Edits of a plan lie inside the text, in order, without overlapping, one line number each.
void CheckPlan(std::string_view text, const MungePlan& plan, const char* what)
{
    ByteRanges ranges;
    for (const TextEdit& edit : plan.edits)
        ranges.push_back(edit.range);
    size_t end = 0;
    for (const ByteRange& r : ranges)
    {
        if (r.start < end || r.start > text.size() || r.length > text.size() - r.start)
            Fail(Describe(what, r) + " is out of order or outside the text of " + std::to_string(text.size()));
        end = r.End();
    }
    if (plan.lines.size() != plan.edits.size())
        Fail(std::string(what) + ": not one line number per edit");
    for (size_t i = 0; i < plan.lines.size(); ++i)
        if (plan.lines[i] < 0 || (i > 0 && plan.lines[i] < plan.lines[i - 1]))
            Fail(std::string(what) + ": line numbers out of order");
}
} // namespace

namespace norvex_fuzz
{
void ReadIpv6Text(std::string_view bytes)
{
    const std::string buffer(bytes);
    const std::string_view text(buffer);
    const PosixRegex& ipv6 = *highlight::Matcher(highlight::kIpv6);
    CheckCompiled(ipv6, highlight::kIpv6);
    const ByteRanges found = ipv6.FindAll(text, ResumeAfterMatch::SkipOneChar);
    CheckRanges(text, found, "IPv6 address");
    for (const ByteRange& r : found)
    {
        in6_addr parsed{};
        if (inet_pton(AF_INET6, std::string(text.substr(r.start, r.length)).c_str(), &parsed) != 1)
            Fail(Describe("IPv6 match", r) + " is not an address");
    }
}

void ReadHighlightText(std::string_view bytes)
{
    // The passes search NUL-terminated buffers (the pane's own, or a std::string), and the
    // sanitizer's check of regexec reads up to the terminator whatever bounds it was given.
    const std::string buffer(bytes);
    const std::string_view text(buffer);
    const PosixRegex* email = highlight::Matcher(highlight::kEmail);
    const PosixRegex* url = highlight::Matcher(highlight::kUrl);
    const PosixRegex* ipv4 = highlight::Matcher(highlight::kIpv4);
    CheckCompiled(*email, highlight::kEmail);
    CheckCompiled(*url, highlight::kUrl);
    CheckCompiled(*ipv4, highlight::kIpv4);

    const ByteRanges emails = email->FindAll(text, ResumeAfterMatch::SkipOneChar);
    CheckRanges(text, emails, "e-mail address");
    // The hint must not change what is found. Without it the search takes time
    // quadratic in a run's length, so only short inputs are compared.
    static const PosixRegex emailUnhinted(highlight::kEmail, std::nullopt, highlight::EndsAtWordEdge);
    if (text.size() <= 4096 && emailUnhinted.FindAll(text, ResumeAfterMatch::SkipOneChar) != emails)
        Fail("the e-mail pattern finds other matches with its hint than without");
    CheckRanges(text, url->FindAll(text, ResumeAfterMatch::SkipOneChar), "URL");
    CheckRanges(text, ipv4->FindAll(text, ResumeAfterMatch::SkipOneChar), "IPv4 address");

    CheckPlainMatches(text, highlight::kUnknown, false);
    CheckPlainMatches(text, highlight::kReceivedFrom, false);
    for (const char* word : {"abuse", "Referral", "Whois", "postmaster", "hostmaster"})
        CheckPlainMatches(text, word, true);

    // The WhoIs dialog's choice of the abuse address and of the place to show.
    const MatchList emailRecords = Records(text, emails);
    const int iAbuse = PickAbuseAddress(emailRecords, Records(text, FindPlainText(text, "abuse", true)));
    if (iAbuse < -1 || iAbuse >= static_cast<int>(emailRecords.size()))
        Fail("abuse address " + std::to_string(iAbuse) + " of " + std::to_string(emailRecords.size()));
    const int iTarget = PickScrollTarget(emailRecords, iAbuse, FirstStart(FindPlainText(text, "postmaster", true)),
                                         FirstStart(FindPlainText(text, "hostmaster", true)));
    if (iTarget < 0 || static_cast<size_t>(iTarget) > text.size())
        Fail("scroll target " + std::to_string(iTarget) + " outside the text of " + std::to_string(text.size()));
}

void ReadMungeText(std::string_view text)
{
    // The whole munge as the program runs it; each pass's edits are checked
    // against the text that pass saw.
    class CheckedTarget : public StringMungeTarget
    {
    public:
        using StringMungeTarget::StringMungeTarget;
        void Replace(const TextEdits& edits) override
        {
            CheckPlan(Bytes(), MungePlan{edits, std::vector<int>(edits.size(), 0)}, "munge edit");
            StringMungeTarget::Replace(edits);
        }
    };
    static const std::vector<OwnAddress> own = ParseOwnAddresses("jm@jmason.org\nJane.Doe@home.example").addresses;
    const MungeWords words = DefaultMungeWords();
    std::string mailbox;
    PlanHeaderMunge(text, words, &mailbox);

    CheckedTarget target{std::string(text)};
    const MungeNotes notes = MungeMessage(target, words, own);
    for (int iLine : notes.lines)
        if (iLine < 0)
            Fail("a munged line number below zero");
    const std::string& munged = target.Text();
    // The mailbox name cannot hold "*", so it can only be left inside a marker.
    if (!mailbox.empty() && words.marker.find(mailbox) == std::string::npos &&
        munged.find(mailbox) != std::string::npos)
        Fail("the mailbox name \"" + mailbox + "\" is still in the munged text");
    if (!FindOwnAddresses(munged, own).empty())
        Fail("an own address is still in the munged text");
}
} // namespace norvex_fuzz
