// After a paste: selects the relay to report, found by the Received-chain
// walk, and says in the status bar why (or why nothing was selected).
#include "frame/MyFrame.h"

#include "core/config/Preferences.h"
#include "core/road/RelayPick.h"
#include "frame/MessageCtrl.h"

void MyFrame::SelectReceivedRelay()
{
    if (!m_prefs.Get(Pref::AutoRecdFrom))
        return;
    const RelayPick pick = PickRelay(m_textMessage->GetBytes(), m_prefs.Get(Pref::TrustedRelays));
    if (pick.finding.verdict == RelayVerdict::Found)
        m_textMessage->SetSelection(static_cast<int>(pick.finding.hop.addressText.start),
                                    static_cast<int>(pick.finding.hop.addressText.End()));
    SetStatusText(pick.wsSummary, 1);
}
