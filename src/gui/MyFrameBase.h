///////////////////////////////////////////////////////////////////////////
// Main window layout. This class only builds the controls and connects
// their events to virtual handlers; behaviour lives in MyFrame.
///////////////////////////////////////////////////////////////////////////
#pragma once

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

// Declares the main window as a frame to be derived from: fixed control ids, protected pointers to
// the widgets, and one virtual handler for each kind of user action or update request. The
// constructor creates the widgets and connects their events to the handlers; a derived class then
// reads and changes the widgets through the pointers and overrides the handlers it needs. The two
// control classes named first are used only through pointers, so forward declarations are enough
// here, but code that calls their methods has to include their own headers.
class MessageCtrl;
class QueueList;

// Ids for controls and menu items that need a known number; the rest use wxID_ANY or a stock id.
// The values stay below the range 4999 to 5999 that wxWidgets reserves for its own ids. ID_SEND,
// ID_MUNGE, ID_SAVE_REPORT and ID_HAND_OVER are each shared on purpose by a menu item and a button
// for the same action. Otherwise every value must be unique, since events bound by id would reach
// the wrong handler.
enum
{
    ID_MAIN_FRAME = 1000,
    ID_MENU_FIND = 1001,
    ID_SEND = 1002,
    ID_MUNGE = 1003,
    ID_MENU_CLEAR_LOG = 1004,
    ID_MENU_CLEAR_IPLOG = 1005,
    ID_MENU_HISTORY = 1006,
    ID_CHOICE_FROM = 1007,
    ID_FROM_ADDRESS_LABEL = 1008,
    ID_NEW_SENDER = 1009,
    ID_EDIT_SENDER = 1010,
    ID_TEXT_TO = 1011,
    ID_PUT = 1012,
    ID_TEXT_ABUSE_ADDRESS = 1013,
    ID_CLEAR_TO = 1014,
    ID_PASTE_TO = 1015,
    ID_PASTE_MSG = 1016,
    ID_WHOIS_IP = 1017,
    ID_MESSAGE_FIELD = 1018,
    ID_MESSAGE_BOX = 1040,
    ID_CHOICE_SHAPE = 1041,
    ID_SAVE_REPORT = 1042,
    ID_HAND_OVER = 1043,
    // The values are not in sequence: this one is 1075, while the next line goes back to 1044.
    // Look through the whole list, not just its last entry, before choosing a new number.
    ID_PARTIES = 1075,
    ID_QUEUE_LIST = 1044
};

