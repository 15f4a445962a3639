/*
 * Finds whom a message can be reported to: the network of its relay, then the hosting network and
 * the registrar of the sites it advertises. FindParties makes one Search per message and runs the
 * relay first, unless it is empty, then the sites. Parties, notes and progress leave through the
 * hooks as they come up, so a stop keeps what was already found. The sets and counters in Search
 * last for that one message; they drop repeats and limit how often a server is asked.
 */
#include "core/road/PartySearch.h"

#include "core/net/StopSignal.h"
#include "core/sites/AdvertisedSites.h"
#include "core/sites/CdnRanges.h"
#include "core/sites/UrlFinder.h"
#include "core/whois/DomainBootstrap.h"
#include "core/whois/DomainCache.h"
#include "core/whois/RegistrarLookup.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include <algorithm>
#include <map>
#include <set>

namespace
{
std::string Utf8(const wxString& ws)
{
    return ws.utf8_string();
}

std::string HostOfUrl(const std::string& url)
{
    // A URL that cannot be split serves as its own name, so that its lookups are still counted
    // under something.
    UrlParts parts;
    return SplitUrl(url, parts) ? parts.host : url;
}

// Keeps references to the settings, hooks and stop signal, which must outlive it.
class Search
{
public:
    Search(const PartySearchSettings& settings, PartySearchHooks& hooks, const StopSignal& stop)
        : m_settings(settings), m_hooks(hooks), m_stop(stop)
    {
        wxString wsWhy;
        // A failed read does not end the search: Registrar then has no server name to count under,
        // and goes on without one.
        m_bBootstrap = m_domains.ReadFile(
            wxFileName(settings.address.wsDataDir, kRdapBootstrapDomains).GetFullPath(), wsWhy);
    }

    // This lookup does not pass through Count, and the address is not entered in m_addresses. A
    // site at the same address is therefore still reported as a party of its own.
    void Relay(const std::string& relay)
    {
        FoundParty found;
        found.party.kind = ReportParty::Kind::RelayNetwork;
        found.party.address = relay;
        found.name = Utf8(wxString::Format(_("The network of the relay %s"), relay));
        AskNetwork(found);
        m_hooks.Found(found);
    }

    void Sites(std::string_view message)
    {
        const SiteList list = FindAdvertisedSites(message);
        if (list.nLeftOut > 0)
            m_hooks.Note(CapNotice(list));
        std::set<std::string> hosts;
        size_t nNotAsked = 0;
        for (const AdvertisedSite& site : list.sites)
        {
            if (m_stop.Raised())
                return;
            if (!site.problem.empty())
            {
                m_hooks.Note(site.url + ": " + site.problem);
                continue;
            }
            if (!site.redirector.empty())
            {
                // The service only passes visitors on; its written target is listed on its own.
                m_hooks.Note(Utf8(wxString::Format(_("%s goes through %s, a known %s; it is not looked up."),
                                                   site.url, site.hostAscii, site.redirector)));
                continue;
            }
            // Several links to one host lead to one lookup, and the first of them becomes the
            // party's URL.
            if (!hosts.insert(site.hostAscii).second)
                continue;
            // Hosts over the limit stay in the set, so their repeats are not counted again. With a
            // limit of 3 and 5 different hosts, the sizes 4 and 5 are over it and nNotAsked ends
            // at 2.
            if (hosts.size() > static_cast<size_t>(m_settings.iMaxSites))
            {
                ++nNotAsked;
                continue;
            }
            m_hooks.Status(Utf8(wxString::Format(_("Looking up %s"), site.hostUnicode)));
            Host(site);
            // Runs even when Host found no address, since the registrar depends on the domain
            // alone.
            Registrar(site);
        }
        if (nNotAsked > 0)
            m_hooks.Note(Utf8(wxString::Format(
                _("%zu more sites are not looked up: at most %d sites are looked up per message."), nNotAsked,
                m_settings.iMaxSites)));
    }

private:
    // One more lookup at the server, or false (with a line) once it had its share.
    bool Count(const std::string& server, std::vector<std::string>& lines)
    {
        // An empty name means the server is not known beforehand; such a lookup is allowed and not
        // counted.
        if (server.empty())
            return true;
        // A new server starts at 0. With a limit of 2, the third lookup is refused, and refusals
        // do not raise the count.
        int& nAsked = m_perServer[server];
        if (nAsked >= m_settings.iMaxPerServer)
        {
            lines.push_back(Utf8(wxString::Format(
                _("Not asked: %s has been asked %d times for this message, the most the options allow."), server,
                m_settings.iMaxPerServer)));
            return false;
        }
        ++nAsked;
        return true;
    }

