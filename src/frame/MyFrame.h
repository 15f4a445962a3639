// The main window: the workspace for one report at a time.
#pragma once

#include "core/history/ReportHistory.h"
#include "core/oauth/OAuthSignIn.h"
#include "core/road/PartySearch.h"
#include "core/road/ReportJobFor.h"
#include "core/road/ReportFormat.h"
#include "core/text/MatchList.h"
#include "core/text/OwnAddresses.h"
#include "core/whois/LookupCache.h"
#include "gui/MyFrameBase.h"
#include "options/OptionsHost.h"
#include "whois/WhoIsHost.h"

#include <wx/fdrepdlg.h>
#include <wx/help.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <deque>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <vector>


// Flags of WriteLog.
enum
{
    LOG_TO_FILE = 1,
    LOG_TO_PANE = 4
};

// The control the user should press next, drawn bold and red.
enum NextStepCue
{
    CUE_NONE = -1,
    CUE_PASTE_MSG = 0,
    CUE_WHOIS_IP = 1,
    CUE_LOOK_IT_UP = 2,
    CUE_PUT_TO_MAIN = 3,
    CUE_PUT = 4,
    CUE_SEND = 5,
    CUE_MESSAGE = 6 // the Message field: a relay address is to be selected in it
};

class BackgroundJob;
struct ComposedReport;
class FrameSend;
struct FontSettings;
class HistoryDialog;
class MessageQueue;
class PasswordStore;
class Preferences;
class QueueList;
class QueueLoader;
class QueueLookup;
class ReportTransport;
class Spool;
struct HandOverResult;
struct ReportFacts;
struct ReportJob;
struct SessionResult;

class MyFrame : public MyFrameBase, public OptionsHost, public WhoIsHost
{
public:
    // The window reads and changes prefs (the application's settings) and
    // sends reports through transport; both outlive it.
    MyFrame(Preferences& prefs, ReportTransport& transport, wxWindow* parent = nullptr);
    ~MyFrame() override;

    // Next-step cue (CUE_NONE or 0 to 6); redrawn lazily by the sender label's update handler.
    void SetNextStep(int iCue);
    int GetNextStep() const { return m_iNextStep; }

    // Stores the selections and geometry and rewrites the subject and preamble lists.
    void SaveWindowState();

    // Munges the whole Message field (also run by sending).
    void Munge();

    // Report log and IP log.
    void WriteLog(int iFlags, const wxString& wsText);
    // A line of the program's own in the pane and the report log.
    void SayInPane(const wxString& wsLine);
    void WriteIpLog(const wxString& wsRecord);

    // The From address label is redrawn at the next update-interface pass.
    void MarkSenderChanged() { m_bSenderChanged = true; }

    // Start-up fills these in.
    void ApplyMessageFont();
    void EnableTooltipsMenu(bool bChecked);

    void SetStatus(const wxString& wsText, int iField) { SetStatusText(wsText, iField); }
    // Also puts every field's whole text into the status bar's tooltip: a
    // long text is cut at the window's edge.
    void SetStatusText(const wxString& wsText, int iField = 0) override;
    void StartStatusTimer();

    // Controls other parts of the program fill or read.
    wxChoice* GetFromChoice() const { return m_choiceFrom; }
    wxChoice* GetSubjectChoice() const { return m_choiceSubject; }
    wxChoice* GetPreambleChoice() const { return m_choicePreamble; }
    wxTextCtrl* GetToField() const { return m_textTo; }
    wxTextCtrl* GetAbuseAddressField() const { return m_textAbuseAddress; }
    wxTextCtrl* GetReportLogPane() const { return m_textReportLog; }
    MessageCtrl* GetMessageField() const { return m_textMessage; }
    wxButton* GetSendButton() const { return m_buttonSend; }
    wxChoice* GetShapeChoice() const { return m_choiceShape; }

