// Highlighting of a WhoIs answer once the server has closed the connection.
#include "whois/MyDialogWhoIs.h"

#include "core/config/Preferences.h"
#include "core/text/HighlightPatterns.h"
#include "core/text/TextMatcher.h"
#include "core/whois/WhoIsResultScan.h"
#include "frame/MessageCtrl.h"

#include <wx/colour.h>

#include <algorithm>

int MyDialogWhoIs::WhoIsDoColoring(const wxString& wsPattern, const wxString& wsColour, bool bRegEx, bool bIgnoreCase,
                                   MatchList& matches)
{
    const std::string_view text = m_textResults->GetBytes();
    const std::string pattern(wsPattern.utf8_str());
    ByteRanges ranges;
    if (bRegEx)
    {
        // Case-sensitive whatever bIgnoreCase says, as the Message field's expressions.
        const PosixRegex* regex = highlight::Matcher(pattern);
        wxCHECK_MSG(regex && regex->IsValid(), -1, "not a highlighting expression: " + pattern);
        ranges = regex->FindAll(text, ResumeAfterMatch::SkipOneChar);
    }
    else
    {
        ranges = FindPlainText(text, pattern, bIgnoreCase);
    }

    for (const ByteRange& r : ranges)
    {
        const int iStart = static_cast<int>(r.start);
        matches.push_back({m_textResults->LineFromPosition(iStart), iStart, static_cast<int>(r.length)});
    }
    // A colour text the toolkit cannot read leaves the matches unpainted.
    const wxColour colour(wsColour);
    if (colour.IsOk())
        m_textResults->ApplyColour(ranges, colour, m_prefs.Get(Pref::ColouringForeground));
    return ranges.empty() ? -1 : static_cast<int>(ranges.front().start);
}

void MyDialogWhoIs::HighlightResults()
{
    const auto pref = [this](Setting<wxString> colour) { return m_prefs.Get(colour); };
    MatchList addresses, emails, abuse, others;
    // Addresses first: the answer's other highlights paint over them where they meet.
    WhoIsDoColoring(highlight::kIpv4, pref(Pref::IpAddressColour), true, false, addresses);
    WhoIsDoColoring(highlight::kIpv6, pref(Pref::IpAddressColour), true, false, addresses);
    WhoIsDoColoring(highlight::kEmail, pref(Pref::WhoIsEmailColour), true, false, emails);
    for (const wxString& wsAbuse : m_host.AbuseStrings())
        WhoIsDoColoring(wsAbuse, pref(Pref::AbuseColour), false, true, abuse);
    WhoIsDoColoring(_("Referral"), pref(Pref::WhoIsReferralColour), false, true, others);
    WhoIsDoColoring(_("Whois"), pref(Pref::WhoIsServerColour), false, true, others);
    const int iPostmaster = WhoIsDoColoring(_("postmaster"), pref(Pref::PostmasterColour), false, true, others);
    const int iHostmaster = WhoIsDoColoring(_("hostmaster"), pref(Pref::HostmasterColour), false, true, others);

    const int iAbuse = PreferRegistryContact(emails, PickAbuseAddress(emails, abuse));
    const int iTarget = PickScrollTarget(emails, iAbuse, iPostmaster, iHostmaster);

    // The target line goes to about the middle of the pane.
    const int iLastLine = m_textResults->GetLineCount() - 1;
    const int iTargetLine = std::min(m_textResults->LineFromPosition(iTarget), iLastLine);
    const int iShowLine = iTargetLine + m_textResults->LinesOnScreen() / 2;
    m_textResults->ScrollToPosition(iShowLine > iLastLine ? m_textResults->GetLastPosition()
                                                          : m_textResults->PositionFromLine(iShowLine));

    m_host.ShowLookupStatus(wxString());
    ShowMissingAbuseContact();
    m_wsChosenContact.clear();
    if (iAbuse >= 0)
    {
        const int iStart = emails[iAbuse].iStart, iEnd = iStart + emails[iAbuse].iLength;
        m_wsChosenContact = m_textResults->GetTextRange(iStart, iEnd);
        if (m_prefs.Get(Pref::AutoWhoIsAbuse))
            m_textResults->SetSelection(iStart, iEnd);
    }
    m_host.ShowNextStep(WhoIsNextStep::PutToMain);
    if (m_prefs.Get(Pref::IanaDefault))
        m_choiceProxy->SetSelection(0);
    EndBusy();
}
