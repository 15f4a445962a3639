// After a paste: selects the relay to report, found by the Received-chain
// walk, and says in the status bar why (or why nothing was selected).
#include "frame/MyFrame.h"

#include "core/config/Preferences.h"
#include "core/text/ReceivedChain.h"
#include "frame/MessageCtrl.h"


void MyFrame::SelectReceivedRelay()
{
    if (!PrefBool(IE_AUTO_RECD_FROM))
        return;
    // The options dialog refuses entries that are not networks; a settings
    // file edited by hand may still hold some, which are passed over and named.
    const NetworkList list = ParseNetworkList(PrefText(IE_TRUSTED_RELAYS).utf8_string());
    const TrustedNetworks trusted(list.networks);
    const std::string_view text = m_textMessage->GetBytes();
    const RelayFinding finding = FindRelay(ReadReceivedHops(text), trusted);
    const wxString wsTrusted = wxString::FromUTF8(trusted.Describe(_("private").utf8_string()));
    const int iLine = static_cast<int>(finding.hop.iLine) + 1;

    wxString wsStatus;
    switch (finding.verdict)
    {
    case RelayVerdict::Found:
        m_textMessage->SetSelection(static_cast<int>(finding.hop.addressText.start),
                                    static_cast<int>(finding.hop.addressText.End()));
        wsStatus = wxString::Format(_("first untrusted relay: line %d; trusted: %s"), iLine, wsTrusted);
        break;
    case RelayVerdict::AllTrusted:
        wsStatus = wxString::Format(_("no untrusted relay: every Received line comes from a trusted network; trusted: %s"),
                                    wsTrusted);
        break;
    case RelayVerdict::Unreadable:
        wsStatus = wxString::Format(_("no readable address in the Received line on line %d, nothing selected; trusted: %s"),
                                    iLine, wsTrusted);
        break;
    case RelayVerdict::NoChain:
        wsStatus = _("no Received line names the host the message came from; nothing selected");
        break;
    }
    if (!list.refused.empty())
    {
        wxString wsRefused;
        for (const std::string& entry : list.refused)
            wsRefused << (wsRefused.empty() ? "" : ", ") << wxString::FromUTF8(entry);
        wsStatus << wxString::Format(_(" (not networks, passed over: %s)"), wsRefused);
    }
    SetStatusText(wsStatus, 1);
}
