// Reading a highlighted WhoIs answer: the choice of the abuse address and
// of the place to scroll to.
#pragma once

#include "core/text/MatchList.h"

// The e-mail match that shares a line with an abuse match (the last such in
// the text), or -1.
int PickAbuseAddress(const MatchList& emails, const MatchList& abuseMatches);

// Where the view goes after a query: the abuse address, else the first
// e-mail address, else the first "postmaster", else the first "hostmaster", else 0.
int PickScrollTarget(const MatchList& emails, int iAbuse, int iFirstPostmaster, int iFirstHostmaster);
