#include "core/sites/Defang.h"

#include "core/sites/UrlFinder.h"
#include "core/sites/UrlText.h"

std::string DefangUrl(std::string_view url)
{
    UrlParts parts;
    if (!SplitUrl(url, parts))
        return std::string(url);
    const size_t hostStart = url.find("://") + 3;
    const size_t hostAt = url.find(parts.host, hostStart);
    std::string out;
    out += parts.scheme == "http" ? "hxxp" : parts.scheme == "https" ? "hxxps" : parts.scheme;
    out += url.substr(parts.scheme.size(), hostAt - parts.scheme.size());
    for (char c : parts.host)
        out += c == '.' ? std::string("[.]") : std::string(1, c);
    out += url.substr(hostAt + parts.host.size());
    return out;
}
