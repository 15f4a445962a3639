// The Message field: pasting and highlighting a spam message, and munging it.
#include "frame/MyFrame.h"

#include "core/config/Preferences.h"
#include "core/intake/MessageHash.h"
#include "core/text/HighlightPatterns.h"
#include "core/send/SenderConfig.h"
#include "core/text/EncodedParts.h"
#include "core/road/MungeMessage.h"
#include "frame/ClipboardText.h"
#include "frame/FreedMemory.h"
#include "frame/MessageCtrl.h"

#include <wx/clipbrd.h>
#include <wx/config.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace
{
std::string Utf8(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}
} // namespace

void MyFrame::OnPasteMsg(wxCommandEvent& WXUNUSED(event))
{
    if (IsSending())
        return;
    SetStatusText(_(""), 0);
    std::string text;
    {
        // Closed again before the text is selected in: on some platforms
        // selecting text claims the clipboard's primary selection.
        wxClipboardLocker clipboard;
        if (!clipboard)
            return;
        // Only the UTF-8 form outlives this block: the clipboard's wide-character
        // copies (four bytes a character) are gone before the field takes its own.
        if (!ReadClipboardText(text))
        {
            wxMessageBox(_("No Text data in clipboard"), _("Error"), wxOK);
            return;
        }
    }
    m_iShownQueueRow = kNoQueueRow;
    ShowMessage(std::move(text), _("Pasted message "));
}

void MyFrame::ShowMessage(std::string text, const wxString& wsStatus)
{
    wxBusyCursor busy;
    const wxColour baseText(_("BLACK"));
    const wxColour baseBack(_("White"));
    m_bScrollPending = false;
    m_bScrollDone = false;
    SetStatusText(_(""), 0);

    m_textMessage->SetFocus();
    m_givenMessage.hash = MessageHash(text);
    m_givenMessage.fieldHash = m_givenMessage.hash;
    m_textMessage->ReplaceAllBytes(text);
    std::string().swap(text);
    m_textMessage->ApplyBaseStyle(baseText, baseText.IsOk() && baseBack.IsOk() ? baseBack : *wxWHITE);
    m_textMessage->SetEmptySelection(0);
    HighlightMessage();
    SetStatusText(wsStatus, 0);

    // The view shows the relay address the "Received: from" rule selected,
    // else the first "unknown", after which the caret goes (the caret is one
    // end of the selection, so it moves only when nothing is selected).
    const bool bSelected = !m_textMessage->GetSelectionEmpty();
    // With no relay picked, the user is to select one in the field.
    SetNextStep(bSelected ? CUE_WHOIS_IP : CUE_MESSAGE);
    if (!bSelected && !m_unknownMatches.empty())
        m_textMessage->SetEmptySelection(m_unknownMatches.front().iStart + 7);
    if (bSelected || !m_unknownMatches.empty())
    {
        m_iScrollTarget = bSelected ? m_textMessage->GetSelectionStart() : m_unknownMatches.front().iStart;
        m_textMessage->ScrollToPosition(m_iScrollTarget);
        m_bScrollPending = true;
        m_bScrollDone = false;
        m_iScrollCount = 0;
    }
    if (m_unknownMatches.empty() && m_prefs.Get(Pref::UnknownIpSound))
        wxLogMessage(_("No 'unknown' IP addresses found."));
    ReturnFreedMemory();
}

void MyFrame::HighlightMessage()
{
    m_unknownMatches.clear();
    DoColoring(highlight::kUnknown, wxColour(m_prefs.Get(Pref::UnknownColour)), false, m_unknownMatches);
    MatchList received, emails, urls, addresses;
    DoColoring(highlight::kReceivedFrom, wxColour(m_prefs.Get(Pref::ReceivedColour)), false, received);
    DoColoring(highlight::kEmail, wxColour(m_prefs.Get(Pref::EmailColour)), true, emails);
    DoColoring(highlight::kUrl, wxColour(m_prefs.Get(Pref::UrlColour)), true, urls);
    DoColoring(highlight::kIpv4, wxColour(m_prefs.Get(Pref::IpAddressColour)), true, addresses);
    MatchList ipv6Addresses;
    DoColoring(highlight::kIpv6, wxColour(m_prefs.Get(Pref::IpAddressColour)), true, ipv6Addresses);

    SelectReceivedRelay();
}

