// Known redirectors and link wrappers: services whose links lead on to another
// site. Only a target written in the link itself is followed; a shortener's
// target is known to its service alone and is not asked for.
#pragma once

#include <string>
#include <string_view>

struct RedirectorMatch
{
    std::string name;    // e.g. "Google redirect", "link shortener"; empty when not a known one
    std::string target;  // the URL the link names, when it names one
};

// hostAscii is the link's host in lower case; rest its path and query.
RedirectorMatch MatchRedirector(std::string_view hostAscii, std::string_view rest);
