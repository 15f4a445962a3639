#include "core/whois/WhoIsResultScan.h"

#include <unordered_set>

int PickAbuseAddress(const MatchList& emails, const MatchList& abuseMatches)
{
    std::unordered_set<int> abuseLines;
    for (const MatchRecord& abuse : abuseMatches)
        abuseLines.insert(abuse.iLine);
    int iAbuse = -1;
    for (size_t i = 0; i < emails.size(); ++i)
        if (abuseLines.count(emails[i].iLine))
            iAbuse = static_cast<int>(i);
    return iAbuse;
}

int PickScrollTarget(const MatchList& emails, int iAbuse, int iFirstPostmaster, int iFirstHostmaster)
{
    if (iAbuse >= 0)
        return emails[iAbuse].iStart;
    if (!emails.empty())
        return emails.front().iStart;
    if (iFirstPostmaster >= 0)
        return iFirstPostmaster;
    if (iFirstHostmaster >= 0)
        return iFirstHostmaster;
    return 0;
}
