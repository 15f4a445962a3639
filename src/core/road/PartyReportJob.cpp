/*
 * Readdresses a prepared job to one found party, checking for a mail contact before it writes any
 * field.
 */
#include "core/road/PartyReportJob.h"

bool PartyReportJob(const FoundParty& party, bool bDefangUrls, ReportJob& job)
{
    const PartyContact* contact = MailContactOf(party);
    if (!contact)
        return false;
    job.wsTo = wxString::FromUTF8(contact->address);
    job.wsPartyReason = wxString::FromUTF8(PartyReason(party.party, bDefangUrls));
    return true;
}
