#include "core/whois/DomainRdap.h"

#include "core/whois/JsonText.h"
#include "core/whois/RdapNetwork.h"

#include <wx/intl.h>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace
{
using nlohmann::json;

bool Has(const std::vector<std::string>& values, std::string_view value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

std::string IanaRegistrarId(const json& entity)
{
    const auto ids = entity.find("publicIds");
    if (ids == entity.end() || !ids->is_array())
        return {};
    for (const json& id : *ids)
        if (id.is_object() && wxString::FromUTF8(JsonString(id, "type")).Lower() == "iana registrar id")
            return JsonString(id, "identifier");
    return {};
}

class EntityWalk
{
public:
    explicit EntityWalk(DomainRdap& domain) : m_domain(domain) {}

    void Walk(const json& holder, int iDepth, const std::string& holderName)
    {
        for (const json* pEntity : RdapEntities(holder))
        {
            const json& entity = *pEntity;
            if (m_nRead >= kMaxDomainRdapEntities || iDepth >= kMaxDomainRdapDepth)
            {
                ++m_domain.nEntitiesLeftOut;
                continue;
            }
            ++m_nRead;
            const RdapContact contact = ReadRdapEntity(entity);
            std::string name = holderName;
            if (Has(contact.roles, "registrar") && m_domain.registrarName.empty())
            {
                m_domain.registrarName = contact.name;
                m_domain.registrarIanaId = IanaRegistrarId(entity);
                name = contact.name;
            }
            if (Has(contact.roles, "abuse"))
            {
                for (const std::string& email : contact.emails)
                    Add({email, false, name});
                for (const std::string& form : contact.webContacts)
                    m_forms.push_back({form, true, name});
            }
            Walk(entity, iDepth + 1, name);
        }
    }

    // E-mail addresses before web forms.
    void Finish()
    {
        for (DomainAbuseContact& form : m_forms)
            Add(std::move(form));
    }

private:
    void Add(DomainAbuseContact contact)
    {
        const bool bSeen = std::any_of(m_domain.abuse.begin(), m_domain.abuse.end(), [&contact](const auto& c) {
            return wxString::FromUTF8(c.address).IsSameAs(wxString::FromUTF8(contact.address), false);
        });
        if (!bSeen)
            m_domain.abuse.push_back(std::move(contact));
    }

    DomainRdap& m_domain;
    size_t m_nRead = 0;
    std::vector<DomainAbuseContact> m_forms;
};

std::string RelatedLink(const json& doc)
{
    const auto links = doc.find("links");
    if (links == doc.end() || !links->is_array())
        return {};
    for (const json& link : *links)
        if (link.is_object() && wxString::FromUTF8(JsonString(link, "rel")).Lower() == "related")
        {
            const std::string type = JsonString(link, "type");
            const std::string href = JsonString(link, "href");
            if (!href.empty() && (type.empty() || type.find("rdap") != std::string::npos))
                return href;
        }
    return {};
}
} // namespace

bool ReadDomainRdap(std::string_view text, DomainRdap& domain, wxString& wsError)
{
    domain = DomainRdap();
    json doc;
    if (!ReadRdapObject(text, doc, wsError))
        return false;
    if (JsonString(doc, "objectClassName") != "domain")
    {
        wsError = _("the answer is not a domain");
        return false;
    }
    domain.ldhName = JsonString(doc, "ldhName");
    domain.unicodeName = JsonString(doc, "unicodeName");
    domain.relatedUrl = RelatedLink(doc);
    EntityWalk walk(domain);
    walk.Walk(doc, 0, std::string());
    walk.Finish();
    return true;
}
