// One WHOIS lookup: asks a server about an address over TCP, reads the
// answer and follows the registries' referrals (at most three, never to a
// server asked already), reporting everything through LookupHooks. Every
// wait is bounded by the job's time-outs and ends at once on the stop
// signal. Runs on the calling thread; the WhoIs dialog runs it through
// LookupThread.
#pragma once

#include "core/whois/LookupHooks.h"

class StopSignal;

struct WhoIsJob
{
    wxString wsAddress;      // checked, in canonical form
    wxString wsServer;       // the host asked first
    wxString wsServerShown;  // the server as the waiting line names it
    unsigned short uPort = 43;  // also for referrals that name no port
    int iConnectTimeoutS = 10;  // bound on connecting
    int iReplyTimeoutS = 20;    // bound on each wait for more of the answer
    // A server that trickles its answer meets these: one server's answer,
    // and the whole lookup with its referrals.
    int iServerLimitS = 60;
    int iLookupLimitS = 150;
    bool bFollowReferrals = true;
    // Test runs: a referral to a server off this machine is never followed,
    // so recorded answers naming the registries' hosts stay on loopback.
    bool bLoopbackReferralsOnly = false;
};

// Referrals followed after the first answer, at the most.
constexpr int kMaxWhoIsReferrals = 3;

void RunWhoIsLookup(const WhoIsJob& job, LookupHooks& hooks, const StopSignal& stop);
