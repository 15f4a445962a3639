// The Received chain of a message: each hop's connecting address, and the relay
// to report, the first hop (reading from the top) received from a network the
// user does not trust. Works on UTF-8 bytes; lines count from 0.
#pragma once

#include "core/text/IpNetworks.h"
#include "core/text/TextMatcher.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ReceivedHop
{
    size_t iLine = 0;    // the line of "Received:"
    ByteRange header;    // "Received:" to the end of its last folded line
    bool bFromPart = false; // names the host it came from; hops without are handoffs inside one host
    // Its "from" part holds a bracket or a comment, where a connecting address
    // is written. A from part with neither is a hand-off on a local socket of
    // the receiving host (delivery to the mailbox over LMTP), which has none.
    bool bAddressNoted = false;
    std::optional<IpAddress> address; // the connecting address, when one could be read
    ByteRange addressText;            // where that address is written
};

// Every Received header of the header block, top first. The connecting
// address is the bracketed one in a comment of the "from" part ("(host
// [192.0.2.1])", "[IPv6:2001:db8::1]"), else a bare one in such a comment
// ("(192.0.2.1)", "(2001:db8::1)", "(user@192.0.2.1)"), else a bracketed
// one standing alone ("from [192.0.2.1]"). The name the sender gave for
// itself (HELO) is never taken for its address.
std::vector<ReceivedHop> ReadReceivedHops(std::string_view message);

// The date a Received header ends with (after its last ";"), on one line.
std::string ReceivedDate(std::string_view header);

// The address of its "for" part ("for <user@example.org>"), or empty text.
std::string ReceivedFor(std::string_view header);

enum class RelayVerdict
{
    Found,      // hop names the relay
    AllTrusted, // every hop came from a trusted network
    Unreadable, // hop notes a connecting address in its "from" part that could not be read
    NoChain     // no Received header names where it came from
};

struct RelayFinding
{
    RelayVerdict verdict = RelayVerdict::NoChain;
    ReceivedHop hop;
};

RelayFinding FindRelay(const std::vector<ReceivedHop>& hops, const TrustedNetworks& trusted);
