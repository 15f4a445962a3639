// The WhoIs dialog: starts a lookup of an address, shows what it reports,
// highlights the answer and hands the picked address back to its host.
#pragma once

#include "core/whois/IanaRegistry.h"
#include "core/whois/LookupHooks.h"
#include "core/whois/LookupThread.h"
#include "core/whois/WhoIsResultScan.h"
#include "core/config/Preferences.h"
#include "gui/MyBaseDialogWhoIs.h"
#include "whois/WhoIsHost.h"

#include <memory>
#include <vector>

class wxConfigBase;

class MyDialogWhoIs : public MyBaseDialogWhoIs, private LookupHooks
{
public:
    // wsAddress (the trimmed selection of the message, possibly empty) is
    // looked up at once when the dialog is shown. The dialog reads the lookup
    // settings from prefs and keeps the chosen server and timeouts there.
    MyDialogWhoIs(wxWindow* parent, WhoIsHost& host, Preferences& prefs, const wxString& wsAddress);
    ~MyDialogWhoIs() override;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // True while no lookup runs.
    bool IsConnectionClosed() const { return !m_pLookup || !m_pLookup->IsRunning(); }
    // Ends the running lookup at the user's request and marks the pane.
    void StopQuery();
    int GetSelectedServer() const { return m_choiceProxy->GetSelection(); }

protected:
    void OnPasteIP(wxCommandEvent& event) override;
    void OnLookItUp(wxCommandEvent& event) override;
    void OnPutItToMain(wxCommandEvent& event) override;
    void OnStopLookup(wxCommandEvent& event) override;
    void OnClearResults(wxCommandEvent& event) override;
    void OnProxySelected(wxCommandEvent& event) override;
    void OnNewProxy(wxCommandEvent& event) override;
    void OnEditProxy(wxCommandEvent& event) override;
    void OnDeleteProxy(wxCommandEvent& event) override;
    void OnApply(wxCommandEvent& event) override;
    void OnAskAgain(wxCommandEvent& event) override;
    void OnUpdateAskAgain(wxUpdateUIEvent& event) override;

private:
    friend class WhoIsDialogPeer;

    // --- lookup (WhoIsQuery.cpp)
    // bAskServers: skip the answer kept from an earlier lookup.
    void StartLookup(bool bAskServers = false);
    void Refuse(const wxString& wsMessage);
    void BeginBusy();
    void EndBusy();
    // What the running lookup reports.
    void Begin() override;
    void Text(const wxString& wsText) override;
    void Status(const wxString& wsText) override;
    void Box(LookupBox kind, const wxString& wsText) override;
    void Answer(const LookupAnswer& answer) override;
    void Finished(LookupEnd end, const wxString& wsMessage) override;
    // A red line that ends the pane's text.
    void AppendEndLine(const wxString& wsText);

    // --- what the answers say (WhoIsAnswers.cpp)
    // Shows a kept answer for the address; false when there is none.
    bool ShowCachedAnswer(const wxString& wsAddress);
    void StoreAnswerInCache();
    // Hands the network and the abuse contacts of the answers to the host.
    void TellWhatWasFound(const wxString& wsAddress);
    // Problems with the cache's file come to the pane.
    void ListenToKeptAnswers();
    // The registry's own abuse contact of the last server that named one,
    // as an index into the e-mail matches; iAbuse when there is none.
    int PreferRegistryContact(const MatchList& emails, int iAbuse) const;
    // The status line when the registry says it has no abuse contact.
    void ShowMissingAbuseContact();

    // --- server list (WhoIsServers.cpp)
    void FillServerChoice();

    // --- result highlighting (WhoIsHighlight.cpp)
    int WhoIsDoColoring(const wxString& wsPattern, const wxString& wsColour, bool bRegEx, bool bIgnoreCase,
                        MatchList& matches);
    void HighlightResults();

    void Append(const wxString& wsText);
    // The text on a line of its own, whatever the pane ends with.
    void AppendLine(const wxString& wsText);
    void StoreTimeouts();
    // IANA's registries as the data folder holds them now.
    void LoadRegistries();

    WhoIsHost& m_host;
    Preferences& m_prefs;
    const wxString m_wsInitialAddress;
    IanaRegistry m_registry;      // IPv4 blocks
    IanaRegistry m_registryIpv6;  // IPv6 networks
    wxConfigBase* m_pConfig = nullptr;
    std::unique_ptr<LookupThread> m_pLookup;
    // What each server's answer said, in the order asked.
    std::vector<LookupAnswer> m_answers;
    // The address the servers were asked about.
    wxString m_wsAsked;
    // The abuse contact the last answer named, which "Put to Main" puts when
    // nothing is selected in the pane.
    wxString m_wsChosenContact;
    // The pane shows a kept answer, which "Ask Again" replaces.
    bool m_bFromCache = false;
    bool m_bBusy = false;
};
