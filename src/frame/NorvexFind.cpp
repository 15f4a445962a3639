// The smaller commands of the main window: find, fonts, tooltips, clearing,
// help and the About box.
#include "frame/MyFrame.h"

#include "app/Norvex.h"
#include "core/config/DataDir.h"
#include "core/config/Preferences.h"
#include "core/send/ReportLog.h"
#include "frame/FreedMemory.h"
#include "frame/MessageCtrl.h"
#include "frame/PrefFont.h"

#include "version.h"

#include <wx/fontdlg.h>
#include <wx/html/helpctrl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/tooltip.h>

namespace
{
// Every Message-style pane inside a window, the window included.
void SetPaneFonts(wxWindow* window, const wxFont& font)
{
    // The cast gives null for a window of another class, which is then only walked through for its
    // children.
    if (auto* pane = dynamic_cast<MessageCtrl*>(window))
        pane->SetMessageFont(font);
    for (wxWindow* child : window->GetChildren())
        SetPaneFonts(child, font);
}

// The build date as "December 15, 2026", or empty when unknown.
wxString BuildDate()
{
    // ParseISODate accepts only the form YYYY-MM-DD, so other text gives the empty result.
    wxDateTime date;
    if (!date.ParseISODate(NORVEX_BUILD_DATE))
        return wxString();
    // GetDay supplies the day without a leading zero: 2026-03-05 becomes "March 5, 2026", where %d
    // in the date format would give "March 05".
    return date.Format("%B ") + wxString::Format("%d", date.GetDay()) + date.Format(", %Y");
}
} // namespace

// Each menu item opens its dialog, or closes it when it is open.
void MyFrame::ToggleFindDialog(wxFindReplaceDialog*& dialog, const wxString& wsTitle, int iStyle)
{
    // Both dialogs share m_findData. Resetting the flags lets a newly opened dialog start with the
    // one combination FindInMessage accepts.
    m_findData.SetFlags(wxFR_DOWN);
    if (dialog)
    {
        // `dialog` refers to the frame's own member, so clearing it here makes the next menu
        // command open a new dialog.
        dialog->Destroy();
        dialog = nullptr;
        return;
    }
    // The dialog keeps the pointer to m_findData and does not own it, so the data has to be a
    // member that outlives the call.
    dialog = new wxFindReplaceDialog(this, &m_findData, wsTitle, iStyle);
    dialog->Show(true);
}

void MyFrame::OnFind(wxCommandEvent& WXUNUSED(event))
{
    ToggleFindDialog(m_pFindDialog, _("Find dialog"), 0);
}

void MyFrame::OnFindReplace(wxCommandEvent& WXUNUSED(event))
{
    ToggleFindDialog(m_pReplaceDialog, _("Find and replace dialog"), wxFR_REPLACEDIALOG);
}

void MyFrame::OnFindDialog(wxFindDialogEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_FIND || type == wxEVT_FIND_NEXT)
    {
        FindInMessage(event.GetFindString(), event.GetFlags());
    }
    else if (type == wxEVT_FIND_REPLACE || type == wxEVT_FIND_REPLACE_ALL)
    {
        // Replacing is offered by the dialog but the Message field is not edited here.
    }
    else if (type == wxEVT_FIND_CLOSE)
    {
        // The member must be cleared before the dialog goes; otherwise ToggleFindDialog would
        // later call Destroy through a dangling pointer.
        wxFindReplaceDialog* dialog = event.GetDialog();
        if (dialog == m_pFindDialog)
            m_pFindDialog = nullptr;
        else if (dialog == m_pReplaceDialog)
            m_pReplaceDialog = nullptr;
        else
            wxFAIL_MSG("close event of an unknown find dialog");
        dialog->Destroy();
    }
    else
    {
        wxLogError(_("Unknown find dialog event!"));
    }
}

// Forward, case-sensitive search from the end of the selection, wrapping to the start.
void MyFrame::FindInMessage(const wxString& wsText, int iFlags)
{
    // The flags must equal wxFR_DOWN exactly: with upward, whole word or match case chosen,
    // nothing is searched.
    if (iFlags != wxFR_DOWN || wsText.empty())
        return;
    // The field is searched as UTF-8 bytes, so offsets and lengths count bytes, not characters.
    // `needle` owns the bytes that `wanted` points to and must stay in scope.
    const wxScopedCharBuffer needle = wsText.utf8_str();
    const std::string_view wanted(needle.data(), needle.length());
    const std::string_view text = m_textMessage->GetBytes();

    // Starting at the selection's end steps past the previous hit: after a match at 10 to 14 the
    // search resumes at 14. The second search covers the whole text, so a sole match is found
    // again.
    size_t found = text.find(wanted, static_cast<size_t>(m_textMessage->GetSelectionEnd()));
    if (found == std::string_view::npos)
        found = text.find(wanted);
    if (found == std::string_view::npos)
        return;
    const int iStart = static_cast<int>(found);
    m_textMessage->SetSelection(iStart, iStart + static_cast<int>(wanted.size()));
    m_textMessage->EnsureCaretVisible();
    m_textMessage->SetFocus();
}