    const wxString& GetReportLogPath() const { return m_wsReportLogPath; }
    bool GetReportLogStatus() const { return m_bReportLogStatus; }
    bool IsHelpAvailable() const { return m_bHelpAvailable; }

    // What the WhoIs dialogs need (NorvexWhoIs.cpp).
    void ShowLookupStatus(const wxString& wsText) override;
    void ShowNextStep(WhoIsNextStep step) override;
    void PutAbuseAddress(const wxString& wsAddress) override;
    void LookupFound(const wxString& wsAddress, const wxString& wsNetwork, const wxArrayString& contacts) override;
    bool OfferRegistryDownload() override;
    LookupCache& KeptAnswers() override { return *m_pKeptAnswers; }
    wxArrayString AbuseStrings() const override;
    void WhoIsDialogDestroyed(wxWindow* dialog) override;

    // The last modeless WhoIs dialog; it clears this when it is destroyed.
    wxWindow* GetCurrentWhoIsDialog() const { return m_pWhoIsDialog; }
    void SetCurrentWhoIsDialog(wxWindow* dialog) { m_pWhoIsDialog = dialog; }
    const wxString& GetWhoIsIpAddress() const { return m_wsWhoIsIp; }
    void SetWhoIsIpAddress(const wxString& ip) { m_wsWhoIsIp = ip; }

protected:
    // Handlers of the layout
    void OnIdle(wxIdleEvent& event) override;
    void OnFind(wxCommandEvent& event) override;
    void OnFindReplace(wxCommandEvent& event) override;
    void OnSend(wxCommandEvent& event) override;
    void OnMunge(wxCommandEvent& event) override;
    void OnHistory(wxCommandEvent& event) override;
    void OnOptions(wxCommandEvent& event) override;
    void OnWhoIsLookup(wxCommandEvent& event) override;
    void OnSetFontMain(wxCommandEvent& event) override;
    void OnSetFontWhoIs(wxCommandEvent& event) override;
    void OnTooltips(wxCommandEvent& event) override;
    void OnClearLog(wxCommandEvent& event) override;
    void OnUpdateClearLog(wxUpdateUIEvent& event) override;
    void OnHelp(wxCommandEvent& event) override;
    void OnUpdateHelp(wxUpdateUIEvent& event) override;
    void OnCheckForUpdates(wxCommandEvent& event) override;
    void OnNewSender(wxCommandEvent& event) override;
    void OnUpdateNewSender(wxUpdateUIEvent& event) override;
    void OnEditSender(wxCommandEvent& event) override;
    void OnUpdateEditSender(wxUpdateUIEvent& event) override;
    void OnDeleteSender(wxCommandEvent& event) override;
    void OnUpdateDeleteSender(wxUpdateUIEvent& event) override;
    void OnPutAbuseAddress(wxCommandEvent& event) override;
    void OnUpdatePutAbuseAddress(wxUpdateUIEvent& event) override;
    void OnClearTo(wxCommandEvent& event) override;
    void OnUpdateClearTo(wxUpdateUIEvent& event) override;
    void OnPasteRecipient(wxCommandEvent& event) override;
    void OnUpdatePasteRecipient(wxUpdateUIEvent& event) override;
    void OnAbuseAt(wxCommandEvent& event) override;
    void OnUpdateAbuseAt(wxUpdateUIEvent& event) override;
    void OnPostmasterAt(wxCommandEvent& event) override;
    void OnUpdatePostmasterAt(wxUpdateUIEvent& event) override;
    void OnUpdateSend(wxUpdateUIEvent& event) override;
    void OnToChanged(wxCommandEvent& event) override;
    void OnShapeChosen(wxCommandEvent& event) override;
    void OnSaveReport(wxCommandEvent& event) override;
    void OnUpdateSaveReport(wxUpdateUIEvent& event) override;
    void OnHandOver(wxCommandEvent& event) override;
    void OnUpdateHandOver(wxUpdateUIEvent& event) override;
    void OnNewSubject(wxCommandEvent& event) override;
    void OnUpdateNewSubject(wxUpdateUIEvent& event) override;
    void OnEditSubject(wxCommandEvent& event) override;
    void OnUpdateEditSubject(wxUpdateUIEvent& event) override;
    void OnDeleteSubject(wxCommandEvent& event) override;
    void OnUpdateDeleteSubject(wxUpdateUIEvent& event) override;
    void OnNewPreamble(wxCommandEvent& event) override;
    void OnUpdateNewPreamble(wxUpdateUIEvent& event) override;
    void OnEditPreamble(wxCommandEvent& event) override;
    void OnUpdateEditPreamble(wxUpdateUIEvent& event) override;
    void OnDeletePreamble(wxCommandEvent& event) override;
    void OnUpdateDeletePreamble(wxUpdateUIEvent& event) override;
    void OnClearMessage(wxCommandEvent& event) override;
    void OnUpdateClearMessage(wxUpdateUIEvent& event) override;
    void OnPasteMsg(wxCommandEvent& event) override;
    void OnUpdatePasteMsg(wxUpdateUIEvent& event) override;
    void OnUpdateMunge(wxUpdateUIEvent& event) override;
    void OnMungeSelected(wxCommandEvent& event) override;
    void OnUpdateMungeSelected(wxUpdateUIEvent& event) override;
    void OnWhoIsIp(wxCommandEvent& event) override;
    void OnUpdateWhoIsIp(wxUpdateUIEvent& event) override;
    void OnParties(wxCommandEvent& event) override;
    void OnUpdateParties(wxUpdateUIEvent& event) override;
    void OnStopWhoIs(wxCommandEvent& event) override;
    void OnUpdateStopWhoIs(wxUpdateUIEvent& event) override;
    void OnExit(wxCommandEvent& event) override;

