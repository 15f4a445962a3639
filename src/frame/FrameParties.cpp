// The Parties command: the parties list for the message in the Message
// field, in a window of its own beside the main window; the reports to the
// parties the user ticks go through the Send road one after another.
#include "frame/MyFrame.h"

#include "core/config/DataDir.h"
#include "core/config/Preferences.h"
#include "core/road/RelayPick.h"
#include "frame/MessageCtrl.h"
#include "whois/MyDialogParties.h"

void MyFrame::OnParties(wxCommandEvent& WXUNUSED(event))
{
    if (m_partiesDialog)
    {
        m_partiesDialog->Raise();
        return;
    }
    const std::string_view message = m_textMessage->GetBytes();
    // The relay the WhoIs lookup asked for, else the one the Received chain names.
    wxString wsRelay = GetWhoIsIpAddress();
    if (wsRelay.empty())
        wsRelay = RelayAddressText(PickRelay(message, m_prefs.Get(Pref::TrustedRelays)), message);
    auto* dialog = new MyDialogParties(this, std::string(message), wsRelay.utf8_string(),
                                       PartySearchFromPreferences(m_prefs, DataDir()),
                                       [this, wsRelay](std::vector<FoundParty> parties) {
                                           SendPartyReports(std::move(parties), wsRelay);
                                       },
                                       [this](const CachedLookup& kept) {
                                           KeptAnswers().Store(kept.range, kept.wsText, kept.stored);
                                       });
    m_partiesDialog = dialog;
    dialog->Show();
    dialog->StartLookup();
}

void MyFrame::OnUpdateParties(wxUpdateUIEvent& event)
{
    event.Enable(!IsSending() && m_textMessage->GetLastPosition() > 0);
}
