// Every party that can stop a spam: the network that handed it on, and for
// each web site it advertises the network hosting the site and the registrar
// of its domain, each with its abuse contacts (best first) and where each
// came from. The search runs on the calling thread, bounded per message and
// per server, and ends soon after a Stop.
#pragma once

#include "core/road/AddressSources.h"
#include "core/whois/LookupCache.h"
#include "core/sites/PartyReason.h"
#include "core/whois/RdapLookup.h"

#include <string>
#include <string_view>
#include <vector>

class StopSignal;

struct PartyContact
{
    std::string address;    // an e-mail address, or a web form's URL
    bool bWebForm = false;  // to be opened by the user, never sent to
    std::string source;     // where it was found
};

struct FoundParty
{
    ReportParty party;                  // who it is, for the report's sentence
    std::string name;                   // the party as the list shows it
    std::vector<PartyContact> contacts; // best first
    std::vector<std::string> lines;     // what was asked and what came of it
    std::string cdn;                    // the CDN the site's address belongs to, if any
    // A network's answer for the lookups' kept answers, as a WhoIs lookup
    // keeps its own (range not valid: nothing to keep).
    CachedLookup kept;
};

struct PartySearchSettings
{
    AddressSearchSettings address;  // for the relay's and the sites' networks
    RdapLimits domainLimits;        // for the registrars' RDAP answers
    int iMaxSites = 20;             // distinct hosts looked up per message
    int iMaxPerServer = 10;         // lookups asked of one registry's server per message
};

// The settings as the options hold them now.
PartySearchSettings PartySearchFromPreferences(const Preferences& prefs, const wxString& wsDataDir);

class PartySearchHooks
{
public:
    virtual ~PartySearchHooks() = default;
    // A party, with what was found for it (it may have no contact).
    virtual void Found(const FoundParty& party) = 0;
    // A line about the message's sites that belongs to no party: a cap
    // reached, a link that cannot be looked up, a redirector named.
    virtual void Note(const std::string& line) = 0;
    // Progress for the status bar.
    virtual void Status(const std::string& text) = 0;
};

// `message` is the full source; `relay` the relay's address (empty: none).
void FindParties(std::string_view message, const std::string& relay, const PartySearchSettings& settings,
                 PartySearchHooks& hooks, const StopSignal& stop);

// The first contact that takes mail, or null when the party has none.
const PartyContact* MailContactOf(const FoundParty& party);
