/*
 * Turns the preferences into plain settings, and those settings into the list of sources for one
 * address. AddressSearchFromPreferences takes a snapshot, clock included, so the later steps need
 * no preferences. AddressContactSources and KeptRangeFor both load the registry of the address's
 * family through RegistryFor, one to find the WHOIS server, the other to bound a range. The order
 * of the pushes is the order of asking, so moving a block changes which source can end the search.
 */
#include "core/road/AddressSources.h"

#include "core/config/DataDir.h"
#include "core/whois/IanaRegistry.h"
#include "core/whois/LookupCache.h"
#include "core/whois/NetworkRange.h"
#include "core/whois/RdapClient.h"
#include "core/whois/RegistryUpdate.h"
#include "core/whois/WhoIsClient.h"
#include "core/whois/WhoIsWire.h"

#include <wx/filename.h>

#include <algorithm>

DnsOptions DnsOptionsFromPreferences(const Preferences& prefs)
{
    DnsOptions dns;
    dns.servers = DnsServersForTests();
    // Seconds become milliseconds, with a floor of one second: a preference of 0 gives 1000, one
    // of 15 gives 15000.
    dns.iTimeoutMs = std::max(1, prefs.Get(Pref::ConnectTimeout)) * 1000;
    dns.iTotalMs = std::max(1, prefs.Get(Pref::ReplyTimeout)) * 1000;
    return dns;
}

AddressSearchSettings AddressSearchFromPreferences(const Preferences& prefs, const wxString& wsDataDir)
{
    AddressSearchSettings settings;
    settings.wsDataDir = wsDataDir;
    settings.wsIanaFile = prefs.Get(Pref::IanaDataFile);
    settings.protocol = prefs.Get(Pref::Lookup);
    // Passed on in seconds as stored; the one-second floor is applied only to the DNS copy below.
    settings.iConnectTimeoutS = prefs.Get(Pref::ConnectTimeout);
    settings.iReplyTimeoutS = prefs.Get(Pref::ReplyTimeout);
    // A zone of blanks alone becomes empty here, which AddressContactSources takes as no zone.
    settings.abuseZone = prefs.Get(Pref::AbuseZone).Strip(wxString::both).utf8_string();
    settings.dns = DnsOptionsFromPreferences(prefs);
    settings.now = time(nullptr);
    return settings;
}

namespace
{
IanaRegistry RegistryFor(const wxString& wsAddress, const AddressSearchSettings& settings)
{
    IanaRegistry registry;
    registry.Load(wsAddress.Contains(":") ? wxFileName(settings.wsDataDir, kIanaIpv6RegistryFile).GetFullPath()
                                          : InstalledRegistryPath(settings.wsIanaFile));
    return registry;
}
} // namespace

NetworkRange KeptRangeFor(const wxString& wsAddress, const std::vector<LookupAnswer>& answers,
                          const AddressSearchSettings& settings)
{
    IpBytes asked{};
    // Text that is no address ends here with a default range, before any registry file is read.
    if (!ParseIpBytes(wsAddress, asked))
        return NetworkRange();
    std::vector<NetworkRange> ranges;
    for (const LookupAnswer& answer : answers)
        ranges.push_back(answer.range);
    return CacheRangeFor(ranges, asked, RegistryFor(wsAddress, settings).Block(asked));
}

ContactSources AddressContactSources(const wxString& wsAddress, const AddressSearchSettings& settings,
                                     const NetworkSourceWrap& wrap)
{
    ContactSources sources;
    const wxString wsDataDir = settings.wsDataDir;
    const auto inDataDir = [&wsDataDir](const wxString& wsName) {
        return wxFileName(wsDataDir, wsName).GetFullPath();
    };
    // Pushed without the wrap: the cache is a local file and has no registry's turn to wait for.
    sources.push_back(CacheContactSource(inDataDir("whois-cache.json"), settings.now));
    const bool bIpv6 = wsAddress.Contains(":");
    const wxString wsRegistryName = bIpv6 ? wxString(kIanaIpv6RegistryFile) : settings.wsIanaFile;
    const IanaRegistry registry = RegistryFor(wsAddress, settings);
    const ServerResolution server = ResolveWhoIsServer(registry, wsAddress, wsRegistryName);
    // RDAP and WHOIS of one registry count as one server: its WHOIS name stands for both.
    const std::string registryName = server.bOk ? server.wsHost.utf8_string() : wsAddress.utf8_string();
    // An empty wrap leaves the source as it is. With no server resolved, the address itself serves
    // as the registry's name.
    const auto add = [&](std::unique_ptr<ContactSource> source) {
        sources.push_back(wrap ? wrap(std::move(source), registryName) : std::move(source));
    };
    const std::optional<IpAddress> address = ParseIpAddress(wsAddress.utf8_string());
    if (address && settings.protocol == LookupProtocol::RdapFirst && HasRdapBootstrap(wsDataDir, *address))
    {
        // The job's address stays unset: JobSource fills it in on a copy when asked.
        RdapJob rdap;
        rdap.wsDataDir = wsDataDir;
        rdap.limits.lConnectTimeoutSec = settings.iConnectTimeoutS;
        add(RdapContactSource(rdap));
    }
    // The zone is a third party's DNS, not the registry: it waits for no registry's turn.
    if (!settings.abuseZone.empty())
        sources.push_back(AbuseZoneContactSource(settings.abuseZone, settings.dns));
    if (server.bOk && !server.wsHost.empty())
    {
        WhoIsJob whois;
        whois.wsServer = server.wsHost;
        whois.wsServerShown = server.wsHost;
        whois.uPort = WhoIsPort();
        // Referrals are held to loopback only when WhoIsPort gives something other than the
        // standard port.
        whois.bLoopbackReferralsOnly = whois.uPort != kWhoIsPort;
        whois.iConnectTimeoutS = settings.iConnectTimeoutS;
        whois.iReplyTimeoutS = settings.iReplyTimeoutS;
        add(WhoIsContactSource(whois));
    }
    return sources;
}