    // Static event table
    void OnAbout(wxCommandEvent& event);
    void OnFindDialog(wxFindDialogEvent& event);
    void OnUpdateSenderLabel(wxUpdateUIEvent& event);
    void OnSenderText(wxCommandEvent& event);
    void OnStatusTimer(wxTimerEvent& event);

private:
    void SetupHelp();
    // Reads the help book into the help controller the first time help is shown.
    bool LoadHelpBook();
    void RedrawNextStepCue();
    void RefreshSenderLabel();

    // --- window state (main window)
    wxFindReplaceData m_findData;
    wxFindReplaceDialog* m_pFindDialog = nullptr;
    wxFindReplaceDialog* m_pReplaceDialog = nullptr;
    wxHtmlHelpController* m_pHelpController = nullptr;
    wxString m_wsHelpFile;
    bool m_bHelpAvailable = false;
    bool m_bHelpBookLoaded = false;
    MatchList m_unknownMatches;
    bool m_bScrollPending = false;
    bool m_bScrollDone = false;
    int m_iScrollCount = 0;
    int m_iScrollTarget = 0; // the position the idle scrolling brings into view
    int m_iNextStep = CUE_PASTE_MSG;
    bool m_bCueRefreshPending = true;
    bool m_bSenderChanged = false;
    wxWindow* m_pWhoIsDialog = nullptr;
    // Read beside the window from the start, so the first lookup finds it ready.
    std::unique_ptr<LookupCache> m_pKeptAnswers;
    wxString m_wsWhoIsIp;
    wxString m_wsReportLogPath;
    bool m_bReportLogStatus = false;
    bool m_bReportLogFailing = false;  // the user was told; not again until a write works
    wxTimer m_statusTimer;

