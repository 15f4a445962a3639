// The Message field: pasting and highlighting a spam message, and munging it.
#include "frame/MyFrame.h"

#include "core/config/Preferences.h"
#include "core/text/HighlightPatterns.h"
#include "core/send/SenderConfig.h"
#include "core/text/EncodedParts.h"
#include "core/text/Munging.h"
#include "core/text/TextDecoding.h"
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

// A log line for each encoded text part that was decoded or had to be left.
wxString EncodedPartNotes(const std::vector<EncodedPartNote>& notes)
{
    wxString wsNotes;
    for (const EncodedPartNote& note : notes)
    {
        const wxString wsEncoding = wxString::FromUTF8(note.encoding);
        const int iLine = static_cast<int>(note.iLine);
        switch (note.outcome)
        {
        case PartOutcome::Decoded:
            wsNotes << wxString::Format(_("Decoded the %s text part at line %d to munge the addresses in it"),
                                        wsEncoding, iLine);
            break;
        case PartOutcome::Undecodable:
            wsNotes << wxString::Format(_("The %s text part at line %d does not decode; it was left as it is"),
                                        wsEncoding, iLine);
            break;
        case PartOutcome::UnknownCharset:
            wsNotes << wxString::Format(_("The %s text part at line %d holds an address to munge, but its character "
                                          "set \"%s\" cannot be read; it was left as it is"),
                                        wsEncoding, iLine, TextOfBytes(note.charset));
            break;
        }
        wsNotes << "\n";
    }
    return wsNotes;
}

wxColour PrefColour(int ie)
{
    return wxColour(PrefText(ie));
}
} // namespace

void MyFrame::OnPasteMsg(wxCommandEvent& WXUNUSED(event))
{
    if (IsSending())
        return;
    wxBusyCursor busy;
    const wxColour baseText(_("BLACK"));
    const wxColour baseBack(_("White"));
    m_bScrollPending = false;
    m_bScrollDone = false;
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

    m_textMessage->SetFocus();
    m_textMessage->ReplaceAllBytes(text);
    std::string().swap(text);
    m_textMessage->ApplyBaseStyle(baseText, baseText.IsOk() && baseBack.IsOk() ? baseBack : *wxWHITE);
    m_textMessage->SetEmptySelection(0);
    HighlightMessage();
    SetStatusText(_("Pasted message "), 0);
    SetNextStep(CUE_WHOIS_IP);

    // The view shows the relay address the "Received: from" rule selected,
    // else the first "unknown", after which the caret goes (the caret is one
    // end of the selection, so it moves only when nothing is selected).
    const bool bSelected = !m_textMessage->GetSelectionEmpty();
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
    if (m_unknownMatches.empty() && PrefBool(IE_UNKNOWN_IP_SOUND))
        wxLogMessage(_("No 'unknown' IP addresses found."));
    ReturnFreedMemory();
}

void MyFrame::HighlightMessage()
{
    m_unknownMatches.clear();
    DoColoring(highlight::kUnknown, PrefColour(IE_UNKNOWN_COLOR), false, m_unknownMatches);
    MatchList received, emails, urls, addresses;
    DoColoring(highlight::kReceivedFrom, PrefColour(IE_RECVD_COLOR), false, received);
    DoColoring(highlight::kEmail, PrefColour(IE_EMAIL_COLOR), true, emails);
    DoColoring(highlight::kUrl, PrefColour(IE_URL_COLOR), true, urls);
    DoColoring(highlight::kIpv4, PrefColour(IE_IP_ADDRESS_COLOR), true, addresses);
    MatchList ipv6Addresses;
    DoColoring(highlight::kIpv6, PrefColour(IE_IP_ADDRESS_COLOR), true, ipv6Addresses);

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
        m_textMessage->ApplyColour(ranges, colour, PrefBool(IE_COLORING_FOREGROUND));
}

void MyFrame::OnMunge(wxCommandEvent& WXUNUSED(event))
{
    if (!IsSending())
        Munge();
}

MungeWords MyFrame::MungeWordsShown()
{
    return {Utf8(_("**Deleted**")),
            Utf8(_("To: ")),
            {Utf8(_("Cc: ")), Utf8(_("X-Envelope-To: ")), Utf8(_("Apparently-To: ")), Utf8(_("Delivered-To: ")),
             Utf8(_("X-Original-To: ")), Utf8(_("Envelope-To: "))}};
}

EncodedPartPlan MyFrame::PlanPartDecoding(const MungeWords& words, const std::vector<OwnAddress>& own,
                                          std::string& mailbox) const
{
    PlanHeaderMunge(m_textMessage->GetBytes(), words, &mailbox);
    const auto holdsAddress = [&own, &mailbox](std::string_view text) {
        return !FindOwnAddresses(text, own).empty() || (!mailbox.empty() && text.find(mailbox) != std::string::npos);
    };
    return PlanEncodedPartDecoding(m_textMessage->GetBytes(), holdsAddress);
}

std::string MyFrame::TextMungingWouldDecode() const
{
    std::string mailbox;
    std::string decoded;
    for (const TextEdit& edit : PlanPartDecoding(MungeWordsShown(), SelectedOwnAddresses(), mailbox).edits)
        decoded += edit.text;
    return decoded;
}

void MyFrame::Munge()
{
    if (m_textMessage->GetLength() == 0)
        return;

    const MungeWords words = MungeWordsShown();
    const std::vector<OwnAddress> own = SelectedOwnAddresses();
    std::string mailbox;
    // Encoded text parts first, so that the passes below see their decoded text.
    const EncodedPartPlan parts = PlanPartDecoding(words, own, mailbox);
    m_textMessage->ReplaceRanges(parts.edits);
    wxString wsNotes = EncodedPartNotes(parts.notes);

    const MungePlan headers = PlanHeaderMunge(m_textMessage->GetBytes(), words, &mailbox);
    m_textMessage->ReplaceRanges(headers.edits);
    std::vector<int> lines = headers.lines;
    const auto munge = [this, &lines](const MungePlan& plan) {
        m_textMessage->ReplaceRanges(plan.edits);
        lines.insert(lines.end(), plan.lines.begin(), plan.lines.end());
    };
    // Encoded header words before the passes over the raw text: those cannot see into them.
    munge(PlanEncodedWordMunge(m_textMessage->GetBytes(), mailbox, own, words.marker));
    if (!mailbox.empty())
        munge(PlanMailboxMunge(m_textMessage->GetBytes(), mailbox, words.marker));
    if (!own.empty())
        munge(PlanOwnAddressMunge(m_textMessage->GetBytes(), own, words.marker));

    for (int iLine : lines)
        wsNotes << wxString::Format(_("Munged line %d"), iLine) << "\n";
    LogMungeNotes(wsNotes);
    PaintMarkers();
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
    m_textMessage->ReplaceRanges({{selection, Utf8(_("**Deleted**"))}});
    PaintMarkers();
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
