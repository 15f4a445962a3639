// What a lookup reads from outside besides the raw answer: the referral an
// answer makes, the abuse contacts and range it names, and the file of
// answers kept per network.
#include "FuzzInputs.h"

#include "core/whois/LookupCache.h"
#include "core/whois/WhoIsAnswerScan.h"
#include "core/whois/WhoIsReferral.h"
#include "core/whois/WhoIsWire.h"

namespace norvex_fuzz
{
void ReadWhoIsReferral(std::string_view bytes)
{
    const wxString wsAnswer = TextOf(bytes);
    const WhoIsReferral referral = FindWhoIsReferral(wsAnswer);
    const bool bFollowable =
        referral.kind == WhoIsReferral::Kind::Whois || referral.kind == WhoIsReferral::Kind::Rwhois;
    if (bFollowable && !IsWhoIsHostName(referral.wsHost))
        Fail("a referral to something that is no host name");
    if (referral.kind == WhoIsReferral::Kind::Unusable && referral.wsProblem.empty())
        Fail("an unusable referral without a reason");
    IsRwhoisAnswerComplete(wsAnswer, wsAnswer.length() / 2);
}

void ReadAbuseContacts(std::string_view bytes)
{
    const WhoIsAnswerScan scan = ScanWhoIsAnswer(TextOf(bytes));
    for (const wxString& wsContact : scan.abuseContacts)
        if (!IsUsableAbuseAddress(wsContact))
            Fail("an abuse contact that is a placeholder or no address");
    if (scan.range.bValid && scan.range.last < scan.range.first)
        Fail("a range that ends before it starts");
}

void ReadLookupCache(std::string_view bytes)
{
    const std::vector<CachedLookup> entries = ParseLookupCache(bytes);
    if (entries.size() > kLookupCacheEntries)
        Fail("more cache entries than are ever kept");
    // What is read writes back to the same entries.
    const std::vector<CachedLookup> again = ParseLookupCache(FormatLookupCache(entries));
    if (again.size() != entries.size())
        Fail("a cache that does not read back as written");
    for (size_t i = 0; i < again.size(); ++i)
        if (again[i].wsText != entries[i].wsText || again[i].range.first != entries[i].range.first ||
            again[i].range.last != entries[i].range.last)
            Fail("a cache entry that changes on the way through the file");
}
} // namespace norvex_fuzz
