#include "core/sites/AdvertisedSites.h"

#include "core/sites/HostForms.h"
#include "core/sites/MessageTexts.h"
#include "core/sites/Redirectors.h"
#include "core/sites/RegistrableDomain.h"
#include "core/sites/UrlFinder.h"

#include <unordered_map>
#include <unordered_set>

namespace
{
class Collector
{
public:
    explicit Collector(size_t nMax) : m_nMax(nMax) {}

    // Past the cap, new addresses are only counted.
    void Add(std::string url, const std::string& via, int iDepth)
    {
        if (!m_seen.insert(url).second)
            return;
        if (m_list.sites.size() >= m_nMax)
        {
            ++m_list.nLeftOut;
            return;
        }
        AdvertisedSite site = Describe(std::move(url));
        site.via = via;
        const std::string target = site.redirector.empty() ? std::string() : m_lastTarget;
        const std::string wrapper = site.url;
        m_list.sites.push_back(std::move(site));
        if (!target.empty() && iDepth < kMaxRedirectorDepth)
            Add(RefangText(target), wrapper, iDepth + 1);
    }

    SiteList Take() { return std::move(m_list); }

private:
    AdvertisedSite Describe(std::string url)
    {
        AdvertisedSite site;
        site.url = std::move(url);
        m_lastTarget.clear();
        UrlParts parts;
        if (!SplitUrl(site.url, parts))
        {
            site.problem = "not a web address";
            return site;
        }
        const HostFacts& host = FactsOf(parts.host);
        if (!host.names.error.empty())
        {
            site.problem = host.names.error;
            return site;
        }
        site.hostAscii = host.names.ascii;
        site.hostUnicode = host.names.unicode;
        site.bAddressHost = host.bAddress;
        site.registrableDomain = host.registrableDomain;
        const RedirectorMatch redirector = MatchRedirector(site.hostAscii, parts.rest);
        site.redirector = redirector.name;
        m_lastTarget = redirector.target;
        return site;
    }

    struct HostFacts
    {
        HostNames names;
        bool bAddress = false;
        std::string registrableDomain;
    };

    // Spam repeats its few hosts in many URLs: each is read once.
    const HostFacts& FactsOf(const std::string& hostText)
    {
        const auto known = m_hosts.find(hostText);
        if (known != m_hosts.end())
            return known->second;
        HostFacts facts;
        facts.names = NormaliseHost(hostText);
        if (facts.names.error.empty())
        {
            facts.bAddress = facts.names.ascii.front() == '[' || NumericHostToIpv4(facts.names.ascii).has_value();
            if (!facts.bAddress)
                facts.registrableDomain = RegistrableDomain(facts.names.ascii);
        }
        return m_hosts.emplace(hostText, std::move(facts)).first->second;
    }

    size_t m_nMax;
    std::unordered_map<std::string, HostFacts> m_hosts;
    SiteList m_list;
    std::unordered_set<std::string> m_seen;
    std::string m_lastTarget;
};
} // namespace

SiteList FindAdvertisedSites(std::string_view message, size_t nMaxUrls)
{
    Collector collector(nMaxUrls);
    const UrlSink sink = [&collector](std::string url) {
        collector.Add(std::move(url), {}, 0);
        return true;
    };
    for (const MessageText& text : ReadMessageTexts(message))
    {
        if (text.bHtml)
            FindUrlsInHtml(text.utf8, sink);
        else
            FindUrlsInPlainText(text.utf8, sink);
    }
    return collector.Take();
}

std::string CapNotice(const SiteList& list)
{
    if (list.nLeftOut == 0)
        return {};
    return "Only the first " + std::to_string(list.sites.size()) + " web addresses are listed; " +
           std::to_string(list.nLeftOut) + " more are left out.";
}
