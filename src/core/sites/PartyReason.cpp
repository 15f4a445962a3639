#include "core/sites/PartyReason.h"

#include "core/sites/Defang.h"

std::string PartyReason(const ReportParty& party, bool bDefangUrls)
{
    switch (party.kind)
    {
    case ReportParty::Kind::RelayNetwork:
        return "This spam was handed on by your network's address " + party.address + ".";
    case ReportParty::Kind::SiteHost:
        return "The site advertised in this spam, " + (bDefangUrls ? DefangUrl(party.url) : party.url) +
               ", resolves to " + party.address + " on your network.";
    case ReportParty::Kind::Registrar:
        return "The domain " + party.domain + ", registered through you, is advertised in this spam.";
    }
    return {};
}
