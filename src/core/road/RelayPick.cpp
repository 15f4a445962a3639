/*
 * Finds the relay to report by running the message's Received hops against the trusted networks,
 * and words the verdict for the user. PickRelay does the search and keeps the finding;
 * RelayAddressText later cuts the address out of the message at the position that finding holds.
 */
#include "core/road/RelayPick.h"

#include <wx/intl.h>

RelayPick PickRelay(std::string_view message, const wxString& wsTrusted)
{
    // The options dialog refuses entries that are not networks; a settings
    // file edited by hand may still hold some, which are passed over and named.
    const NetworkList list = ParseNetworkList(wsTrusted.utf8_string());
    const TrustedNetworks trusted(list.networks);
    RelayPick pick;
    pick.finding = FindRelay(ReadReceivedHops(message), trusted);
    pick.refused = list.refused;
    const wxString wsTrustedText = wxString::FromUTF8(trusted.Describe(_("private").utf8_string()));
    const int iLine = static_cast<int>(pick.finding.hop.iLine) + 1;
    wxString& wsSummary = pick.wsSummary;
    switch (pick.finding.verdict)
    {
    case RelayVerdict::Found:
        wsSummary = wxString::Format(_("first untrusted relay: line %d; trusted: %s"), iLine, wsTrustedText);
        break;
    case RelayVerdict::AllTrusted:
        wsSummary = wxString::Format(
            _("no untrusted relay: every Received line comes from a trusted network; trusted: %s"), wsTrustedText);
        break;
    case RelayVerdict::Unreadable:
        wsSummary = wxString::Format(
            _("no readable address in the Received line on line %d, nothing selected; trusted: %s"), iLine,
            wsTrustedText);
        break;
    case RelayVerdict::NoChain:
        wsSummary = _("no Received line names the host the message came from; nothing selected");
        break;
    }
    // Passed-over entries are named after any verdict, since a network missing from the trusted
    // list can change which relay is picked.
    if (!list.refused.empty())
    {
        wxString wsRefused;
        for (const std::string& entry : list.refused)
            wsRefused << (wsRefused.empty() ? "" : ", ") << wxString::FromUTF8(entry);
        wsSummary << wxString::Format(_(" (not networks, passed over: %s)"), wsRefused);
    }
    return pick;
}

// The finding holds a position and not the text, so `message` must be the same source PickRelay
// was given.
wxString RelayAddressText(const RelayPick& pick, std::string_view message)
{
    if (pick.finding.verdict != RelayVerdict::Found)
        return wxString();
    const ByteRange& r = pick.finding.hop.addressText;
    const std::string_view text = message.substr(r.start, r.length);
    return wxString::FromUTF8(text.data(), text.size());
}
