// An RDAP server's answer for a domain name, reduced to what a report to its
// registrar needs: the registrar, the abuse contacts and the link to the
// registrar's own RDAP answer.
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>
#include <vector>

struct DomainAbuseContact
{
    std::string address;    // an e-mail address, or for a web form its URL
    bool bWebForm = false;  // a form to open in a browser, never sent to
    std::string holder;     // whose abuse contact it is, e.g. the registrar's name
};

struct DomainRdap
{
    std::string ldhName;
    std::string unicodeName;
    std::string registrarName;
    std::string registrarIanaId;
    // The abuse contacts with an address: e-mail addresses first, in the answer's order, each once.
    std::vector<DomainAbuseContact> abuse;
    // The registrar's own RDAP answer ("related" link), as written.
    std::string relatedUrl;
    size_t nEntitiesLeftOut = 0;
};

// Entities read at the most, and how deep entities inside entities are read.
constexpr size_t kMaxDomainRdapEntities = 200;
constexpr int kMaxDomainRdapDepth = 8;

// False with the reason when it is not JSON, is an RDAP error answer or is
// not a domain.
bool ReadDomainRdap(std::string_view json, DomainRdap& domain, wxString& wsError);
