// Highlighting of a WhoIs answer once the server has closed the connection.
#include "whois/MyDialogWhoIs.h"

#include "app/Norvex.h"
#include "config/Preferences.h"
#include "frame/MessageCtrl.h"
#include "whois/WhoIsResultScan.h"

#include <wx/colour.h>

namespace
{
// The same e-mail expression as the Message field's.
const char* const kEmailPattern = "([a-zA-Z0-9._%-]+)@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,4}";

wxString Pref(int index)
{
    return g_iniPrefs.data[index].dataCurrent.wsVal;
}

// PLACEHOLDER until the shared matcher lands.
std::vector<std::pair<size_t, size_t>> RegexMatches(const wxString&, const wxString&)
{
    return {};
}
} // namespace

int MyDialogWhoIs::WhoIsDoColoring(const wxString& wsPattern, const wxString& wsColour, bool bRegEx, bool bIgnoreCase,
                                   MatchList& matches)
{
    const wxString text = m_textResults->GetText();
    const LineIndex lines(text);
    const wxColour colour(wsColour);
    const bool bForeground = g_iniPrefs.data[IE_COLORING_FOREGROUND].dataCurrent.bVal;

    std::vector<std::pair<size_t, size_t>> found;
    if (bRegEx)
        found = RegexMatches(text, wsPattern);
    else
        for (size_t start : FindPlainOccurrences(text, wsPattern, bIgnoreCase))
            found.emplace_back(start, wsPattern.length());

    for (const auto& [start, length] : found)
    {
        ColourResults(start, start + length, colour, bForeground);
        matches.push_back({lines.LineOf(start), static_cast<int>(start), static_cast<int>(length)});
    }
    return found.empty() ? -1 : static_cast<int>(found.front().first);
}

void MyDialogWhoIs::HighlightResults()
{
    MatchList emails, abuse, other;
    WhoIsDoColoring(kEmailPattern, Pref(IE_WHOIS_EMAIL_COLOR), true, false, emails);
    if (g_pApp)
        for (const wxString& wsAbuse : g_pApp->asAbuseStrings)
            WhoIsDoColoring(wsAbuse, Pref(IE_ABUSE_COLOR), false, true, abuse);
    WhoIsDoColoring(_("Referral"), Pref(IE_WHOIS_REFERRAL_COLOR), false, true, other);
    WhoIsDoColoring(_("Whois"), Pref(IE_WHOIS_WHOIS_COLOR), false, true, other);
    const int iPostmaster = WhoIsDoColoring(_("postmaster"), Pref(IE_POSTMASTER_COLOR), false, true, other);
    const int iHostmaster = WhoIsDoColoring(_("hostmaster"), Pref(IE_HOSTMASTER_COLOR), false, true, other);

    const int iAbuse = PickAbuseAddress(emails, abuse);
    const int iTarget = PickScrollTarget(emails, iAbuse, iPostmaster, iHostmaster);

    const int iVisibleLines = m_textResults->LinesOnScreen();
    const int iLastLine = m_textResults->GetLineCount() - 1;
    const int iTargetLine = std::min(m_textResults->LineFromPosition(iTarget), iLastLine);
    const int iShowLine = iTargetLine + iVisibleLines / 2;
    if (iShowLine > iLastLine)
        m_textResults->ShowPosition(m_textResults->GetLastPosition());
    else
        m_textResults->ShowPosition(m_textResults->PositionFromLine(iShowLine));

    if (MyFrame* frame = Frame())
        frame->SetStatus(wxString(), 1);
    if (g_iniPrefs.data[IE_AUTO_WHOIS_ABUSE].dataCurrent.bVal && iAbuse >= 0)
        m_textResults->SetSelection(emails[iAbuse].iStart, emails[iAbuse].iStart + emails[iAbuse].iLength);
    SetNextStep(CUE_PUT_TO_MAIN);
    if (g_iniPrefs.data[IE_IANA_DEFAULT].dataCurrent.bVal)
        m_choiceProxy->SetSelection(0);
    EndBusy();
}

void MyDialogWhoIs::ColourResults(size_t, size_t, const wxColour&, bool)
{
    // PLACEHOLDER until the shared range styling lands.
}
