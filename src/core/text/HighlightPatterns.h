// The patterns the Message field and the WhoIs results are highlighted with.
// The regular expressions are POSIX extended expressions: outside a bracket
// expression a backslash makes the next character literal (so "\d" in the URL
// pattern is the letter d), inside one it is an ordinary member.
#pragma once

#include "core/text/TextMatcher.h"

#include <cstring>
#include <optional>
#include <string>

namespace highlight
{
constexpr const char* kUnknown = "unknown";
constexpr const char* kReceivedFrom = "Received: from";

constexpr const char* kEmail = "([a-zA-Z0-9._%-]+)@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,4}";

constexpr const char* kUrl =
    "((https?|ftp)\\://((\\[?(\\d{1,3}\\.){3}\\d{1,3}\\]?)|(([-a-zA-Z0-9]+\\.)+[a-zA-Z]{2,4}))(\\:\\d+)?"
    "(/[-a-zA-Z0-9._?,'+&%%$#=~\\]+)*/?)";

// Each octet is 0-255; [0-9] is the decimal digit.
constexpr const char* kIpv4 = "([01]?[0-9][0-9]?|2[0-4][0-9]|25[0-5])\\.([01]?[0-9][0-9]?|2[0-4][0-9]|25[0-5])\\."
                              "([01]?[0-9][0-9]?|2[0-4][0-9]|25[0-5])\\.([01]?[0-9][0-9]?|2[0-4][0-9]|25[0-5])";
// The bytes of the e-mail pattern's part before "@".
inline bool IsEmailLocalByte(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (c != 0 && std::strchr("._%-", c) != nullptr);
}

// The matching hint for a pattern, when it has one (see LeadingRunHint).
inline std::optional<LeadingRunHint> HintFor(const std::string& pattern)
{
    if (pattern == kEmail)
        return LeadingRunHint{'@', IsEmailLocalByte};
    return std::nullopt;
}
} // namespace highlight
