// The sentence that tells each party why the report goes to it: the network
// that handed the spam on, the network hosting a site it advertises, or the
// registrar of that site's domain.
#pragma once

#include <string>

struct ReportParty
{
    enum class Kind
    {
        RelayNetwork,  // the relay's address is on the party's network
        SiteHost,      // an advertised site resolves to an address on the party's network
        Registrar      // the party registered an advertised site's domain
    };
    Kind kind = Kind::RelayNetwork;
    std::string address;  // the relay's or the site's IP address
    std::string url;      // the advertised URL (SiteHost)
    std::string domain;   // the registrable domain (Registrar)
};

// With bDefangUrls the URL is written so it cannot be followed by accident.
std::string PartyReason(const ReportParty& party, bool bDefangUrls);