// The base handlers do nothing except pass the event on, so this class can be shown alone but does
// no work. Handlers are protected, as they are meant to be overridden and to be called through the
// event connections.
class MyFrameBase : public wxFrame
{
public:
    // Every argument but the parent has a default. The title goes to wxFrame as it stands: nothing
    // here fills in the %d marks, so a derived class has to format the text and set it. The
    // default title is translated at each call, not once at start-up. wxFULL_REPAINT_ON_RESIZE
    // redraws the whole window whenever its size changes, not just the newly exposed part.
    MyFrameBase(wxWindow* parent, wxWindowID id = ID_MAIN_FRAME,
                const wxString& title = _("wxWidgets Vardel - Version %d.%d - Build: %d"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(609, 784),
                long style = wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE);
    // Virtual through wxFrame, so deleting the window through a base pointer also runs the
    // destructor of the derived class.
    ~MyFrameBase() override;

protected:
    // The pointers are null until the constructor body assigns them and are valid once it has
    // finished, so a derived constructor can use them in its own body. wxWidgets owns the objects;
    // do not delete them or keep copies that outlive the window.
    wxMenuBar* m_menubar = nullptr;
    wxMenu* m_menuFile = nullptr;
    wxMenu* m_menuOptions = nullptr;
    wxMenu* m_menuHelp = nullptr;
    wxMenuItem* m_menuItemFind = nullptr;
    wxMenuItem* m_menuItemFindReplace = nullptr;
    wxMenuItem* m_menuItemSend = nullptr;
    wxMenuItem* m_menuItemMunge = nullptr;
    wxMenuItem* m_menuItemHistory = nullptr;
    wxMenuItem* m_menuItemSaveReport = nullptr;
    wxMenuItem* m_menuItemHandOver = nullptr;
    wxMenuItem* m_menuItemExit = nullptr;
    wxMenuItem* m_menuItemOptions = nullptr;
    wxMenuItem* m_menuItemWhoIsLookup = nullptr;
    wxMenuItem* m_menuItemFontMain = nullptr;
    wxMenuItem* m_menuItemFontWhoIs = nullptr;
    wxMenuItem* m_menuItemTooltips = nullptr;
    wxMenuItem* m_menuItemClearLog = nullptr;
    wxMenuItem* m_menuItemClearIpLog = nullptr;
    wxMenuItem* m_menuItemHelp = nullptr;
    wxMenuItem* m_menuItemCheckUpdates = nullptr;
    wxMenuItem* m_menuItemAbout = nullptr;

    wxPanel* m_panel = nullptr;
    // Senders, subjects and preambles follow one pattern: a list to choose from, with New, Edit
    // and Delete buttons beside it. The lists are created empty, and filling them is left to the
    // derived class.
    wxChoice* m_choiceFrom = nullptr;
    wxStaticText* m_staticFromAddress = nullptr;
    wxButton* m_buttonNewSender = nullptr;
    wxButton* m_buttonEditSender = nullptr;
    wxButton* m_buttonDeleteSender = nullptr;
    wxTextCtrl* m_textTo = nullptr;
    wxButton* m_buttonPut = nullptr;
    wxTextCtrl* m_textAbuseAddress = nullptr;
    wxButton* m_buttonClearTo = nullptr;
    wxButton* m_buttonPasteTo = nullptr;
    wxButton* m_buttonAbuseAt = nullptr;
    wxButton* m_buttonPostmasterAt = nullptr;
    // Filled by the constructor, unlike the other lists, with the entry at index 0 selected.
    wxChoice* m_choiceShape = nullptr;
    wxButton* m_buttonSend = nullptr;
    wxButton* m_buttonSaveReport = nullptr;
    wxButton* m_buttonHandOver = nullptr;
    wxChoice* m_choiceSubject = nullptr;
    wxButton* m_buttonNewSubject = nullptr;
    wxButton* m_buttonEditSubject = nullptr;
    wxButton* m_buttonDeleteSubject = nullptr;
    wxChoice* m_choicePreamble = nullptr;
    wxButton* m_buttonNewPreamble = nullptr;
    wxButton* m_buttonEditPreamble = nullptr;
    wxButton* m_buttonDeletePreamble = nullptr;
    wxButton* m_buttonClearMessage = nullptr;
    wxButton* m_buttonPasteMsg = nullptr;
    wxButton* m_buttonMunge = nullptr;
    wxButton* m_buttonMungeSelected = nullptr;
    wxButton* m_buttonWhoIsIp = nullptr;
    wxButton* m_buttonParties = nullptr;
    wxButton* m_buttonStopWhoIs = nullptr;
    wxButton* m_buttonExit = nullptr;
    MessageCtrl* m_textMessage = nullptr;
    wxMenuItem* m_menuItemOpen = nullptr;
    wxMenuItem* m_menuItemOpenFolder = nullptr;
    QueueList* m_listQueue = nullptr;
    wxButton* m_buttonSkipRows = nullptr;
    wxButton* m_buttonRemoveRows = nullptr;
    wxButton* m_buttonStopReading = nullptr;
    wxButton* m_buttonLookUpAll = nullptr;
    wxButton* m_buttonSendAll = nullptr;
    wxTextCtrl* m_textReportLog = nullptr;
    wxStatusBar* m_statusBar = nullptr;

    // Handlers, in the order of the design; each lets the event pass on.
    virtual void OnIdle(wxIdleEvent& event) { event.Skip(); }
    virtual void OnOpen(wxCommandEvent& event) { event.Skip(); }
    virtual void OnOpenFolder(wxCommandEvent& event) { event.Skip(); }
    virtual void OnQueueRowSelected(wxListEvent& event) { event.Skip(); }
    virtual void OnSkipRows(wxCommandEvent& event) { event.Skip(); }
    // The OnUpdate... methods take a wxUpdateUIEvent and run repeatedly without any user action.
    // An override sets the state with event.Enable() and should not change data or take long.
    virtual void OnUpdateSkipRows(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnRemoveRows(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateRemoveRows(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnLookUpAll(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateLookUpAll(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnSendAllLookedUp(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateSendAllLookedUp(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnStopReading(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateStopReading(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnFind(wxCommandEvent& event) { event.Skip(); }
    virtual void OnFindReplace(wxCommandEvent& event) { event.Skip(); }
    // Reached from the menu item and from the button, both with the id ID_SEND. An override that
    // has to tell them apart can compare event.GetEventType() with wxEVT_MENU and wxEVT_BUTTON.
    // The same holds for OnMunge, OnSaveReport and OnHandOver.
    virtual void OnSend(wxCommandEvent& event) { event.Skip(); }
    virtual void OnMunge(wxCommandEvent& event) { event.Skip(); }
    virtual void OnHistory(wxCommandEvent& event) { event.Skip(); }
    virtual void OnOptions(wxCommandEvent& event) { event.Skip(); }
    virtual void OnWhoIsLookup(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSetFontMain(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSetFontWhoIs(wxCommandEvent& event) { event.Skip(); }
    virtual void OnTooltips(wxCommandEvent& event) { event.Skip(); }
    virtual void OnClearLog(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateClearLog(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnClearIpLog(wxCommandEvent& event) { event.Skip(); }
    virtual void OnHelp(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateHelp(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnCheckForUpdates(wxCommandEvent& event) { event.Skip(); }
    virtual void OnNewSender(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateNewSender(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnEditSender(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateEditSender(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnDeleteSender(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateDeleteSender(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnPutAbuseAddress(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdatePutAbuseAddress(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnClearTo(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateClearTo(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnPasteRecipient(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdatePasteRecipient(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnAbuseAt(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateAbuseAt(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnPostmasterAt(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdatePostmasterAt(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnUpdateSend(wxUpdateUIEvent& event) { event.Skip(); }
    // Runs for each change of the To field, including those made by the program with SetValue. An
    // override that itself calls SetValue on that field would trigger this handler again.
    virtual void OnToChanged(wxCommandEvent& event) { event.Skip(); }
    virtual void OnShapeChosen(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSaveReport(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateSaveReport(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnHandOver(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateHandOver(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnNewSubject(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateNewSubject(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnEditSubject(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateEditSubject(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnDeleteSubject(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateDeleteSubject(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnNewPreamble(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateNewPreamble(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnEditPreamble(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateEditPreamble(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnDeletePreamble(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateDeletePreamble(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnClearMessage(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateClearMessage(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnPasteMsg(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdatePasteMsg(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnUpdateMunge(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnMungeSelected(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateMungeSelected(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnWhoIsIp(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateWhoIsIp(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnParties(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateParties(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnStopWhoIs(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUpdateStopWhoIs(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnExit(wxCommandEvent& event) { event.Skip(); }
};