void MyFrame::DoColoring(const wxString& wsPattern, const wxColour& colour, bool bRegEx, MatchList& matches)
{
    matches.clear();
    const std::string_view text = m_textMessage->GetBytes();
    const std::string pattern = Utf8(wsPattern);
    ByteRanges ranges;
    if (bRegEx)
    {
        const PosixRegex* regex = highlight::Matcher(pattern);
        wxCHECK_RET(regex && regex->IsValid(), "not a highlighting expression: " + pattern);
        ranges = regex->FindAll(text, ResumeAfterMatch::SkipOneChar);
    }
    else
    {
        ranges = FindPlainText(text, pattern);
    }

    matches.reserve(ranges.size());
    for (const ByteRange& r : ranges)
    {
        const int iStart = static_cast<int>(r.start);
        matches.push_back({m_textMessage->LineFromPosition(iStart), iStart, static_cast<int>(r.length)});
    }
    // A colour text the toolkit cannot read leaves the matches unpainted.
    if (colour.IsOk())
        m_textMessage->ApplyColour(ranges, colour, m_prefs.Get(Pref::ColouringForeground));
}

void MyFrame::OnMunge(wxCommandEvent& WXUNUSED(event))
{
    if (!IsSending())
        Munge();
}

namespace
{
// The Message field as the text munging works on: edits go in place, so the
// colours outside them stay.
class FieldMungeTarget : public MungeTarget
{
public:
    explicit FieldMungeTarget(MessageCtrl& field) : m_field(field) {}
    std::string_view Bytes() const override { return m_field.GetBytes(); }
    void Replace(const TextEdits& edits) override { m_field.ReplaceRanges(edits); }

private:
    MessageCtrl& m_field;
};
} // namespace

void MyFrame::Munge()
{
    if (m_textMessage->GetLength() == 0)
        return;
    const bool bGiven = FieldHoldsGivenMessage();
    FieldMungeTarget field(*m_textMessage);
    LogMungeNotes(MungeNotesText(MungeMessage(field, DefaultMungeWords(), SelectedOwnAddresses())));
    PaintMarkers();
    KeepGivenMessageAcrossMunge(bGiven);
}

bool MyFrame::FieldHoldsGivenMessage() const
{
    return !m_givenMessage.hash.empty() && MessageHash(m_textMessage->GetBytes()) == m_givenMessage.fieldHash;
}

void MyFrame::KeepGivenMessageAcrossMunge(bool bGiven)
{
    if (bGiven)
        m_givenMessage.fieldHash = MessageHash(m_textMessage->GetBytes());
}

std::string MyFrame::GivenMessageHash() const
{
    return FieldHoldsGivenMessage() ? m_givenMessage.hash : MessageHash(m_textMessage->GetBytes());
}

std::vector<OwnAddress> MyFrame::SelectedOwnAddresses() const
{
    wxConfigBase* config = wxConfigBase::Get(false);
    const wxString wsSender = m_choiceFrom->GetStringSelection();
    if (!config || wsSender.empty())
        return {};
    return OwnAddressesOf(ReadSenderConfig(*config, wsSender));
}

void MyFrame::OnMungeSelected(wxCommandEvent& WXUNUSED(event))
{
    if (IsSending())
        return;
    const int iStart = m_textMessage->GetSelectionStart();
    const int iEnd = m_textMessage->GetSelectionEnd();
    if (iStart == iEnd)
        return;

    const int iLast = m_textMessage->PositionBefore(iEnd);
    const int iFirstLine = m_textMessage->LineFromPosition(iStart);
    const int iFirstColumn = m_textMessage->CharColumn(iStart);
    const int iLastLine = m_textMessage->LineFromPosition(iLast);
    const int iLastColumn = m_textMessage->CharColumn(iLast);

    const ByteRange selection{static_cast<size_t>(iStart), static_cast<size_t>(iEnd - iStart)};
    const bool bGiven = FieldHoldsGivenMessage();
    m_textMessage->ReplaceRanges({{selection, DefaultMungeWords().marker}});
    PaintMarkers();
    KeepGivenMessageAcrossMunge(bGiven);
    LogMungeNotes(wxString::Format(_("Munged Selection: line %d:%d - %d:%d"), iFirstLine + 1, iFirstColumn,
                                   iLastLine + 1, iLastColumn) +
                  "\n");
}

void MyFrame::PaintMarkers()
{
    MatchList markers;
    DoColoring(_("**Deleted**"), wxColour(255, 0, 0), false, markers);
}

// Each note goes to the report log file and, as its own line, to the Report Log pane.
// All notes of one command are written at once: one file access, one pane update.
void MyFrame::LogMungeNotes(const wxString& wsNotes)
{
    if (wsNotes.empty())
        return;
    WriteLog(LOG_TO_FILE, wsNotes);
    m_textReportLog->AppendText(wsNotes);
}
