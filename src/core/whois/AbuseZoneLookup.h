// The optional contact source for networks whose registry names no abuse
// mailbox: a DNS zone that publishes an abuse address per network as TXT
// records, asked for the address reversed below the zone's name (as for
// reverse DNS: "1.2.0.192.<zone>", IPv6 by nibbles). It asks a third party,
// so it is used only when the user names a zone.
#pragma once

#include "core/net/DnsResolver.h"
#include "core/text/IpNetworks.h"

#include <string>
#include <vector>

// The name asked for an address: its reversed octets or nibbles, then the zone.
std::string AbuseZoneQueryName(const IpAddress& address, const std::string& zone);

struct AbuseZoneResult
{
    DnsAnswer::Outcome outcome = DnsAnswer::Outcome::Failed;
    std::vector<std::string> emails;  // usable abuse addresses in the TXT strings, each once
    std::string line;                 // what the zone said, for the parties list
};

AbuseZoneResult LookUpAbuseZone(const IpAddress& address, const std::string& zone, const DnsOptions& options,
                                const StopSignal& stop);