    // --- message workspace
public:
    // Colours every match of a pattern (plain text or an extended regular
    // expression) in the Message field and lists the matches in `matches`.
    void DoColoring(const wxString& wsPattern, const wxColour& colour, bool bRegEx, MatchList& matches);
    // The "unknown" relays found by the last highlighting.
    const MatchList& GetUnknownMatches() const { return m_unknownMatches; }

private:
    void HighlightMessage();
    // The hash of the message as it was pasted, dropped or taken from the
    // queue: munging (by Send or by hand) keeps it; an edit of the user's
    // makes the field's own hash count.
    std::string GivenMessageHash() const;
    bool FieldHoldsGivenMessage() const;
    void KeepGivenMessageAcrossMunge(bool bGiven);
    struct GivenMessage
    {
        std::string hash;      // of the message as given
        std::string fieldHash; // of the field after the program's own changes to it
    };
    GivenMessage m_givenMessage;
    // With "Enable Auto 'Received from'": selects the relay to report.
    void SelectReceivedRelay();
    void PaintMarkers();
    void LogMungeNotes(const wxString& wsNotes);
    // The addresses of the sender configuration chosen in the From choice.
    std::vector<OwnAddress> SelectedOwnAddresses() const;
    void ToggleFindDialog(wxFindReplaceDialog*& dialog, const wxString& wsTitle, int iStyle);
    void FindInMessage(const wxString& wsText, int iFlags);
    // Shows the font dialog for the four font preferences starting at ieName.
    bool ChooseFont(const FontSettings& keys, wxFont* chosen);

    // --- the queue of messages (FrameQueue.cpp)
public:
    // Puts the messages of each file or folder into the queue, read beside
    // the window; the rows arrive in batches.
    void OpenMailboxes(const std::vector<std::string>& paths);
    // Takes raw message text as a paste does (a drop on the Message field).
    void TakeMessageText(const wxString& text);
    // Takes what "--queue" put into the spool folder (a timer calls it).
    void TakeSpool();
    QueueList* GetQueueList() const { return m_listQueue; }
    // Null until the first message is queued.
    const MessageQueue* GetQueue() const { return m_queue.get(); }
    bool IsReadingMailboxes() const;
    bool IsLookingUpQueue() const;
    // "Send All Looked Up" is going through the rows.
    bool IsSendingQueue() const { return m_queueSend.bRunning; }
    // The queue row whose message the Message field shows, else kNoQueueRow.
    static constexpr size_t kNoQueueRow = static_cast<size_t>(-1);
    size_t GetShownQueueRow() const { return m_iShownQueueRow; }

protected:
    void OnOpen(wxCommandEvent& event) override;
    void OnOpenFolder(wxCommandEvent& event) override;
    void OnQueueRowSelected(wxListEvent& event) override;
    void OnSkipRows(wxCommandEvent& event) override;
    void OnUpdateSkipRows(wxUpdateUIEvent& event) override;
    void OnRemoveRows(wxCommandEvent& event) override;
    void OnUpdateRemoveRows(wxUpdateUIEvent& event) override;
    void OnLookUpAll(wxCommandEvent& event) override;
    void OnUpdateLookUpAll(wxUpdateUIEvent& event) override;
    void OnStopReading(wxCommandEvent& event) override;
    void OnUpdateStopReading(wxUpdateUIEvent& event) override;
    void OnSendAllLookedUp(wxCommandEvent& event) override;
    void OnUpdateSendAllLookedUp(wxUpdateUIEvent& event) override;

private:
    // Shows message text in the field, highlighted as a paste is.
    void ShowMessage(std::string text, const wxString& wsStatus);
    void SetUpQueue();
    MessageQueue& Queue();
    // The count of rows in the status bar's last field.
    void ShowQueueCount();
    // A sent report's row says so.
    void MarkShownRowSent();
    // A row whose message went out before is a duplicate of that report.
    void MarkIfReported(size_t iRow);
    // At the end: the spool's messages that were all reported are deleted.
    void ReleaseReportedSpoolFiles();
    // "Send All Looked Up" (QueueSend.cpp): the next row's report, or the end.
    void StartNextQueueReport();
    bool StartQueueReport(size_t iRow);
    void FinishQueueReport(const SessionResult& result);
    void EndQueueSend();
    // The answer to "report again?".
    enum class Again
    {
        Send,
        Skip,
        StopAll
    };
    struct QueueSend
    {
        std::deque<size_t> rows;         // the rows still to go, in list order
        size_t iCurrent = kNoQueueRow;   // the row whose report is on its way
        bool bRunning = false;
        ReportJob job;                   // the window's choices, for every row
        wxString wsSender;
        SenderConfig sender;
        // What the user answered for a relay and desk, or a report this run sent there.
        std::map<std::pair<std::string, std::string>, Again> decided;
        size_t iSent = 0, iFailed = 0;
    };
    QueueSend m_queueSend;
    std::unique_ptr<MessageQueue> m_queue;
    std::unique_ptr<QueueLoader> m_queueLoader;
    std::unique_ptr<QueueLookup> m_queueLookup;
    std::unique_ptr<Spool> m_spool;
    std::set<std::string> m_spoolFilesRead; // spool files whose every message is in the queue
    wxTimer m_spoolTimer;
    size_t m_iShownQueueRow = kNoQueueRow;

