#include "core/whois/RdapBootstrap.h"

#include "core/whois/JsonText.h"

#include <wx/intl.h>

#include <nlohmann/json.hpp>

namespace
{
using nlohmann::json;

// IANA's files are a few kilobytes.
constexpr long long kMaxBootstrapBytes = 1024 * 1024;

bool IsHttps(const std::string& url)
{
    return url.size() > 8 && wxString::FromUTF8(url.substr(0, 8)).Lower() == "https://";
}

std::string FirstHttpsUrl(const json& urls)
{
    if (!urls.is_array())
        return std::string();
    for (const json& url : urls)
        if (url.is_string() && IsHttps(url.get_ref<const std::string&>()))
            return url.get<std::string>();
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

bool RdapBootstrap::Load(const nlohmann::json& doc, wxString& wsError)
{
    m_entries.clear();
    const json* services = doc.is_object() && doc.contains("services") ? &doc["services"] : nullptr;
    if (!services || !services->is_array())
    {
        wsError = _("it has no list of services");
        return false;
    }
    for (const json& service : *services)
    {
        // Each service is [ [prefix, ...], [url, ...] ].
        if (!service.is_array() || service.size() < 2 || !service[0].is_array())
            continue;
        const std::string url = FirstHttpsUrl(service[1]);
        for (const json& prefixText : service[0])
        {
            Entry entry;
            if (prefixText.is_string() && ParseIpPrefix(prefixText.get_ref<const std::string&>(), entry.prefix))
            {
                entry.url = url;
                m_entries.push_back(entry);
            }
        }
    }
    return true;
}

RdapBootstrap::Service RdapBootstrap::Find(const IpAddress& address) const
{
    Service found;
    int iBest = -1;
    for (const Entry& entry : m_entries)
        if (entry.prefix.iLength > iBest && entry.prefix.Contains(address))
        {
            iBest = entry.prefix.iLength;
            found.bFound = true;
            found.url = entry.url;
        }
    return found;
}

const char* RdapBootstrapFileFor(const IpAddress& address)
{
    return address.bIpv6 ? kRdapBootstrapIpv6 : kRdapBootstrapIpv4;
}
