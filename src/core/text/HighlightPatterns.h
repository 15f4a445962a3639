// The patterns the Message field and the WhoIs results are highlighted with.
// The regular expressions are POSIX extended expressions: outside a bracket
// expression a backslash makes the next character literal (so "\d" in the URL
// pattern is the letter d), inside one it is an ordinary member.
#pragma once

#include "core/text/TextMatcher.h"

#include <string_view>

namespace highlight
{
constexpr const char* kUnknown = "unknown";
constexpr const char* kReceivedFrom = "Received: from";

// In both, a domain ends in a top-level label of 2 to 63 letters or an
// internationalised one ("xn--..."), and a match that would end inside a word
// ("a@b.example1") is no match.
constexpr const char* kEmail = "([a-zA-Z0-9._%-]+)@[a-zA-Z0-9.-]+\\.([a-zA-Z]{2,63}|xn--[a-zA-Z0-9-]+)";

constexpr const char* kUrl =
    "((https?|ftp)\\://((\\[?(\\d{1,3}\\.){3}\\d{1,3}\\]?)|(([-a-zA-Z0-9]+\\.)+([a-zA-Z]{2,63}|xn--[-a-zA-Z0-9]+)))(\\:\\d+)?"
    "(/[-a-zA-Z0-9._?,'+&%%$#=~\\]+)*/?)";

// Each octet is 0-255; [0-9] is the decimal digit.
constexpr const char* kIpv4 = "([01]?[0-9][0-9]?|2[0-4][0-9]|25[0-5])\\.([01]?[0-9][0-9]?|2[0-4][0-9]|25[0-5])\\."
                              "([01]?[0-9][0-9]?|2[0-4][0-9]|25[0-5])\\.([01]?[0-9][0-9]?|2[0-4][0-9]|25[0-5])";
// Text that may be an IPv6 address, at most as long as the longest one
// ("ffff:...:ffff:255.255.255.255") and a full stop; its matcher keeps the
// real ones (NarrowToIpv6Address). Its bounded length keeps the search linear.
constexpr const char* kIpv6 = "[0-9A-Fa-f]{0,4}:[0-9A-Fa-f:.]{1,41}";

// The check of the e-mail and URL matchers: keeps a match only when the text
// does not go on with the same word after it (a domain cut there names another host).
bool EndsAtWordEdge(std::string_view text, ByteRange* match);

// The one compiled matcher of each expression above, built on first use with
// its matching hint, or nullptr for any other pattern. Every pass of every
// pane (the Message field, the WhoIs results, munging) searches with these,
// so each takes time linear in the length of the text.
const PosixRegex* Matcher(std::string_view pattern);
} // namespace highlight
