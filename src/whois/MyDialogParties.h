// The parties list: who can stop the spam of the message (the relay's
// network; for each advertised site its hosting network and its registrar),
// looked up beside the window with a Stop. The user ticks who gets a report;
// the ticked parties are handed back to the caller.
#pragma once

#include "core/road/PartySearch.h"
#include "core/work/BackgroundJob.h"
#include "gui/MyBaseDialogParties.h"

#include <functional>
#include <string>
#include <vector>

class MyDialogParties : public MyBaseDialogParties
{
public:
    using SendParties = std::function<void(std::vector<FoundParty>)>;
    // Keeps a network's answer with the lookups' kept answers.
    using KeepAnswer = std::function<void(const CachedLookup&)>;

    // message: the full source; relay: the relay's address (empty: none).
    MyDialogParties(wxWindow* parent, std::string message, std::string relay, PartySearchSettings settings,
                    SendParties send, KeepAnswer keep);
    ~MyDialogParties() override;

    // Starts the search anew; the list fills as parties are found.
    void StartLookup();
    bool IsLookingUp() const { return m_job.Running(); }

protected:
    void OnSelectParty(wxCommandEvent& event) override;
    void OnTickParty(wxCommandEvent& event) override;
    void OnLookUp(wxCommandEvent& event) override;
    void OnOpenForm(wxCommandEvent& event) override;
    void OnUpdateOpenForm(wxUpdateUIEvent& event) override;
    void OnSendReports(wxCommandEvent& event) override;
    void OnUpdateSendReports(wxUpdateUIEvent& event) override;
    void OnCloseButton(wxCommandEvent& event) override;
    void OnClose(wxCloseEvent& event) override;

private:
    void AddParty(const FoundParty& party);
    void AddNote(const std::string& line);
    void LookupEnded();
    void ShowDetails(int iParty);
    // The selected party's first web form; empty when it has none.
    std::string SelectedForm() const;

    std::string m_message;
    std::string m_relay;
    PartySearchSettings m_settings;
    SendParties m_send;
    KeepAnswer m_keep;
    std::vector<FoundParty> m_parties;  // in the list's order
    BackgroundJob m_job;
};
