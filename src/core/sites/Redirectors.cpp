#include "core/sites/Redirectors.h"

#include "core/sites/UrlText.h"

#include <cctype>
#include <initializer_list>

namespace
{
// Where the target is written in a wrapper's link.
enum class TargetIn
{
    QueryParameter,  // a percent-encoded URL in one of the named parameters
    UrlDefenseV2,    // parameter u, with '-' for '%' and '_' for '/'
    UrlDefenseV3,    // the path "/v3/__URL__;..."
    Nowhere          // a shortener: the target is only known to the service
};

struct Redirector
{
    const char* szName;
    const char* szHost;      // the host, or with a leading '.' any host below it
    const char* szPath;      // the path the link starts with; empty for any
    TargetIn where;
    std::initializer_list<const char*> parameters;
};

const Redirector kRedirectors[] = {
    {"Google redirect", "www.google.com", "/url", TargetIn::QueryParameter, {"q", "url"}},
    {"Google redirect", "google.com", "/url", TargetIn::QueryParameter, {"q", "url"}},
    {"Outlook Safe Links wrapper", ".safelinks.protection.outlook.com", "", TargetIn::QueryParameter, {"url"}},
    {"Facebook link shim", "l.facebook.com", "/l.php", TargetIn::QueryParameter, {"u"}},
    {"Facebook link shim", "lm.facebook.com", "/l.php", TargetIn::QueryParameter, {"u"}},
    {"YouTube redirect", "www.youtube.com", "/redirect", TargetIn::QueryParameter, {"q"}},
    {"LinkedIn redirect", "www.linkedin.com", "/redir/redirect", TargetIn::QueryParameter, {"url"}},
    {"Proofpoint URL Defense wrapper", "urldefense.proofpoint.com", "/v2/url", TargetIn::UrlDefenseV2, {"u"}},
    {"Proofpoint URL Defense wrapper", "urldefense.com", "/v3/__", TargetIn::UrlDefenseV3, {}},
    {"link shortener", "bit.ly", "", TargetIn::Nowhere, {}},
    {"link shortener", "t.co", "", TargetIn::Nowhere, {}},
    {"link shortener", "tinyurl.com", "", TargetIn::Nowhere, {}},
    {"link shortener", "is.gd", "", TargetIn::Nowhere, {}},
    {"link shortener", "ow.ly", "", TargetIn::Nowhere, {}},
    {"link shortener", "buff.ly", "", TargetIn::Nowhere, {}},
    {"link shortener", "rebrand.ly", "", TargetIn::Nowhere, {}},
    {"link shortener", "cutt.ly", "", TargetIn::Nowhere, {}},
    {"link shortener", "rb.gy", "", TargetIn::Nowhere, {}},
    {"link shortener", "shorturl.at", "", TargetIn::Nowhere, {}},
    {"link shortener", "goo.gl", "", TargetIn::Nowhere, {}},
    {"Mimecast link wrapper", ".protect.mimecast.com", "", TargetIn::Nowhere, {}},
};

bool HostMatches(std::string_view host, std::string_view pattern)
{
    if (!pattern.empty() && pattern.front() == '.')
        return host.size() > pattern.size() && host.substr(host.size() - pattern.size()) == pattern;
    return host == pattern;
}

// The first of the named query parameters that is there, decoded.
std::string QueryParameter(std::string_view rest, std::initializer_list<const char*> names)
{
    const size_t question = rest.find('?');
    if (question == std::string_view::npos)
        return {};
    std::string_view query = rest.substr(question + 1);
    query = query.substr(0, query.find('#'));
    for (const char* szName : names)
    {
        const std::string_view name = szName;
        for (size_t start = 0; start <= query.size();)
        {
            const size_t amp = std::min(query.find('&', start), query.size());
            const std::string_view pair = query.substr(start, amp - start);
            if (pair.size() > name.size() && pair.substr(0, name.size()) == name && pair[name.size()] == '=')
                return PercentDecoded(pair.substr(name.size() + 1), true);
            start = amp + 1;
        }
    }
    return {};
}

bool IsWebUrl(std::string_view text)
{
    return StartsWithNoCase(text, 0, "http://") || StartsWithNoCase(text, 0, "https://");
}

std::string TargetOf(const Redirector& redirector, std::string_view rest)
{
    switch (redirector.where)
    {
    case TargetIn::QueryParameter:
        return QueryParameter(rest, redirector.parameters);
    case TargetIn::UrlDefenseV2:
    {
        std::string encoded = QueryParameter(rest, redirector.parameters);
        for (char& c : encoded)
            c = c == '-' ? '%' : c == '_' ? '/' : c;
        return PercentDecoded(encoded, false);
    }
    case TargetIn::UrlDefenseV3:
    {
        const size_t start = rest.find("__");
        const size_t end = start == std::string_view::npos ? start : rest.find("__", start + 2);
        return end == std::string_view::npos ? std::string() : std::string(rest.substr(start + 2, end - start - 2));
    }
    case TargetIn::Nowhere:
        break;
    }
    return {};
}
} // namespace

RedirectorMatch MatchRedirector(std::string_view hostAscii, std::string_view rest)
{
    RedirectorMatch match;
    for (const Redirector& redirector : kRedirectors)
    {
        const std::string_view path = redirector.szPath;
        if (!HostMatches(hostAscii, redirector.szHost) || rest.substr(0, path.size()) != path)
            continue;
        match.name = redirector.szName;
        const std::string target = TargetOf(redirector, rest);
        if (IsWebUrl(target))
            match.target = target;
        return match;
    }
    return match;
}
