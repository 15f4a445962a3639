// The WhoIs dialog: looks an address up on a WHOIS server, shows and
// highlights the answer and hands the picked address to the main window.
#pragma once

#include "core/whois/IanaRegistry.h"
#include "core/whois/WhoIsWire.h"
#include "frame/MyFrame.h"
#include "gui/MyBaseDialogWhoIs.h"

#include <wx/socket.h>

class wxConfigBase;

class MyDialogWhoIs : public MyBaseDialogWhoIs
{
public:
    explicit MyDialogWhoIs(wxWindow* parent);
    ~MyDialogWhoIs() override;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // True while no query connection is open.
    bool IsConnectionClosed() const { return m_bConnectionClosed; }
    // Closes the open query at the user's request and marks the pane.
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
    void OnSocketEvent(wxSocketEvent& event);

private:
    friend class WhoIsDialogPeer;

    // --- query (WhoIsQuery.cpp)
    void StartLookup();
    void Refuse(const wxString& wsMessage);
    void OnConnected();
    void OnInput();
    // One read of the answer; false when the query stopped reading.
    bool ReadChunk();
    void OnLost();
    // Appends answer text up to the pane's limit; false once the limit is reached.
    bool AppendAnswer(const wxString& wsText);
    // The end of a query: closing lines, socket closed, highlighting.
    void FinishQuery();
    void CloseSocket();
    void BeginBusy();
    void EndBusy();

    // --- server list (WhoIsServers.cpp)
    void FillServerChoice();

    // --- result highlighting (WhoIsHighlight.cpp)
    int WhoIsDoColoring(const wxString& wsPattern, const wxString& wsColour, bool bRegEx, bool bIgnoreCase,
                        MatchList& matches);
    void HighlightResults();

    void Append(const wxString& wsText);
    void StoreTimeouts();
    MyFrame* Frame() const;
    void SetNextStep(int iCue) const;

    IanaRegistry m_registry;
    wxConfigBase* m_pConfig = nullptr;
    wxSocketClient* m_pSocket = nullptr;
    // Tags the current query's socket so that events of an earlier one are ignored.
    unsigned long m_ulQuerySerial = 0;
    bool m_bConnectionClosed = true;
    bool m_bBusy = false;
    wxString m_wsAddress;
    wxString m_wsServer;
    WhoIsChunkDecoder m_decoder;
    size_t m_answerChars = 0;
    bool m_bWarnedLongChunk = false;

    wxDECLARE_EVENT_TABLE();
};