    std::string AddressServer(const IpAddress& address) const
    {
        // The server is worked out only for RDAP first. With another protocol the empty name lets
        // the lookup pass Count unlimited.
        if (m_settings.address.protocol != LookupProtocol::RdapFirst)
            return {};
        const RdapTarget target = FindRdapTarget(m_settings.address.wsDataDir, address);
        return target.url.empty() ? std::string() : HostOfUrl(target.url);
    }

    void AskNetwork(FoundParty& found)
    {
        const wxString wsAddress = wxString::FromUTF8(found.party.address);
        const ContactSources sources = AddressContactSources(wsAddress, m_settings.address);
        // The lambda writes into found while the search runs, so the search's messages stand
        // before the closing line added below.
        BoxOnlyLookupHooks hooks([&found](const wxString& wsText) { found.lines.push_back(Utf8(wsText)); });
        const ContactResult result = SearchContacts(sources, wsAddress, hooks, m_stop);
        // Only a fresh answer is put up for keeping. Keeping one again that came from the kept
        // answers would give it a new time and stretch its age.
        if (result.end == LookupEnd::Answered && result.wsSource != kKeptAnswersSource)
            found.kept = {KeptRangeFor(wsAddress, result.answers, m_settings.address), result.wsText,
                          m_settings.address.now};
        // The false marks a mail address, not a web form, which makes the contact eligible for
        // MailContactOf.
        for (const FoundContact& contact : result.contacts)
            found.contacts.push_back({Utf8(contact.wsAddress), false,
                                      Utf8(wxString::Format(_("%s answer (%s)"), result.wsSource,
                                                            contact.wsSource))});
        // The order matters: a missing contact means something only once the lookup was answered.
        // bNoneRegistered then separates a registry that has none from an answer in which none was
        // found.
        if (result.end == LookupEnd::Stopped)
            found.lines.push_back(Utf8(_("Stopped.")));
        else if (result.end != LookupEnd::Answered)
            found.lines.push_back(Utf8(result.wsMessage));
        else if (found.contacts.empty())
            found.lines.push_back(Utf8(result.bNoneRegistered
                                           ? wxString(_("The registry has no abuse contact registered."))
                                           : wxString(_("No abuse contact was found."))));
    }

    void Host(const AdvertisedSite& site)
    {
        FoundParty found;
        found.party.kind = ReportParty::Kind::SiteHost;
        found.party.url = site.url;
        // A host written as an address needs no DNS; hostAscii is used directly.
        std::string address = site.bAddressHost ? site.hostAscii : std::string();
        if (address.empty())
        {
            const DnsAnswer dns = ResolveAddresses(site.hostAscii, m_settings.address.dns, m_stop);
            // An answer without values counts as a failure too, with the missing record as its
            // reason. A stopped query leaves no note.
            if (dns.outcome != DnsAnswer::Outcome::Answered || dns.values.empty())
            {
                if (dns.outcome != DnsAnswer::Outcome::Stopped)
                    m_hooks.Note(Utf8(wxString::Format(_("The host %s of %s has no address: %s"), site.hostUnicode,
                                                       site.url, dns.error.empty() ? "no A or AAAA record" : dns.error)));
                return;
            }
            // Only the first address is followed, even if the host has several.
            address = dns.values.front();
        }
        const std::optional<IpAddress> ip = ParseIpAddress(address);
        // Two hosts on one address share a party, named after the first; the second adds nothing
        // to the list.
        if (!ip || !m_addresses.insert(address).second)
            return;
        found.party.address = address;
        found.name = site.bAddressHost
                         ? Utf8(wxString::Format(_("The network hosting %s"), address))
                         : Utf8(wxString::Format(_("The network hosting %s (%s)"), site.hostUnicode, address));
        if (site.hostUnicode != site.hostAscii)
            found.lines.push_back(Utf8(wxString::Format(_("%s is written %s in DNS."), site.hostUnicode, site.hostAscii)));
        if (!site.via.empty())
            found.lines.push_back(Utf8(wxString::Format(_("The address is written in the link %s."), site.via)));
        found.cdn = CdnOfAddress(*ip);
        if (!found.cdn.empty())
            found.lines.push_back(CdnNotice(found.cdn, address));
        // When the server had its share, the party is still reported, without contacts but with
        // the line Count added.
        if (Count(AddressServer(*ip), found.lines))
            AskNetwork(found);
        m_hooks.Found(found);
    }

