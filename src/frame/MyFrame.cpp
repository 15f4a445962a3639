#include "frame/MyFrame.h"
#include "history/HistoryDialog.h"

#include "core/intake/MessageQueue.h"
#include "core/intake/QueueLoader.h"
#include "core/intake/Spool.h"
#include "core/road/QueueLookup.h"
#include "core/work/BackgroundJob.h"
#include "core/send/PasswordStore.h"
#include "send/FrameSend.h"

#include "app/Norvex.h"
#include "app/appicon.xpm"
#include "core/config/DataDir.h"
#include "core/config/HelpBook.h"
#include "core/config/Preferences.h"
#include "core/send/SenderConfig.h"
#include "frame/MessageCtrl.h"
#include "frame/PrefFont.h"

#include <wx/cshelp.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_zip.h>
#include <wx/html/helpctrl.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/statusbr.h>
#include <wx/stdpaths.h>

namespace
{
const wxWindowID kStatusTimerId = wxWindow::NewControlId();

// Windows that carry the next-step cue, in cue order (the Message field's by its box's label).
const int kCueIds[] = {ID_PASTE_MSG, ID_WHOIS_IP, 1033, 1034, ID_PUT, ID_SEND, ID_MESSAGE_BOX};

// The control with this id in any top-level window, or null.
wxWindow* FindCueWindow(int id)
{
    for (wxWindow* top : wxTopLevelWindows)
        if (wxWindow* found = top->FindWindow(id))
            return found;
    return nullptr;
}

void SetCueLook(wxWindow* window, bool bEmphasised)
{
    wxFont font = window->GetFont();
    font.SetWeight(bEmphasised ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    window->SetFont(font);
    window->SetForegroundColour(bEmphasised ? wxColour(255, 0, 0, wxALPHA_OPAQUE)
                                            : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    window->Refresh();
}
} // namespace

wxBEGIN_EVENT_TABLE(MyFrame, MyFrameBase)
    EVT_MENU(wxID_ABOUT, MyFrame::OnAbout)
    EVT_MENU(wxID_EXIT, MyFrame::OnExit)
    EVT_FIND(wxID_ANY, MyFrame::OnFindDialog)
    EVT_FIND_NEXT(wxID_ANY, MyFrame::OnFindDialog)
    EVT_FIND_REPLACE(wxID_ANY, MyFrame::OnFindDialog)
    EVT_FIND_REPLACE_ALL(wxID_ANY, MyFrame::OnFindDialog)
    EVT_FIND_CLOSE(wxID_ANY, MyFrame::OnFindDialog)
    EVT_UPDATE_UI(ID_FROM_ADDRESS_LABEL, MyFrame::OnUpdateSenderLabel)
    EVT_TEXT(ID_CHOICE_FROM, MyFrame::OnSenderText)
    EVT_CHOICE(ID_CHOICE_FROM, MyFrame::OnSenderText)
    EVT_TIMER(kStatusTimerId, MyFrame::OnStatusTimer)
wxEND_EVENT_TABLE()

MyFrame::MyFrame(Preferences& prefs, ReportTransport& transport, wxWindow* parent)
    : MyFrameBase(parent), m_findData(wxFR_DOWN), m_statusTimer(this, kStatusTimerId), m_prefs(prefs),
      m_transport(transport)
{
    SetIcon(wxICON(appicon));
    SetupHelp();
    SetUpQueue();
    m_pKeptAnswers = std::make_unique<LookupCache>(DataFilePath(kLookupCacheFile));
    m_wsReportLogPath.clear();
    m_bReportLogStatus = false;
}

void MyFrame::SetStatusText(const wxString& wsText, int iField)
{
    MyFrameBase::SetStatusText(wsText, iField);
    wxStatusBar* bar = GetStatusBar();
    if (!bar)
        return;
    wxString wsTip;
    for (int i = 0; i < bar->GetFieldsCount(); ++i)
        if (!bar->GetStatusText(i).empty())
            wsTip += (wsTip.empty() ? "" : "\n") + bar->GetStatusText(i);
    bar->SetToolTip(wsTip);
}

MyFrame::~MyFrame()
{
    // A send still running stops, and its thread is gone before anything it reports to.
    m_send.reset();
    m_spoolTimer.Stop();
    m_queueLoader.reset();
    m_queueLookup.reset();
    m_handOver.reset();
    ReleaseReportedSpoolFiles();
    // Saved while the WhoIs dialog is still there: it keeps its server and geometry as OK would.
    if (!g_pApp || !g_pApp->bSessionEnding)
        SaveWindowState();
    delete m_pWhoIsDialog;
    // Gone before the history it shows.
    delete m_pHistoryDialog;
    WriteLog(LOG_TO_FILE,
             wxString::Format(_("\r\n>>>>>>>>>>>>>>>> Exiting: %s"), wxDateTime::Now().Format("%Y-%m-%d - %I:%M:%S %p")));
    if (g_pApp && g_pApp->pFrame == this)
        g_pApp->pFrame = nullptr;
    delete m_pHelpController;
}

void MyFrame::SetupHelp()
{
    if (!wxFileSystem::HasHandlerForPath("file.htb#zip:index.html"))
        wxFileSystem::AddHandler(new wxZipFSHandler);

    // The help book lives in the data directory when the user put one there,
    // else where the program was installed or built.
    const wxString wsName = "NorvexHelp.htb";
    m_wsHelpFile = DataDir() + wxFILE_SEP_PATH + wsName;
    if (!wxFileExists(m_wsHelpFile))
    {
        const wxFileName exe(wxStandardPaths::Get().GetExecutablePath());
        for (const wxString& dir : {exe.GetPath() + "/../share/norvex", exe.GetPath() + "/../help", exe.GetPath()})
        {
            wxFileName candidate(dir, wsName);
            candidate.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
            if (candidate.FileExists())
            {
                m_wsHelpFile = candidate.GetFullPath();
                break;
            }
        }
    }

    m_bHelpAvailable = false;
    if (!wxFileExists(m_wsHelpFile))
        wxLogError(_("Cannot find the Help file %s."), m_wsHelpFile);
    else
        m_bHelpAvailable = true;

    m_pHelpController = new wxHtmlHelpController(wxHF_DEFAULT_STYLE, this);
    delete wxHelpProvider::Set(new wxHelpControllerHelpProvider(m_pHelpController));
    // Reading the whole book (its contents, index and every page's type) took a
    // fifth of start-up; it waits for the first use. Only whether the file is a
    // help book at all is checked now, so a broken one is still reported here.
    if (m_bHelpAvailable && !IsHelpBookFile(m_wsHelpFile))
    {
        wxLogError(_("Cannot initialize the MS HTML Help system."));
        m_bHelpAvailable = false;
    }
}

bool MyFrame::LoadHelpBook()
{
    if (!m_bHelpBookLoaded && m_bHelpAvailable)
    {
        m_bHelpBookLoaded = m_pHelpController->Initialize(m_wsHelpFile);
        if (!m_bHelpBookLoaded)
        {
            wxLogError(_("Cannot initialize the MS HTML Help system."));
            m_bHelpAvailable = false;
        }
    }
    return m_bHelpBookLoaded;
}

void MyFrame::SetNextStep(int iCue)
{
    m_iNextStep = iCue;
    m_bCueRefreshPending = true;
}

void MyFrame::RedrawNextStepCue()
{
    for (int id : kCueIds)
        if (wxWindow* window = FindCueWindow(id))
            SetCueLook(window, false);
    if (m_iNextStep < 0 || m_iNextStep >= static_cast<int>(WXSIZEOF(kCueIds)))
        return;
    if (wxWindow* window = FindCueWindow(kCueIds[m_iNextStep]))
        SetCueLook(window, true);
}

void MyFrame::RefreshSenderLabel()
{
    wxString wsLabel;
    const wxString wsSender = m_choiceFrom->GetStringSelection();
    wxConfigBase* config = wxConfigBase::Get(false);
    wxString wsAddress;
    if (config && !wsSender.empty() && ReadSenderFromAddress(*config, wsSender, wsAddress))
        wsLabel = wxString::Format(_("<%s>"), wsAddress);
    m_staticFromAddress->SetLabel(wsLabel);
}

void MyFrame::OnUpdateSenderLabel(wxUpdateUIEvent& WXUNUSED(event))
{
    if (m_bCueRefreshPending)
    {
        m_bCueRefreshPending = false;
        RedrawNextStepCue();
    }
    if (m_bSenderChanged)
    {
        m_bSenderChanged = false;
        RefreshSenderLabel();
        // The shape follows the sender unless it was chosen or remembered.
        if (!m_bShapeChosen)
            OfferShapeForRecipient(true);
    }
}

void MyFrame::OnSenderText(wxCommandEvent& event)
{
    m_bSenderChanged = true;
    // The user's pick is kept at once, not only when the program ends well.
    if (event.GetEventType() == wxEVT_CHOICE)
    {
        m_prefs.Set(Pref::LastSender, m_choiceFrom->GetSelection());
        SavePreferences(m_prefs, wxConfigBase::Get(false));
    }
    event.Skip();
}

void MyFrame::OnStatusTimer(wxTimerEvent& WXUNUSED(event))
{
    SetStatusText(_(""), 1);
}

void MyFrame::StartStatusTimer()
{
    // Once: a repeating timer would wake the idle program every 50 s for nothing.
    m_statusTimer.StartOnce(50000);
}

void MyFrame::OnIdle(wxIdleEvent& event)
{
    if (m_bScrollPending && !m_bScrollDone)
    {
        m_textMessage->ScrollToPosition(m_iScrollTarget);
        if (++m_iScrollCount > 100)
            m_bScrollDone = true;
        else
            event.RequestMore();
    }
    event.Skip();
}

void MyFrame::ApplyMessageFont()
{
    m_textMessage->SetWindowStyleFlag(wxBORDER_RAISED);
    m_textMessage->SetLineSpacing(kMessageLineSpacing);
    m_textMessage->SetMessageFont(FontFromPrefs(m_prefs, kMessageFont));
}

void MyFrame::EnableTooltipsMenu(bool bChecked)
{
    m_menuItemTooltips->Check(bChecked);
}

void MyFrame::SaveWindowState()
{
    m_prefs.Set(Pref::LastSender, m_choiceFrom->GetSelection());
    m_prefs.Set(Pref::LastSubject, m_choiceSubject->GetSelection());
    m_prefs.Set(Pref::LastPreamble, m_choicePreamble->GetSelection());

    if (m_pWhoIsDialog)
        m_pWhoIsDialog->TransferDataFromWindow();

    const wxRect rect = GetRect();
    m_prefs.Set(Pref::MainFrameWidth, rect.width);
    m_prefs.Set(Pref::MainFrameHeight, rect.height);
    m_prefs.Set(Pref::MainFrameX, rect.x);
    m_prefs.Set(Pref::MainFrameY, rect.y);

    if (g_pApp)
    {
        g_pApp->SaveSubjects();
        g_pApp->SavePreambles();
    }
}

// Enable rules
void MyFrame::OnUpdateClearLog(wxUpdateUIEvent& event)
{
    event.Enable(!m_wsReportLogPath.empty() && m_bReportLogStatus);
}
void MyFrame::OnUpdateHelp(wxUpdateUIEvent& event) { event.Enable(m_bHelpAvailable); }
void MyFrame::OnUpdatePutAbuseAddress(wxUpdateUIEvent& event) { event.Enable(!m_textAbuseAddress->IsEmpty()); }
void MyFrame::OnUpdateClearTo(wxUpdateUIEvent& event) { event.Enable(!m_textTo->IsEmpty()); }
// While a report is sent, nothing changes the message it carries or the
// sender configuration whose report number it advances.
void MyFrame::OnUpdateClearMessage(wxUpdateUIEvent& event)
{
    event.Enable(!IsSending() && m_textMessage->GetLastPosition() > 0);
}
void MyFrame::OnUpdateMungeSelected(wxUpdateUIEvent& event)
{
    event.Enable(!IsSending() && m_textMessage->GetSelectionStart() != m_textMessage->GetSelectionEnd());
}
void MyFrame::OnUpdateNewSender(wxUpdateUIEvent& event) { event.Enable(!IsSending()); }
void MyFrame::OnUpdateEditSender(wxUpdateUIEvent& event) { event.Enable(!IsSending()); }
void MyFrame::OnUpdateDeleteSender(wxUpdateUIEvent& event) { event.Enable(!IsSending()); }
void MyFrame::OnUpdatePasteRecipient(wxUpdateUIEvent& event) { event.Enable(true); }
void MyFrame::OnUpdateAbuseAt(wxUpdateUIEvent& event) { event.Enable(true); }
void MyFrame::OnUpdatePostmasterAt(wxUpdateUIEvent& event) { event.Enable(true); }
void MyFrame::OnUpdateSend(wxUpdateUIEvent& event) { event.Enable(true); }
void MyFrame::OnUpdateNewSubject(wxUpdateUIEvent& event) { event.Enable(true); }
void MyFrame::OnUpdateEditSubject(wxUpdateUIEvent& event) { event.Enable(true); }
void MyFrame::OnUpdateDeleteSubject(wxUpdateUIEvent& event) { event.Enable(true); }
void MyFrame::OnUpdateNewPreamble(wxUpdateUIEvent& event) { event.Enable(true); }
void MyFrame::OnUpdateEditPreamble(wxUpdateUIEvent& event) { event.Enable(true); }
void MyFrame::OnUpdateDeletePreamble(wxUpdateUIEvent& event) { event.Enable(true); }
void MyFrame::OnUpdatePasteMsg(wxUpdateUIEvent& event) { event.Enable(!IsSending()); }
void MyFrame::OnUpdateMunge(wxUpdateUIEvent& event) { event.Enable(!IsSending()); }
void MyFrame::OnUpdateWhoIsIp(wxUpdateUIEvent& event) { event.Enable(true); }
void MyFrame::OnUpdateStopWhoIs(wxUpdateUIEvent& event) { event.Enable(true); }

void MyFrame::OnExit(wxCommandEvent& WXUNUSED(event))
{
    Close(true);
}
