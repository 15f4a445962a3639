/*
 * Plans and applies the munging passes on a MungeTarget, and words their notes for the log. Each
 * plan is made from the target's current bytes and applied before the next is made, because an
 * edit moves the text behind it. The mailbox name found by the header pass feeds the later ones.
 */
#include "core/road/MungeMessage.h"

#include "core/text/TextDecoding.h"

#include <wx/intl.h>

namespace
{
std::string Utf8(const wxString& text)
{
    // Passing the length keeps text after an embedded NUL, which a plain C string would lose.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

// The parts to decode: those whose decoded text holds the user's address or
// the mailbox name of the "To: " header.
EncodedPartPlan PlanPartDecoding(std::string_view text, const MungeWords& words, const std::vector<OwnAddress>& own)
{
    std::string mailbox;
    // Run here just for the mailbox name. Its edits are thrown away: decoding the parts will
    // change the text they were planned for.
    PlanHeaderMunge(text, words, &mailbox);
    // The test for an empty mailbox is needed, since find would report an empty string in every
    // part.
    const auto holdsAddress = [&own, &mailbox](std::string_view part) {
        return !FindOwnAddresses(part, own).empty() || (!mailbox.empty() && part.find(mailbox) != std::string::npos);
    };
    return PlanEncodedPartDecoding(text, holdsAddress);
}
} // namespace

MungeWords DefaultMungeWords()
{
    // Filled by position, so the order must follow the fields of MungeWords. The words are
    // translated and so depend on the language in use.
    return {Utf8(_("**Deleted**")),
            Utf8(_("To: ")),
            {Utf8(_("Cc: ")), Utf8(_("X-Envelope-To: ")), Utf8(_("Apparently-To: ")), Utf8(_("Delivered-To: ")),
             Utf8(_("X-Original-To: ")), Utf8(_("Envelope-To: "))}};
}

MungeNotes MungeMessage(MungeTarget& target, const MungeWords& words, const std::vector<OwnAddress>& own)
{
    MungeNotes notes;
    // Encoded text parts first, so that the passes below see their decoded text.
    EncodedPartPlan parts = PlanPartDecoding(target.Bytes(), words, own);
    target.Replace(parts.edits);
    notes.parts = std::move(parts.notes);

    std::string mailbox;
    // Lines are added without removing repeats, so one that two passes change is listed twice.
    const auto munge = [&target, &notes](const MungePlan& plan) {
        target.Replace(plan.edits);
        notes.lines.insert(notes.lines.end(), plan.lines.begin(), plan.lines.end());
    };
    // Must come before the passes below, as it fills mailbox for them, this time from the decoded
    // text.
    munge(PlanHeaderMunge(target.Bytes(), words, &mailbox));
    // Encoded header words before the passes over the raw text: those cannot see into them.
    munge(PlanEncodedWordMunge(target.Bytes(), mailbox, own, words.marker));
    if (!mailbox.empty())
        munge(PlanMailboxMunge(target.Bytes(), mailbox, words.marker));
    if (!own.empty())
        munge(PlanOwnAddressMunge(target.Bytes(), own, words.marker));
    return notes;
}

// Lists the encoded parts first, then the munged lines, whatever their place in the message.
wxString MungeNotesText(const MungeNotes& notes)
{
    wxString wsNotes;
    for (const EncodedPartNote& note : notes.parts)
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
    for (int iLine : notes.lines)
        wsNotes << wxString::Format(_("Munged line %d"), iLine) << "\n";
    return wsNotes;
}
