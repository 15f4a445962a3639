// The report to one party of the parties list: the job of the report the
// user prepared, addressed to the party's best mail contact and opened with
// the sentence that says which party it is and why.
#pragma once

#include "core/road/PartySearch.h"
#include "core/send/ReportSession.h"

// With bDefangUrls, a site's URL in the sentence to its host cannot be
// followed by accident (the relay's sentence holds none). False when the
// party has no mail contact; job is then unchanged.
bool PartyReportJob(const FoundParty& party, bool bDefangUrls, ReportJob& job);
