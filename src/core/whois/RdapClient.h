// An RDAP lookup reported through LookupHooks like a WHOIS lookup, on the
// calling thread; the contact search asks it before WHOIS.
#pragma once

#include "core/whois/LookupHooks.h"
#include "core/whois/RdapLookup.h"

class StopSignal;

struct RdapJob
{
    wxString wsAddress;  // checked, in canonical form
    wxString wsDataDir;  // where the bootstrap files are
    RdapLimits limits;
};

enum class RdapOutcome
{
    Finished,        // answered with an abuse address, or stopped: reported as any lookup
    Failed,          // no answer: a line says why (no bootstrap file or service, a failed
                     // transfer, an HTTP or RDAP error, an answer that does not read)
    NoAbuseAddress   // the answer is shown and reported (Answer) but names no abuse address
};

// With Failed and NoAbuseAddress no end is reported, so another lookup can go on.
RdapOutcome RunRdapLookup(const RdapJob& job, LookupHooks& hooks, const StopSignal& stop);
