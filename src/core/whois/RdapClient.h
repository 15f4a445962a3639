// An RDAP lookup reported through LookupHooks like a WHOIS lookup, and the
// lookup that asks RDAP first and goes on with WHOIS when RDAP cannot answer.
// Both run on the calling thread; the WhoIs dialog runs them through LookupThread.
#pragma once

#include "core/whois/LookupHooks.h"
#include "core/whois/RdapLookup.h"

class StopSignal;
struct WhoIsJob;

struct RdapJob
{
    wxString wsAddress;  // checked, in canonical form
    wxString wsDataDir;  // where the bootstrap files are
    RdapLimits limits;
};

// True when RDAP answered or the lookup was stopped: then it reported as any
// lookup does. False when RDAP cannot answer (no bootstrap file or service,
// a failed transfer, an HTTP or RDAP error, an answer that does not read):
// the pane has a line saying why, and no end was reported, so another
// lookup can go on.
bool RunRdapLookup(const RdapJob& job, LookupHooks& hooks, const StopSignal& stop);

// RDAP first; when it cannot answer, the WHOIS lookup goes on below its line.
void RunRdapThenWhoIs(const RdapJob& rdap, const WhoIsJob& whois, LookupHooks& hooks, const StopSignal& stop);
