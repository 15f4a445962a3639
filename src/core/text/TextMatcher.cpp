#include "core/text/TextMatcher.h"

#include <algorithm>
#include <cstring>
#include <wx/debug.h>
#include <locale.h>

namespace
{
// Runs the C library's regex functions under the C locale of this thread only.
class CLocaleScope
{
public:
    CLocaleScope() : m_previous(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(m_previous); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    static locale_t CLocale()
    {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        return c;
    }
    locale_t m_previous;
};

// Length in bytes of the UTF-8 character starting at `pos` (1 for a stray byte).
size_t CharLengthAt(std::string_view text, size_t pos)
{
    size_t n = 1;
    while (pos + n < text.size() && (static_cast<unsigned char>(text[pos + n]) & 0xC0) == 0x80 &&
           (static_cast<unsigned char>(text[pos]) & 0xC0) == 0xC0 && n < 4)
        ++n;
    return n;
}

size_t NextStart(std::string_view text, const ByteRange& match, ResumeAfterMatch resume)
{
    size_t next = match.End();
    if (resume == ResumeAfterMatch::SkipOneChar && next < text.size())
        next += CharLengthAt(text, next);
    else if (resume == ResumeAfterMatch::SkipOneChar || match.length == 0)
        ++next;
    return next;
}

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string AsciiLowerCopy(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), AsciiLower);
    return lower;
}
} // namespace

PosixRegex::PosixRegex(const std::string& pattern, std::optional<LeadingRunHint> hint, MatchCheck check)
    : m_check(check)
{
    CLocaleScope cLocale;
    int rc = regcomp(&m_regex, pattern.c_str(), REG_EXTENDED);
    m_bValid = rc == 0;
    if (m_bValid && hint)
    {
        wxASSERT(!hint->inRun(static_cast<unsigned char>(hint->separator)));
        rc = regcomp(&m_anchored, ("^(" + pattern + ")").c_str(), REG_EXTENDED);
        if (rc == 0)
            m_hint = hint;
        else
            regfree(&m_regex);
        m_bValid = rc == 0;
    }
    if (!m_bValid)
    {
        char buf[256];
        regerror(rc, &m_regex, buf, sizeof buf);
        m_error = buf;
    }
}

PosixRegex::~PosixRegex()
{
    if (m_bValid)
        regfree(&m_regex);
    if (m_hint)
        regfree(&m_anchored);
}

bool PosixRegex::Exec(const regex_t& regex, std::string_view text, size_t from, regmatch_t* match, size_t nMatch)
{
    if (from > text.size())
        return false;
    // REG_STARTEND bounds the search by offsets, so NUL bytes are ordinary text.
    match[0].rm_so = static_cast<regoff_t>(from);
    match[0].rm_eo = static_cast<regoff_t>(text.size());
    CLocaleScope cLocale;
    return regexec(&regex, text.data(), nMatch, match, REG_STARTEND) == 0;
}

bool PosixRegex::NextMatch(std::string_view text, size_t from, ByteRange* found) const
{
    regmatch_t match[1];
    if (!m_hint)
    {
        if (!Exec(m_regex, text, from, match, 1))
            return false;
        *found = {static_cast<size_t>(match[0].rm_so), static_cast<size_t>(match[0].rm_eo - match[0].rm_so)};
        return true;
    }

    // The leftmost match starts at the beginning of the run before the first
    // separator from which the anchored pattern matches; the run cannot reach
    // back past `from` or past an earlier separator.
    for (size_t sep = text.find(m_hint->separator, from); sep != std::string_view::npos;
         sep = text.find(m_hint->separator, sep + 1))
    {
        size_t start = sep;
        while (start > from && m_hint->inRun(static_cast<unsigned char>(text[start - 1])))
            --start;
        if (start == sep)
            continue;
        if (Exec(m_anchored, text.substr(start), 0, match, 1))
        {
            *found = {start, static_cast<size_t>(match[0].rm_eo)};
            return true;
        }
    }
    return false;
}

bool PosixRegex::Search(std::string_view text, size_t from, ByteRanges* groups) const
{
    if (!m_bValid)
        return false;
    // With a hint the match is found first; the groups then come from a run
    // over the match alone, which starts where the match starts.
    ByteRange found;
    if (m_hint)
    {
        if (!NextMatch(text, from, &found))
            return false;
        text = text.substr(0, found.End());
        from = found.start;
    }
    std::vector<regmatch_t> match(groups ? m_regex.re_nsub + 1 : 1);
    if (!Exec(m_regex, text, from, match.data(), match.size()))
        return false;
    if (groups)
    {
        groups->clear();
        for (const regmatch_t& m : match)
            groups->push_back(m.rm_so < 0 ? ByteRange{std::string_view::npos, 0}
                                          : ByteRange{static_cast<size_t>(m.rm_so), static_cast<size_t>(m.rm_eo - m.rm_so)});
    }
    return true;
}

ByteRanges PosixRegex::FindAll(std::string_view text, ResumeAfterMatch resume) const
{
    ByteRanges found;
    ByteRange match;
    for (size_t from = 0; m_bValid && from <= text.size() && NextMatch(text, from, &match);
         from = NextStart(text, match, resume))
    {
        ByteRange kept = match;
        if (!m_check || m_check(text, &kept))
            found.push_back(kept);
    }
    return found;
}

ByteRanges FindPlainText(std::string_view text, std::string_view needle, bool bIgnoreCase, ResumeAfterMatch resume)
{
    ByteRanges found;
    if (needle.empty())
        return found;

    std::string lowerText, lowerNeedle;
    if (bIgnoreCase)
    {
        lowerText = AsciiLowerCopy(text);
        lowerNeedle = AsciiLowerCopy(needle);
        text = lowerText;
        needle = lowerNeedle;
    }
    // The C library's memmem takes linear time whatever the needle; the
    // standard library's find compares at every place the first byte matches.
    size_t from = 0;
    while (from < text.size())
    {
        const void* at = memmem(text.data() + from, text.size() - from, needle.data(), needle.size());
        if (!at)
            break;
        found.push_back({static_cast<size_t>(static_cast<const char*>(at) - text.data()), needle.size()});
        from = NextStart(text, found.back(), resume);
    }
    return found;
}