bool MyFrame::ChooseFont(const FontSettings& keys, wxFont* chosen)
{
    wxFontData data;
    data.SetInitialFont(FontFromPrefs(m_prefs, keys));
    wxFontDialog dialog(this, data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    *chosen = dialog.GetFontData().GetChosenFont();
    // By now *chosen is already overwritten, so callers may use it only when the result is true.
    if (!chosen->IsOk() || chosen->GetFaceName().empty())
    {
        wxMessageBox(_("You must select a font"), _("Notice"), wxOK, this);
        return false;
    }
    // Stored only after the checks, so a false result leaves the preferences unchanged.
    StoreFontPrefs(m_prefs, keys, *chosen);
    return true;
}

void MyFrame::OnSetFontMain(wxCommandEvent& WXUNUSED(event))
{
    wxFont font;
    if (ChooseFont(kMessageFont, &font))
        m_textMessage->SetMessageFont(font);
    Layout();
}

void MyFrame::OnSetFontWhoIs(wxCommandEvent& WXUNUSED(event))
{
    wxFont font;
    // ChooseFont has to come first: the font is then chosen and stored even when no WhoIs dialog
    // is open to show it.
    if (ChooseFont(kWhoIsFont, &font) && m_pWhoIsDialog)
        SetPaneFonts(m_pWhoIsDialog, font);
}

void MyFrame::OnTooltips(wxCommandEvent& event)
{
    m_prefs.Set(Pref::ShowHints, event.IsChecked());
    // Enable acts on the whole application, not just this window.
    wxToolTip::Enable(event.IsChecked());
}

void MyFrame::OnClearLog(wxCommandEvent& WXUNUSED(event))
{
    if (m_wsReportLogPath.empty())
        return;
    // No is the default button, so pressing Enter by habit keeps the log.
    wxMessageDialog question(this, wxString::Format(_("Are you sure you want' to clear the\nlog file %s"), m_wsReportLogPath),
                             _("Confirm"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    if (question.ShowModal() == wxID_YES)
        EmptyLogFile(m_wsReportLogPath);
}

void MyFrame::OnClearMessage(wxCommandEvent& WXUNUSED(event))
{
    if (IsSending())
        return;
    m_textMessage->ReplaceAllText(wxString());
    // The field no longer shows a queued message, so no row may stay linked to it.
    m_iShownQueueRow = kNoQueueRow;
    // Swapping with a temporary releases the list's storage, which clear() would keep; this comes
    // before ReturnFreedMemory.
    MatchList().swap(m_unknownMatches);
    SetNextStep(CUE_PASTE_MSG);
    ReturnFreedMemory();
}

void MyFrame::OnHelp(wxCommandEvent& WXUNUSED(event))
{
    if (LoadHelpBook())
        m_pHelpController->DisplayContents();
}

void MyFrame::OnAbout(wxCommandEvent& WXUNUSED(event))
{
    const wxString wsAppName = g_pApp ? g_pApp->wsAppName : wxString();
    wxString wsMessage;
    // The wxWidgets numbers are compile-time macros, naming the headers built against.
    wsMessage << wxString::Format(_("          %s - a wxWidgets-based Vardel\n"), wsAppName)
              << wxString::Format(_("          Version %d.%d - Build: %d - on %s\n"), g_iVersionMajor, g_iVersionMinor,
                                  g_iVersionBuild, BuildDate())
              << wxString::Format(_("               linked with wxWidgets %d.%d.%d"), wxMAJOR_VERSION, wxMINOR_VERSION,
                                  wxRELEASE_NUMBER)
              << _("\n                         Unicode version");
#ifndef WXUSINGDLL
    wsMessage << _("\n               using static wxWidgets Libs");
#endif
    wsMessage << _("\n                           Release version")
              << wxString::Format(_("\n                           Config files in:\n%s"),
                                  DataDir());
    wxMessageBox(wsMessage, wxString::Format(_("About %s"), wsAppName), wxOK | wxICON_INFORMATION, this);
}
