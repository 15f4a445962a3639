#include "core/sites/CdnRanges.h"

#include <vector>

namespace
{
struct CdnRange
{
    const char* szCdn;
    const char* szRange;
};

// The ranges as the CDNs publish them for their customers' allow-lists.
const CdnRange kRanges[] = {
    {"Cloudflare", "173.245.48.0/20"},  {"Cloudflare", "103.21.244.0/22"},  {"Cloudflare", "103.22.200.0/22"},
    {"Cloudflare", "103.31.4.0/22"},    {"Cloudflare", "141.101.64.0/18"},  {"Cloudflare", "108.162.192.0/18"},
    {"Cloudflare", "190.93.240.0/20"},  {"Cloudflare", "188.114.96.0/20"},  {"Cloudflare", "197.234.240.0/22"},
    {"Cloudflare", "198.41.128.0/17"},  {"Cloudflare", "162.158.0.0/15"},   {"Cloudflare", "104.16.0.0/13"},
    {"Cloudflare", "104.24.0.0/14"},    {"Cloudflare", "172.64.0.0/13"},    {"Cloudflare", "131.0.72.0/22"},
    {"Cloudflare", "2400:cb00::/32"},   {"Cloudflare", "2606:4700::/32"},   {"Cloudflare", "2803:f800::/32"},
    {"Cloudflare", "2405:b500::/32"},   {"Cloudflare", "2405:8100::/32"},   {"Cloudflare", "2a06:98c0::/29"},
    {"Cloudflare", "2c0f:f248::/32"},
    {"Fastly", "23.235.32.0/20"},       {"Fastly", "43.249.72.0/22"},       {"Fastly", "103.244.50.0/24"},
    {"Fastly", "103.245.222.0/23"},     {"Fastly", "103.245.224.0/24"},     {"Fastly", "104.156.80.0/20"},
    {"Fastly", "140.248.64.0/18"},      {"Fastly", "140.248.128.0/17"},     {"Fastly", "146.75.0.0/17"},
    {"Fastly", "151.101.0.0/16"},       {"Fastly", "157.52.64.0/18"},       {"Fastly", "167.82.0.0/17"},
    {"Fastly", "167.82.128.0/20"},      {"Fastly", "167.82.160.0/20"},      {"Fastly", "167.82.224.0/20"},
    {"Fastly", "172.111.64.0/18"},      {"Fastly", "185.31.16.0/22"},       {"Fastly", "199.27.72.0/21"},
    {"Fastly", "199.232.0.0/16"},       {"Fastly", "2a04:4e40::/32"},       {"Fastly", "2a04:4e42::/32"},
};

struct KnownRange
{
    std::string cdn;
    IpNetwork network;
};

const std::vector<KnownRange>& Ranges()
{
    static const std::vector<KnownRange> ranges = [] {
        std::vector<KnownRange> read;
        for (const CdnRange& range : kRanges)
            if (const std::optional<IpNetwork> network = ParseIpNetwork(range.szRange))
                read.push_back({range.szCdn, *network});
        return read;
    }();
    return ranges;
}
} // namespace

std::string CdnOfAddress(const IpAddress& address)
{
    for (const KnownRange& range : Ranges())
        if (range.network.Contains(address))
            return range.cdn;
    return {};
}

std::string CdnNotice(const std::string& cdn, const std::string& address)
{
    return address + " belongs to " + cdn +
           ", a content delivery network in front of the site: it forwards abuse reports to the site's real host. "
           "You can still report to it.";
}
