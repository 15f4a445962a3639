// The web sites a message advertises: every site listed once, within the cap,
// a host that can be asked whenever no problem is named.
#include "FuzzInputs.h"

#include "core/sites/AdvertisedSites.h"
#include "core/text/TextDecoding.h"

#include <algorithm>
#include <unordered_set>

namespace norvex_fuzz
{
void ReadAdvertisedSites(std::string_view message)
{
    // A small cap, so that inputs reach it.
    constexpr size_t kCap = 64;
    const SiteList list = FindAdvertisedSites(message, kCap);
    if (list.sites.size() > kCap || (list.nLeftOut > 0 && list.sites.size() != kCap))
        Fail("the cap on listed sites is not kept");
    std::unordered_set<std::string> urls;
    for (const AdvertisedSite& site : list.sites)
    {
        if (!urls.insert(site.url).second)
            Fail("a site listed twice: " + site.url);
        if (!IsUtf8(site.url) || !IsUtf8(site.hostUnicode))
            Fail("a site whose text is not UTF-8: " + site.url);
        if (site.problem.empty() && site.hostAscii.empty())
            Fail("a site without a host and without a problem: " + site.url);
        if (std::any_of(site.hostAscii.begin(), site.hostAscii.end(),
                        [](char c) { return c <= ' ' || static_cast<unsigned char>(c) >= 0x7f; }))
            Fail("a host to ask that is not printable ASCII: " + site.hostAscii);
        if (site.bAddressHost && !site.registrableDomain.empty())
            Fail("an address host with a registrable domain: " + site.hostAscii);
    }
}
} // namespace norvex_fuzz