    // --- recipients and named lists
    void RunSenderDialog(bool bEdit);
    bool ConfirmClearTo();
    void InsertRolePrefix(const wxString& wsPrefix);

    // --- report history (FrameHistory.cpp)
public:
    // Opens the history in the data directory (taking in the IP log the first
    // time); what went wrong is a line in the report log pane.
    void OpenHistory();
    ReportHistory& History() { return m_history; }
    // The History window while it is open.
    HistoryDialog* GetHistoryDialog() const { return m_pHistoryDialog; }

private:
    // What the history keeps of the report about to go, beside its job.
    ReportFacts HistoryFactsFor(const ReportJob& job, const wxString& wsSender, const wxString& wsNumber) const;
    // Records the ended report; a line in the pane and the status bar when the history misses it.
    void RecordInHistory(const SessionResult& result);
    // Records a report the user sent from the mail program.
    void RecordHandOverInHistory(const ReportJob& job, const wxString& wsSender, const wxString& wsNumber);
    // Says the line of a report the history missed, or shows the report in the History window.
    void ShowRecorded(const wxString& wsMiss);
    // A line in the pane, the status bar and the report log file.
    void SayHistoryProblem(const wxString& wsLine);
    ReportHistory m_history;
    HistoryDialog* m_pHistoryDialog = nullptr;
    // The last lookup with answers: the relay, its network and abuse contacts.
    wxString m_wsFoundAddress;
    wxString m_wsFoundNetwork;
    wxArrayString m_foundContacts;

