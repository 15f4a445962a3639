#include "core/whois/WhoIsReferral.h"

#include "core/whois/WhoIsWire.h"

#include <wx/intl.h>
#include <wx/tokenzr.h>

namespace
{
const unsigned short kRwhoisPort = 4321;

// The value of a "key: value" line when its key is one of the referral keys.
bool ReferralValue(const wxString& wsLine, wxString& wsKey, wxString& wsValue)
{
    static const wxString kRefer = "refer", kWhois = "whois", kReferralServer = "referralserver",
                          kResourceLink = "resourcelink", kBlanks = " \t";
    // Every key starts with "r" or "w": most lines of a long answer end here, at no cost.
    const size_t first = wsLine.find_first_not_of(kBlanks);
    if (first == wxString::npos || (wxTolower(wsLine[first]) != 'r' && wxTolower(wsLine[first]) != 'w'))
        return false;
    const int iColon = wsLine.Find(':');
    if (iColon <= 0)
        return false;
    wsKey = wsLine.Left(iColon).Strip(wxString::both).Lower();
    if (wsKey != kRefer && wsKey != kWhois && wsKey != kReferralServer && wsKey != kResourceLink)
        return false;
    wsValue = wsLine.Mid(iColon + 1).Strip(wxString::both);
    return !wsValue.empty();
}

// "host" or "host:port"; the port must be 1 to 65535.
bool SplitHostPort(const wxString& wsAuthority, WhoIsReferral& referral)
{
    wxString wsHost = wsAuthority;
    const int iColon = wsAuthority.Find(':', true);
    if (iColon != wxNOT_FOUND && wsAuthority.Find(':') == iColon)
    {
        wsHost = wsAuthority.Left(iColon);
        const wxString wsPort = wsAuthority.Mid(iColon + 1);
        unsigned long ulPort = 0;
        if (wsPort.empty() || wsPort.length() > 5 || !wsPort.IsNumber() || !wsPort.ToULong(&ulPort) || ulPort < 1 ||
            ulPort > 65535)
        {
            referral.wsProblem = _("the port is outside 1-65535");
            return false;
        }
        referral.uPort = static_cast<unsigned short>(ulPort);
    }
    if (!IsWhoIsHostName(wsHost))
    {
        referral.wsProblem = _("not a host name");
        return false;
    }
    referral.wsHost = wsHost;
    return true;
}

WhoIsReferral ReadReferral(const wxString& wsValue)
{
    WhoIsReferral referral;
    referral.wsWritten = wsValue;
    wxString wsRest;
    if (wsValue.Lower().StartsWith("whois://", &wsRest))
        referral.kind = WhoIsReferral::Kind::Whois;
    else if (wsValue.Lower().StartsWith("rwhois://", &wsRest))
    {
        referral.kind = WhoIsReferral::Kind::Rwhois;
        referral.uPort = kRwhoisPort;
    }
    else if (wsValue.Find("://") != wxNOT_FOUND)
    {
        referral.kind = WhoIsReferral::Kind::Unusable;
        referral.wsProblem = _("not a WHOIS server");
        return referral;
    }
    else
    {
        referral.kind = WhoIsReferral::Kind::Whois;
        wsRest = wsValue;
    }
    // The original case of the host, without a path.
    wsRest = wsValue.Right(wsRest.length()).BeforeFirst('/');
    if (!SplitHostPort(wsRest, referral))
        referral.kind = WhoIsReferral::Kind::Unusable;
    return referral;
}
} // namespace

WhoIsReferral FindWhoIsReferral(const wxString& wsAnswer)
{
    WhoIsReferral found;
    wxStringTokenizer lines(wsAnswer, "\r\n", wxTOKEN_STRTOK);
    while (lines.HasMoreTokens())
    {
        wxString wsKey, wsValue;
        if (!ReferralValue(lines.GetNextToken(), wsKey, wsValue))
            continue;
        // A web page named by "ResourceLink:" is for people, not a server.
        const wxString wsLower = wsValue.Lower();
        if (wsKey == "resourcelink" && (wsLower.StartsWith("http://") || wsLower.StartsWith("https://")))
            continue;
        found = ReadReferral(wsValue);
    }
    return found;
}

std::string MakeRwhoisQueryLine(const wxString& wsAddress)
{
    return "network " + MakeWhoIsQueryLine(wsAddress);
}

bool IsRwhoisAnswerComplete(const wxString& wsAnswer, size_t iFrom)
{
    const size_t iLineStart = iFrom == 0 ? 0 : wsAnswer.find_last_of("\r\n", iFrom - 1);
    wxStringTokenizer lines(wsAnswer.Mid(iLineStart == wxString::npos ? 0 : iLineStart), "\r\n", wxTOKEN_STRTOK);
    while (lines.HasMoreTokens())
    {
        const wxString wsLine = lines.GetNextToken();
        if (wsLine.StartsWith("%ok") || wsLine.StartsWith("%error"))
            return true;
    }
    return false;
}
