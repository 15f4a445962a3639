// Who registered a domain, and their abuse contact: IANA's bootstrap file for
// domains names the registry's RDAP service; its answer names the registrar
// and often its abuse contact, and links ("related") to the registrar's own
// RDAP answer, which is asked too. Answers are kept per domain for a day.
#pragma once

#include "core/whois/DomainRdap.h"
#include "core/whois/RdapLookup.h"

#include <wx/string.h>

#include <ctime>
#include <string>
#include <vector>

class StopSignal;

struct RegistrarJob
{
    std::string domain;   // the registrable domain, lower case punycode
    wxString wsDataDir;   // where dns.json and the kept answers are
    RdapLimits limits;
};

struct RegistrarContact
{
    std::string address;    // an e-mail address, or a web form's URL
    bool bWebForm = false;  // shown as a form to open, never sent to
    std::string source;     // where it came from, e.g. "the registrar's RDAP answer (rdap.example)"
};

struct RegistrarLookupResult
{
    enum class Outcome
    {
        Answered,    // at least one contact
        NoContact,   // answered, but no abuse contact with an address
        Failed,      // no answer: the lines say why
        Stopped
    };
    Outcome outcome = Outcome::Failed;
    std::string registrar;  // its name and IANA ID when the answers give them
    // Best first: e-mail addresses before web forms, the registrar's own answer before the registry's.
    std::vector<RegistrarContact> contacts;
    // What was asked and what came of it, one line each.
    std::vector<std::string> lines;
    bool bFromCache = false;
};

// How many "related" links are followed one after another.
constexpr int kMaxRegistrarHops = 2;

// Blocks until answered, failed or stopped; every wait is bounded by the
// limits and ends within about a second of `stop`.
RegistrarLookupResult LookUpRegistrar(const RegistrarJob& job, const StopSignal& stop, time_t now = time(nullptr));
