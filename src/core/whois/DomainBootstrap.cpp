#include "core/whois/DomainBootstrap.h"

#include "core/sites/UrlText.h"
#include "core/whois/JsonText.h"
#include "core/whois/RdapBootstrap.h"

#include <nlohmann/json.hpp>


bool DomainBootstrap::Read(std::string_view text, wxString& wsError)
{
    nlohmann::json doc;
    return ParseJsonText(text, doc, wsError) && Load(doc, wsError);
}

bool DomainBootstrap::ReadFile(const wxString& wsPath, wxString& wsError)
{
    nlohmann::json doc;
    return ReadJsonFile(wsPath, kMaxBootstrapBytes, doc, wsError) && Load(doc, wsError);
}

bool DomainBootstrap::Load(const nlohmann::json& doc, wxString& wsError)
{
    m_services.clear();
    return ReadBootstrapServices(doc, wsError, [this](const std::string& suffix, const std::string& url) {
        m_services.emplace(LowerAscii(suffix), url);
    });
}

DomainBootstrap::Service DomainBootstrap::Find(std::string_view domain) const
{
    Service found;
    // From the longest suffix to the top-level label.
    for (size_t start = 0; start < domain.size();)
    {
        const auto it = m_services.find(std::string(domain.substr(start)));
        if (it != m_services.end())
        {
            found = {true, it->first, it->second};
            return found;
        }
        const size_t dot = domain.find('.', start);
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    return found;
}
