// The contact sources asked for an IP address, in their order: the kept
// answers, RDAP (when the options ask for it first and the bootstrap file of
// the address's family is there), the abuse-contact zone (only when the user
// named one), WHOIS at the server IANA's registry names. The command line and
// the parties list ask them the same way.
#pragma once

#include "core/config/Preferences.h"
#include "core/net/DnsResolver.h"
#include "core/road/ContactSearch.h"

#include <wx/string.h>

#include <ctime>
#include <functional>
#include <string>

struct AddressSearchSettings
{
    wxString wsDataDir;          // registry files, bootstrap files, kept answers
    wxString wsIanaFile;         // the IPv4 registry's file name (Pref::IanaDataFile)
    LookupProtocol protocol = LookupProtocol::RdapFirst;
    int iConnectTimeoutS = 10;
    int iReplyTimeoutS = 20;
    std::string abuseZone;       // empty: the zone is not asked
    DnsOptions dns;
    time_t now = 0;              // for the kept answers' age
};

// The settings as the options hold them now.
AddressSearchSettings AddressSearchFromPreferences(const Preferences& prefs, const wxString& wsDataDir);
// DNS bounded by the options' time-outs: a try by the connect time-out, the
// whole lookup by the reply time-out.
DnsOptions DnsOptionsFromPreferences(const Preferences& prefs);

// Takes a registry's source (RDAP, WHOIS) and the registry it asks on
// behalf of (IANA's WHOIS server for the address), and gives what to ask in
// its place: the queue paces the registries this way.
using NetworkSourceWrap =
    std::function<std::unique_ptr<ContactSource>(std::unique_ptr<ContactSource>, const std::string& registry)>;

// The range an address's answers are kept under (see CacheRangeFor): not
// valid when no answer names a network within its registry's block.
NetworkRange KeptRangeFor(const wxString& wsAddress, const std::vector<LookupAnswer>& answers,
                          const AddressSearchSettings& settings);

ContactSources AddressContactSources(const wxString& wsAddress, const AddressSearchSettings& settings,
                                     const NetworkSourceWrap& wrap = {});
