// What a registry's WHOIS answer says about the address: its abuse contacts,
// in the forms the registries write them ("% Abuse contact for '<range>' is
// '<address>'", "OrgAbuseEmail:", "RAbuseEmail:", "abuse-mailbox:", an
// "abuse-c:" handle resolved to its record in the same answer), and the
// network range it is for. Placeholders and redacted values are never taken.
// The registry's own "% Abuse contact" line comes first, then the contacts of
// the records from the last (the most specific) to the first.
#pragma once

#include "core/whois/NetworkRange.h"

#include <wx/arrstr.h>

struct WhoIsAnswerScan
{
    wxArrayString abuseContacts;   // best first, each once
    bool bNoneRegistered = false;  // "% No abuse contact registered"
    NetworkRange range;            // see ScanWhoIsAnswer
};

// range: the narrowest record's range that holds pAsked (an answer may name
// a wider mirror or parent record after the network's own); without an
// address, or when no range holds it, the last record's range.
WhoIsAnswerScan ScanWhoIsAnswer(const wxString& wsAnswer, const IpBytes* pAsked = nullptr);

// An address fit to receive a report: one "@", a dotted domain, no blanks,
// nothing that says it was withheld.
bool IsUsableAbuseAddress(const wxString& wsAddress);
