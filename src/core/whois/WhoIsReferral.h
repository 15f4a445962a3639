// The referral a WHOIS answer makes to another server: IANA's "refer:" and
// "whois:", ARIN's "ReferralServer: whois://host[:port]" or
// "rwhois://host:port", and "ResourceLink:" naming a WHOIS host. Records run
// from the least to the most specific, so the last referral line wins.
#pragma once

#include <wx/string.h>

#include <string>

struct WhoIsReferral
{
    enum class Kind
    {
        None,      // the answer refers nowhere
        Whois,     // ask wsHost on uPort with a plain query line
        Rwhois,    // ask wsHost on uPort with an rwhois query
        Unusable   // a referral that cannot be followed: wsProblem says why
    };
    Kind kind = Kind::None;
    wxString wsHost;
    unsigned short uPort = 0;  // 0: the usual WHOIS port
    wxString wsWritten;  // the value as the answer wrote it
    wxString wsProblem;
};

WhoIsReferral FindWhoIsReferral(const wxString& wsAnswer);

// The line an rwhois server gets for an address.
std::string MakeRwhoisQueryLine(const wxString& wsAddress);

// True once an rwhois answer has ended ("%ok" or "%error" at a line's start;
// such servers may keep the connection open). Only the lines from the one
// holding iFrom on are read, so a growing answer is read once.
bool IsRwhoisAnswerComplete(const wxString& wsAnswer, size_t iFrom);
