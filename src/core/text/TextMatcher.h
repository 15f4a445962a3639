// Finding text in UTF-8 bytes: POSIX extended regular expressions with
// leftmost-longest matches, and plain substrings. Offsets are byte offsets,
// which are also the positions of a MessageCtrl holding the same text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <regex.h>

struct ByteRange
{
    size_t start = 0;
    size_t length = 0;
    size_t End() const { return start + length; }
    bool operator==(const ByteRange& other) const { return start == other.start && length == other.length; }
};
using ByteRanges = std::vector<ByteRange>;

// Where the next search starts after a match.
enum class ResumeAfterMatch
{
    AtEnd,      // right at the end of the match: matches never overlap
    SkipOneChar // one character further: the character after a match never starts the next one
};

// Describes a pattern whose every match is a run of bytes of one class, then a
// separator byte that is not in the class, then a rest that does not depend on
// where the run began (the e-mail pattern: local part, "@", domain). The C
// library tries every start position inside such a run and scans the whole run
// from each, which takes quadratic time on a long run; with the hint each
// separator is tried once, from the start of the run before it, with the same
// leftmost-longest result.
struct LeadingRunHint
{
    char separator;
    bool (*inRun)(unsigned char byte);
};

// Narrows a match to the part worth keeping, or refuses it (false), for a
// pattern that can only find candidates: the IPv6 pattern finds text that
// looks like an address, the check keeps what is one.
using MatchCheck = bool (*)(std::string_view text, ByteRange* match);

// A POSIX extended regular expression (regcomp with REG_EXTENDED), compiled and
// run under the C locale, so that ranges such as a-z mean ASCII letters only and
// bytes of other characters, valid UTF-8 or not, are plain bytes that never match them.
class PosixRegex
{
public:
    explicit PosixRegex(const std::string& pattern, std::optional<LeadingRunHint> hint = std::nullopt,
                        MatchCheck check = nullptr);
    ~PosixRegex();
    PosixRegex(const PosixRegex&) = delete;
    PosixRegex& operator=(const PosixRegex&) = delete;

    bool IsValid() const { return m_bValid; }
    // The compiler's explanation when the pattern is invalid.
    const std::string& Error() const { return m_error; }

    // The leftmost-longest match that starts at or after `from`. When `groups`
    // is given it receives the whole match followed by each parenthesised group;
    // a group that took no part in the match has start npos.
    bool Search(std::string_view text, size_t from, ByteRanges* groups = nullptr) const;

    // Every match, scanning from the start of the text; with a check, what it
    // keeps of each match (the next search starts after the whole match).
    ByteRanges FindAll(std::string_view text, ResumeAfterMatch resume = ResumeAfterMatch::SkipOneChar) const;

private:
    static bool Exec(const regex_t& regex, std::string_view text, size_t from, regmatch_t* match, size_t nMatch);
    bool NextMatch(std::string_view text, size_t from, ByteRange* found) const;

    regex_t m_regex;
    bool m_bValid = false;
    // With a hint: the same pattern anchored at the start of the text it is given.
    std::optional<LeadingRunHint> m_hint;
    regex_t m_anchored;
    MatchCheck m_check = nullptr;
    std::string m_error;
};

// Every occurrence of `needle` in `text`; with bIgnoreCase, ASCII letters
// compare without regard to case. An empty needle finds nothing.
ByteRanges FindPlainText(std::string_view text, std::string_view needle, bool bIgnoreCase = false,
                         ResumeAfterMatch resume = ResumeAfterMatch::AtEnd);
