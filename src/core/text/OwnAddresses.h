// The user's own mailboxes, and where a text gives one of them away: munging
// replaces each place found, so that a report never tells who complained.
#pragma once

#include "core/text/TextMatcher.h"

#include <string>
#include <string_view>
#include <vector>

struct OwnAddress
{
    std::string local;  // before "@"
    std::string domain; // after "@"
};

// One address a line (blank lines passed over); `refused` keeps each line
// that is not an address, trimmed, as written.
struct OwnAddressList
{
    std::vector<OwnAddress> addresses;
    std::vector<std::string> refused;
};
OwnAddressList ParseOwnAddresses(std::string_view text);

// Every place where one of the addresses is written, in order, not
// overlapping: the whole address ("@" also written "%40" as links carry it,
// or "=40" as quoted-printable does), or its local part standing on its own (not inside a longer name, so
// that "jm" is found in "Dear jm," and "jm@localhost" but not in "jmason").
// Letters compare without regard to case, in the domain and, since most mail
// systems treat it so, in the local part.
ByteRanges FindOwnAddresses(std::string_view text, const std::vector<OwnAddress>& addresses);
