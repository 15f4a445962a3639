#include "core/whois/RdapBootstrap.h"

#include "core/whois/JsonText.h"

#include <wx/intl.h>

#include <nlohmann/json.hpp>

#include <strings.h>

namespace
{
using nlohmann::json;

bool IsHttps(const std::string& url)
{
    return url.size() > 8 && strncasecmp(url.c_str(), "https://", 8) == 0;
}

// The scheme is written in lower case: the fetch allows plain HTTP on
// redirects from any URL that does not start with "https://" as written.
std::string FirstHttpsUrl(const json& urls)
{
    if (!urls.is_array())
        return std::string();
    for (const json& url : urls)
        if (url.is_string() && IsHttps(url.get_ref<const std::string&>()))
            return "https://" + url.get_ref<const std::string&>().substr(8);
    return std::string();
}
} // namespace

bool RdapBootstrap::Read(std::string_view text, wxString& wsError)
{
    json doc;
    return ParseJsonText(text, doc, wsError) && Load(doc, wsError);
}

bool RdapBootstrap::ReadFile(const wxString& wsPath, wxString& wsError)
{
    json doc;
    return ReadJsonFile(wsPath, kMaxBootstrapBytes, doc, wsError) && Load(doc, wsError);
}

bool ReadBootstrapServices(const nlohmann::json& doc, wxString& wsError,
                           const std::function<void(const std::string& key, const std::string& httpsUrl)>& entry)
{
    const json* services = doc.is_object() && doc.contains("services") ? &doc["services"] : nullptr;
    if (!services || !services->is_array())
    {
        wsError = _("it has no list of services");
        return false;
    }
    for (const json& service : *services)
    {
        if (!service.is_array() || service.size() < 2 || !service[0].is_array())
            continue;
        const std::string url = FirstHttpsUrl(service[1]);
        for (const json& key : service[0])
            if (key.is_string())
                entry(key.get_ref<const std::string&>(), url);
    }
    return true;
}

bool RdapBootstrap::Load(const nlohmann::json& doc, wxString& wsError)
{
    m_entries.clear();
    return ReadBootstrapServices(doc, wsError, [this](const std::string& key, const std::string& url) {
        if (const std::optional<IpNetwork> prefix = ParseIpNetwork(key))
            m_entries.push_back({*prefix, url});
    });
}

RdapBootstrap::Service RdapBootstrap::Find(const IpAddress& address) const
{
    Service found;
    size_t iBest = 0;
    for (const Entry& entry : m_entries)
        if ((!found.bFound || entry.prefix.iPrefix > iBest) && entry.prefix.Contains(address))
        {
            iBest = entry.prefix.iPrefix;
            found.bFound = true;
            found.url = entry.url;
        }
    return found;
}

const char* RdapBootstrapFileFor(const IpAddress& address)
{
    return address.bV6 ? kRdapBootstrapIpv6 : kRdapBootstrapIpv4;
}
