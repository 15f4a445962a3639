// An RDAP server's answer for an IP network, reduced to what a complaint
// needs: the network, its contacts by role with their e-mail addresses, remarks.
#pragma once

#include <wx/string.h>

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

struct RdapContact
{
    std::vector<std::string> roles;
    std::string handle;
    std::string name;
    // Most preferred first, each once.
    std::vector<std::string> emails;
    size_t nEmailsLeftOut = 0;
    // Web addresses to write to (vCard "contact-uri" and "url"), each once;
    // a "mailto:" contact URI is one of the e-mail addresses instead.
    std::vector<std::string> webContacts;

    bool HasRole(std::string_view role) const;
};

struct RdapRemark
{
    std::string title;
    std::vector<std::string> lines;
};

struct RdapNetwork
{
    std::string handle;
    std::string name;
    std::string type;
    std::string country;
    std::string startAddress;
    std::string endAddress;
    std::string parentHandle;
    // Every entity, the nested ones after their holder, in the answer's order.
    std::vector<RdapContact> contacts;
    size_t nContactsLeftOut = 0;
    std::vector<RdapRemark> remarks;

    // The e-mail addresses of the contacts whose roles include "abuse", in
    // the answer's order and by preference within a contact, each once.
    std::vector<std::string> AbuseEmails() const;
    // Whether some contact has the role "abuse", with or without an address.
    bool HasAbuseContact() const;
};

// Limits that keep a hostile answer from growing the text without bound.
constexpr size_t kMaxRdapContacts = 100;
constexpr size_t kMaxRdapEmailsPerContact = 20;
constexpr int kMaxRdapEntityDepth = 4;

// Reads an answer; false with the reason when it is not JSON, is an RDAP
// error answer or is not an IP network.
bool ReadRdapNetwork(std::string_view json, RdapNetwork& network, wxString& wsError);

// Reads the name, e-mail addresses and web contacts of an entity's jCard:
// ["vcard", [[name, params, type, value], ...]].
void ReadRdapVcard(const nlohmann::json& vcard, RdapContact& contact);
// The entities an object names ("entities"), those that are objects.
std::vector<const nlohmann::json*> RdapEntities(const nlohmann::json& holder);
// An entity's handle, roles (in lower case: servers write "Abuse" too) and jCard.
RdapContact ReadRdapEntity(const nlohmann::json& entity);
// Parses an answer that must be an RDAP object other than an error answer;
// false with the reason (not JSON, not an object, the error's code and title).
bool ReadRdapObject(std::string_view text, nlohmann::json& doc, wxString& wsError);
