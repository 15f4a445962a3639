#include "core/whois/RdapNetwork.h"

#include "core/whois/JsonText.h"

#include <wx/intl.h>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace
{
using nlohmann::json;

// A jCard parameter's value is a text, a number or a list of either.
std::vector<std::string> ParamValues(const json& params, const char* szName)
{
    std::vector<std::string> values;
    if (!params.is_object())
        return values;
    const auto it = params.find(szName);
    if (it == params.end())
        return values;
    const auto add = [&values](const json& v) {
        if (v.is_string())
            values.push_back(v.get<std::string>());
        else if (v.is_number_integer())
            values.push_back(std::to_string(v.get<long long>()));
    };
    if (it->is_array())
        for (const json& v : *it)
            add(v);
    else
        add(*it);
    return values;
}

// Lower ranks come first: the "pref" parameter (1 to 100), then an e-mail
// typed "abuse" before others of the same preference.
int EmailRank(const json& params)
{
    int iPref = 101;
    for (const std::string& value : ParamValues(params, "pref"))
    {
        long lPref = 0;
        if (wxString(value).ToLong(&lPref) && lPref >= 1 && lPref <= 100)
            iPref = std::min(iPref, static_cast<int>(lPref));
    }
    bool bAbuse = false;
    for (const std::string& value : ParamValues(params, "type"))
        bAbuse = bAbuse || wxString::FromUTF8(value).Lower() == "abuse";
    return iPref * 2 + (bAbuse ? 0 : 1);
}

void ReadEntities(const json& holder, int iDepth, RdapNetwork& network)
{
    for (const json* entity : RdapEntities(holder))
    {
        if (network.contacts.size() >= kMaxRdapContacts)
        {
            ++network.nContactsLeftOut;
            continue;
        }
        network.contacts.push_back(ReadRdapEntity(*entity));
        if (iDepth + 1 < kMaxRdapEntityDepth)
            ReadEntities(*entity, iDepth + 1, network);
    }
}

void ReadRemarks(const json& doc, RdapNetwork& network)
{
    const auto it = doc.find("remarks");
    if (it == doc.end() || !it->is_array())
        return;
    for (const json& remark : *it)
    {
        RdapRemark read;
        read.title = JsonString(remark, "title");
        const auto description = remark.is_object() ? remark.find("description") : remark.end();
        if (remark.is_object() && description != remark.end() && description->is_array())
            for (const json& line : *description)
                if (line.is_string())
                    read.lines.push_back(line.get<std::string>());
        if (!read.title.empty() || !read.lines.empty())
            network.remarks.push_back(std::move(read));
    }
}

} // namespace

void ReadRdapVcard(const json& vcard, RdapContact& contact)
{
    if (!vcard.is_array() || vcard.size() < 2 || !vcard[1].is_array())
        return;
    std::vector<std::pair<int, std::string>> ranked;
    for (const json& property : vcard[1])
    {
        if (!property.is_array() || property.size() < 4 || !property[0].is_string() || !property[3].is_string())
            continue;
        const std::string& propertyName = property[0].get_ref<const std::string&>();
        const std::string& value = property[3].get_ref<const std::string&>();
        if (propertyName == "fn" && contact.name.empty())
            contact.name = value;
        else if (propertyName == "email" && !value.empty())
            ranked.emplace_back(EmailRank(property[1]), value);
        else if (propertyName == "contact-uri" && value.size() > 7 && wxString::FromUTF8(value.substr(0, 7)).Lower() == "mailto:")
            ranked.emplace_back(EmailRank(property[1]), value.substr(7));
        else if ((propertyName == "contact-uri" || propertyName == "url") && !value.empty() &&
                 std::find(contact.webContacts.begin(), contact.webContacts.end(), value) == contact.webContacts.end() &&
                 contact.webContacts.size() < kMaxRdapEmailsPerContact)
            contact.webContacts.push_back(value);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [iRank, email] : ranked)
    {
        if (std::find(contact.emails.begin(), contact.emails.end(), email) != contact.emails.end())
            continue;
        if (contact.emails.size() < kMaxRdapEmailsPerContact)
            contact.emails.push_back(email);
        else
            ++contact.nEmailsLeftOut;
    }
}

namespace
{
std::vector<std::string> ReadRdapRoles(const json& entity)
{
    std::vector<std::string> roles;
    const auto it = entity.find("roles");
    if (it != entity.end() && it->is_array())
        for (const json& role : *it)
            if (role.is_string())
                roles.push_back(wxString::FromUTF8(role.get<std::string>()).Lower().utf8_string());
    return roles;
}
} // namespace

std::vector<const json*> RdapEntities(const json& holder)
{
    std::vector<const json*> entities;
    const auto it = holder.find("entities");
    if (it != holder.end() && it->is_array())
        for (const json& entity : *it)
            if (entity.is_object())
                entities.push_back(&entity);
    return entities;
}

RdapContact ReadRdapEntity(const json& entity)
{
    RdapContact contact;
    contact.handle = JsonString(entity, "handle");
    contact.roles = ReadRdapRoles(entity);
    const auto vcard = entity.find("vcardArray");
    if (vcard != entity.end())
        ReadRdapVcard(*vcard, contact);
    return contact;
}

bool ReadRdapObject(std::string_view text, json& doc, wxString& wsError)
{
    if (!ParseJsonText(text, doc, wsError))
        return false;
    if (!doc.is_object())
    {
        wsError = _("the answer is not an RDAP object");
        return false;
    }
    if (!doc.contains("errorCode"))
        return true;
    wsError = wxString::Format(_("the server answered with error %s"),
                               doc["errorCode"].is_number() ? doc["errorCode"].dump() : "?");
    const std::string title = JsonString(doc, "title");
    if (!title.empty())
        wsError += ": " + wxString::FromUTF8(title);
    return false;
}

bool RdapContact::HasRole(std::string_view role) const
{
    return std::find(roles.begin(), roles.end(), role) != roles.end();
}

std::vector<std::string> RdapNetwork::AbuseEmails() const
{
    std::vector<std::string> emails;
    for (const RdapContact& contact : contacts)
        if (contact.HasRole("abuse"))
            for (const std::string& email : contact.emails)
                if (std::find(emails.begin(), emails.end(), email) == emails.end())
                    emails.push_back(email);
    return emails;
}

bool RdapNetwork::HasAbuseContact() const
{
    return std::any_of(contacts.begin(), contacts.end(), [](const RdapContact& c) { return c.HasRole("abuse"); });
}

bool ReadRdapNetwork(std::string_view text, RdapNetwork& network, wxString& wsError)
{
    network = RdapNetwork();
    json doc;
    if (!ReadRdapObject(text, doc, wsError))
        return false;
    const std::string objectClass = JsonString(doc, "objectClassName");
    if (objectClass != "ip network" && !(objectClass.empty() && doc.contains("startAddress")))
    {
        wsError = _("the answer is not an IP network");
        return false;
    }
    network.handle = JsonString(doc, "handle");
    network.name = JsonString(doc, "name");
    network.type = JsonString(doc, "type");
    network.country = JsonString(doc, "country");
    network.startAddress = JsonString(doc, "startAddress");
    network.endAddress = JsonString(doc, "endAddress");
    network.parentHandle = JsonString(doc, "parentHandle");
    ReadEntities(doc, 0, network);
    ReadRemarks(doc, network);
    return true;
}
