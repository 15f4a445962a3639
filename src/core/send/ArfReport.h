// A report in the Abuse Reporting Format (RFC 5965), which abuse desks read
// by machine: a multipart/report holding the human-readable text, the
// feedback fields and the (munged) original message.
#pragma once

#include "core/send/MultipartBody.h"
#include "core/text/OwnAddresses.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string_view>
#include <vector>

struct FeedbackFields
{
    wxString wsUserAgent;   // "Norvex/1.2.3"
    wxString wsSourceIp;    // the reported relay; empty: not sent
    wxString wsArrivalDate; // empty: not sent
    wxString wsMailFrom;    // empty: not sent
    wxArrayString rcptTo;
};

// The fields the message itself tells: Arrival-Date from the first Received
// header whose connecting address is the source IP, Original-Mail-From from
// Return-Path and Original-Rcpt-To from that Received header's "for" part.
// An address is only taken when it is one, is none of the user's own and
// holds no munging marker.
FeedbackFields FeedbackFieldsFor(std::string_view message, const wxString& wsSourceIp,
                                 const std::vector<OwnAddress>& own, std::string_view marker);

using ArfMessage = MultipartMessage;

// The body of the report. The original's first line is left out when it is
// an mbox separator ("From ..."), which is no part of the message. The
// boundary is chosen so that no line of any part holds it.
ArfMessage ComposeArf(const wxString& wsHumanText, const FeedbackFields& fields, const wxArrayString& original);
