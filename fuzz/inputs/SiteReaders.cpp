// The advertised web sites: the URL finder over a whole message, the host
// forms spam uses, and the registries' and registrars' RDAP answers for domains.
#include "FuzzInputs.h"

#include "core/sites/AdvertisedSites.h"
#include "core/sites/Defang.h"
#include "core/sites/HostForms.h"
#include "core/sites/UrlText.h"
#include "core/whois/DomainCache.h"
#include "core/whois/DomainRdap.h"

#include <algorithm>

namespace norvex_fuzz
{
namespace
{
bool IsDottedQuad(const std::string& text)
{
    int nParts = 0;
    for (size_t start = 0; start <= text.size(); ++nParts)
    {
        const size_t dot = std::min(text.find('.', start), text.size());
        const std::string part = text.substr(start, dot - start);
        if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), ::isdigit) ||
            std::stoi(part) > 255)
            return false;
        start = dot + 1;
    }
    return nParts == 4;
}
} // namespace

// A small cap, so that capping is exercised too.
void ReadAdvertisedSites(std::string_view bytes)
{
    constexpr size_t nCap = 40;
    const SiteList list = FindAdvertisedSites(bytes, nCap);
    if (list.sites.size() > nCap || (list.nLeftOut > 0 && list.sites.size() != nCap))
        Fail("the list is not capped as it says");
    for (const AdvertisedSite& site : list.sites)
    {
        if (!StartsWithNoCase(site.url, 0, "http://") && !StartsWithNoCase(site.url, 0, "https://"))
            Fail("a site that is no web address: " + site.url);
        if (site.problem.empty() == site.hostAscii.empty())
            Fail("a site both usable and not, or neither: " + site.url);
        if (site.hostAscii.size() > kMaxHostChars + 2)
            Fail("a host longer than a name can be: " + site.url);
        if (site.bAddressHost && !site.registrableDomain.empty())
            Fail("an address with a registrable domain: " + site.url);
        if (!site.registrableDomain.empty() &&
            (site.hostAscii.size() < site.registrableDomain.size() ||
             site.hostAscii.compare(site.hostAscii.size() - site.registrableDomain.size(), std::string::npos,
                                    site.registrableDomain) != 0))
            Fail("a registrable domain that does not end the host: " + site.url);
    }
    CapNotice(list);
}

void ReadHostForms(std::string_view bytes)
{
    const std::string refanged = RefangText(bytes);
    if (refanged.size() > bytes.size())
        Fail("refanging made the text longer");
    if (const std::optional<std::string> ipv4 = NumericHostToIpv4(bytes))
        if (!IsDottedQuad(*ipv4))
            Fail("a numeric host read as something other than an address: " + *ipv4);
    const HostNames names = NormaliseHost(bytes);
    if (names.error.empty() == names.ascii.empty())
        Fail("a host both read and refused, or neither");
    if (std::any_of(names.ascii.begin(), names.ascii.end(),
                    [](char c) { return static_cast<unsigned char>(c) >= 0x80 || (c >= 'A' && c <= 'Z'); }))
        Fail("an ASCII form that is not lower-case ASCII: " + names.ascii);
    const std::string defanged = DefangUrl(bytes);
    if (StartsWithNoCase(bytes, 0, "http") && StartsWithNoCase(defanged, 0, "http") &&
        bytes.find("://") != std::string_view::npos && bytes.find("://") <= 5)
        Fail("a web address still clickable after defanging: " + defanged);
}

void ReadDomainRdapAnswer(std::string_view bytes)
{
    DomainRdap domain;
    wxString wsError;
    if (!ReadDomainRdap(bytes, domain, wsError))
    {
        if (wsError.empty())
            Fail("an answer refused without a reason");
        return;
    }
    bool bFormSeen = false;
    for (const DomainAbuseContact& contact : domain.abuse)
    {
        if (contact.address.empty())
            Fail("an abuse contact without an address");
        if (bFormSeen && !contact.bWebForm)
            Fail("an e-mail address listed after a web form");
        bFormSeen = bFormSeen || contact.bWebForm;
    }
    if (domain.abuse.size() > 2 * kMaxDomainRdapEntities * 20)
        Fail("more contacts than the entities read can hold");
}

void ReadDomainCache(std::string_view bytes)
{
    const std::vector<CachedRegistrar> entries = ParseDomainCache(bytes);
    if (entries.size() > kDomainCacheEntries)
        Fail("more entries than are kept");
    const std::vector<CachedRegistrar> again = ParseDomainCache(FormatDomainCache(entries));
    if (again.size() != entries.size())
        Fail("the cache does not read back what it wrote");
}
} // namespace norvex_fuzz
