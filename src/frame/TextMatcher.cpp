#include "frame/TextMatcher.h"

#include <algorithm>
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

PosixRegex::PosixRegex(const std::string& pattern)
{
    CLocaleScope cLocale;
    const int rc = regcomp(&m_regex, pattern.c_str(), REG_EXTENDED);
    m_bValid = rc == 0;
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
}

bool PosixRegex::Exec(std::string_view text, size_t from, regmatch_t* match, size_t nMatch) const
{
    if (!m_bValid || from > text.size())
        return false;
    // REG_STARTEND bounds the search by offsets, so NUL bytes are ordinary text.
    match[0].rm_so = static_cast<regoff_t>(from);
    match[0].rm_eo = static_cast<regoff_t>(text.size());
    CLocaleScope cLocale;
    return regexec(&m_regex, text.data(), nMatch, match, REG_STARTEND) == 0;
}

bool PosixRegex::Search(std::string_view text, size_t from, ByteRanges* groups) const
{
    std::vector<regmatch_t> match(groups ? m_regex.re_nsub + 1 : 1);
    if (!Exec(text, from, match.data(), match.size()))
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
    regmatch_t match[1];
    size_t from = 0;
    while (from <= text.size() && Exec(text, from, match, 1))
    {
        found.push_back({static_cast<size_t>(match[0].rm_so), static_cast<size_t>(match[0].rm_eo - match[0].rm_so)});
        from = NextStart(text, found.back(), resume);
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
    size_t from = 0;
    while (from < text.size())
    {
        const size_t at = text.find(needle, from);
        if (at == std::string_view::npos)
            break;
        found.push_back({at, needle.size()});
        from = NextStart(text, found.back(), resume);
    }
    return found;
}