    // --- sending
    // Logs the sentence for a socket error code (send/SocketErrors.h).
    void ShowSocketError(int iSocketError);
    void ShowSendButtonAsStop(bool bStop);
    // The job of the report the window holds, for the sender chosen; false
    // (after a box) when a value is missing or unsafe.
    bool PrepareReport(ReportJob& job, wxString& wsSender);
    // The same report composed as Send composes it, with the sender's present
    // number: it is taken only once the report went. None (after a box) when
    // a value is missing or unsafe.
    struct WindowReport;
    std::optional<WindowReport> ComposeWindowReport();
    // After a report went: the workspace is ready for the next message.
    void ClearWorkspaceAfterReport();
    // The shape chosen for the recipient, or remembered for its domain;
    // none: the sender's.
    std::optional<ReportFormat> ChosenShape() const;
    // Offers the shape last used for the recipient's domain (else the
    // sender's) when the domain in the To field changed, or always.
    void OfferShapeForRecipient(bool bAlways);
    // The report's shape is offered again for its recipient's domain.
    void RememberShape(const ReportJob& job);
    // The mail program has the report (or could not take it): asks whether
    // it was sent, and records it when it was.
    void FinishHandOver(const ReportJob& job, const wxString& wsSender, const HandOverResult& result);
    // Takes the report's number, composes and starts the report; to a party
    // of the parties list when one is given.
    void StartReport(ReportJob job, const wxString& wsSender, const FoundParty* party);
    // Takes the number into the job and says in the pane that the report
    // goes; false (after a box) when the settings file is held elsewhere.
    bool BeginReport(ReportJob& job, const wxString& wsSender, const FoundParty* party, wxString& wsTaken);
    void TransmitReport(const ReportJob& job, ComposedReport report, ReportFacts facts);
    // The ended report's history row, number, logs and shape; true when it
    // went (sent or unconfirmed).
    bool RecordEndedReport(const SessionResult& result);
    void FinishOneReport(const SessionResult& result);
    void StartNextPartyReport();
    // Asks whether to report the relay again when the history holds a report
    // of it to one of the contacts within the days the options name
    // (AskReportAgain.cpp); the queue's question can also stop the queue.
    Again AskReportAgain(const wxString& wsRelay, const wxArrayString& contacts, bool bInQueue);
    std::vector<FoundParty> m_partyQueue;  // the parties' reports still to go
    wxString m_wsPartySender;
    ReportJob m_partyJob;                  // the report the window held, for every party
    wxWeakRef<wxWindow> m_partiesDialog;
    std::unique_ptr<PasswordStore> m_passwords;
    std::unique_ptr<BackgroundJob> m_handOver; // made at the first hand-over
    std::string m_shapeDomain;                 // the recipient's domain the shape was offered for
    bool m_bShapeChosen = false;               // the shape shown was chosen or remembered, not the sender's
    Preferences& m_prefs;
    ReportTransport& m_transport;
    std::unique_ptr<FrameSend> m_send;  // made at the first Send
    // The desktop's browser, for a sender's sign-in.
    OpenBrowserHook m_openBrowser = [](const std::string& url) {
        return wxLaunchDefaultBrowser(wxString::FromUTF8(url));
    };

public:
    // A report is on its way (the Send command stops it now).
    bool IsSending() const;
    // A report is being handed to the mail program.
    bool IsHandingOver() const;
    // The outcome of the send: boxes, logs, report number, workspace; then
    // the next party's report, if any.
    void FinishSend(const SessionResult& result);
    // One report to each party, one after another, each with its own number
    // and log lines, the relay in the IP log; the Send button's Stop ends
    // those still to go.
    void SendPartyReports(std::vector<FoundParty> parties, const wxString& wsRelay);
    // Passwords of sender logins for this run (and the keyring behind them).
    PasswordStore& Passwords();
    // How a sender's sign-in opens the provider's page (the tests play the browser).
    void SetBrowserOpener(OpenBrowserHook openBrowser) { m_openBrowser = std::move(openBrowser); }

private:

    // --- whois

    // --- options and updates
public:
    // Offers a newer web copy of the registry file; quiet keeps "you have the
    // latest" to itself (the start-up check).
    void CheckIanaUpdate(bool bQuiet);

    // What the options dialog asks of the main window.
    wxString CheckRegistryNow() override;
    void ClearLogFile(bool bIpLog) override;
    void EnableLogMenuItem(int id, bool bEnable) override;
    int GetCheckForUpdatesMenuId() const { return m_menuItemCheckUpdates->GetId(); }
    int GetOptionsMenuId() const { return m_menuItemOptions->GetId(); }

protected:
    void OnClearIpLog(wxCommandEvent& event) override;

private:
    // Downloads the RDAP bootstrap files and the IPv6 registry beside the
    // registry and says in the log pane what became of each.
    // Downloads IANA's web copy; false (after a box) when the download failed,
    // bRegistry false when what came is not a registry.
    bool FetchIanaRegistry(const wxString& wsDownloadPath, wxString& wsNewDate, bool& bRegistry);
    // Makes the download the registry file; false (after a box) when it cannot.
    bool InstallIanaUpdate(const wxString& wsDownloadPath, const wxString& wsNewDate);

    wxDECLARE_EVENT_TABLE();
};