    void Registrar(const AdvertisedSite& site)
    {
        // Entered before the lookup, so two hosts under one domain ask once, even if that one
        // lookup fails.
        if (site.registrableDomain.empty() || !m_domainsAsked.insert(site.registrableDomain).second)
            return;
        FoundParty found;
        found.party.kind = ReportParty::Kind::Registrar;
        found.party.domain = site.registrableDomain;
        found.name = Utf8(wxString::Format(_("The registrar of %s"), site.registrableDomain));
        RegistrarLookupResult cached;
        const bool bCached = FindCachedRegistrar(m_settings.address.wsDataDir, site.registrableDomain,
                                                 m_settings.address.now, cached);
        const DomainBootstrap::Service service =
            m_bBootstrap ? m_domains.Find(site.registrableDomain) : DomainBootstrap::Service();
        // Count comes second on purpose: a kept answer asks no server and must not use up a turn.
        if (!bCached && !Count(service.url.empty() ? std::string() : HostOfUrl(service.url), found.lines))
            return m_hooks.Found(found);
        RegistrarJob job;
        job.domain = site.registrableDomain;
        job.wsDataDir = m_settings.address.wsDataDir;
        job.limits = m_settings.domainLimits;
        // The kept answer read above serves as it is: the cache is read once.
        const RegistrarLookupResult result =
            bCached ? cached : LookUpRegistrar(job, m_stop, m_settings.address.now);
        if (!result.registrar.empty())
            found.name += " (" + result.registrar + ")";
        for (const RegistrarContact& contact : result.contacts)
            found.contacts.push_back({contact.address, contact.bWebForm, contact.source});
        found.lines.insert(found.lines.end(), result.lines.begin(), result.lines.end());
        if (result.bFromCache)
            found.lines.push_back(Utf8(_("From the answers kept for a day.")));
        m_hooks.Found(found);
    }

    const PartySearchSettings& m_settings;
    PartySearchHooks& m_hooks;
    const StopSignal& m_stop;
    DomainBootstrap m_domains;
    bool m_bBootstrap = false;
    // Shared by the address and domain lookups, so a host that serves both has one limit for the
    // two together.
    std::map<std::string, int> m_perServer;
    std::set<std::string> m_addresses;
    std::set<std::string> m_domainsAsked;
};
} // namespace

PartySearchSettings PartySearchFromPreferences(const Preferences& prefs, const wxString& wsDataDir)
{
    PartySearchSettings settings;
    settings.address = AddressSearchFromPreferences(prefs, wsDataDir);
    // At least one second, even when the preference is zero or negative.
    settings.domainLimits.lConnectTimeoutSec = std::max(1, prefs.Get(Pref::ConnectTimeout));
    settings.domainLimits.lTotalTimeoutSec = std::max(1, prefs.Get(Pref::ReplyTimeout));
    // Zero is allowed and turns the site lookups off. A negative value must not get through: cast
    // to size_t in Sites, it would become a huge limit.
    settings.iMaxSites = std::max(0, prefs.Get(Pref::SitesPerMessage));
    settings.iMaxPerServer = std::max(0, prefs.Get(Pref::LookupsPerServer));
    return settings;
}

void FindParties(std::string_view message, const std::string& relay, const PartySearchSettings& settings,
                 PartySearchHooks& hooks, const StopSignal& stop)
{
    Search search(settings, hooks, stop);
    if (!relay.empty())
        search.Relay(relay);
    // Without this test a stop during the relay's lookup would still have the message scanned and
    // its cap notice sent.
    if (!stop.Raised())
        search.Sites(message);
}

// Takes the first mail contact in the order the search added them. The pointer leads into
// party.contacts, so it holds only while party lives and that list is unchanged.
const PartyContact* MailContactOf(const FoundParty& party)
{
    for (const PartyContact& contact : party.contacts)
        if (!contact.bWebForm)
            return &contact;
    return nullptr;
}
