// Finding text in UTF-8 bytes: POSIX extended regular expressions with
// leftmost-longest matches, and plain substrings. Offsets are byte offsets,
// which are also the positions of a MessageCtrl holding the same text.
#pragma once

#include <cstddef>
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

// A POSIX extended regular expression (regcomp with REG_EXTENDED), compiled and
// run under the C locale, so that ranges such as a-z mean ASCII letters only and
// bytes of other characters, valid UTF-8 or not, are plain bytes that never match them.
class PosixRegex
{
public:
    explicit PosixRegex(const std::string& pattern);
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

    // Every match, scanning from the start of the text.
    ByteRanges FindAll(std::string_view text, ResumeAfterMatch resume = ResumeAfterMatch::SkipOneChar) const;

private:
    bool Exec(std::string_view text, size_t from, regmatch_t* match, size_t nMatch) const;

    regex_t m_regex;
    bool m_bValid = false;
    std::string m_error;
};

// Every occurrence of `needle` in `text`; with bIgnoreCase, ASCII letters
// compare without regard to case. An empty needle finds nothing.
ByteRanges FindPlainText(std::string_view text, std::string_view needle, bool bIgnoreCase = false,
                         ResumeAfterMatch resume = ResumeAfterMatch::AtEnd);
