// The IPv6 highlighting pattern finds text that looks like an address; this
// check keeps what really is one, standing on its own.
#pragma once

#include "core/text/TextMatcher.h"

#include <string_view>

// Narrows a candidate match to the address it holds: drops the "6:" of a
// Received line's "[IPv6:...]" literal and a full stop or a single colon
// after the address. Refuses (false) a candidate glued to a letter, digit or
// colon, one without a decimal digit (words such as "dead::beef", the bare
// "::") and anything inet_pton does not read as IPv6 (times, MAC addresses).
bool NarrowToIpv6Address(std::string_view text, ByteRange* match);
