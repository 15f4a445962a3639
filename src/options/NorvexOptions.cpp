#include "frame/MyFrame.h"

#include "app/Norvex.h"
#include "core/config/Preferences.h"
#include "options/MyDialogSrOptions.h"

void MyFrame::OnOptions(wxCommandEvent& WXUNUSED(event))
{
    MyDialogSrOptions dialog(this, *this);
    dialog.asPreambles = m_choicePreamble->GetStrings();
    dialog.asAbuseStrings = AbuseStrings();
    // Grey levels as custom colours to start from.
    dialog.colourData.SetChooseFull(true);
    for (int i = 0; i < 16; ++i)
        dialog.colourData.SetCustomColour(i, wxColour(16 * i, 16 * i, 16 * i, wxALPHA_OPAQUE));
    dialog.prefs = m_prefs;
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_prefs = dialog.prefs;
    if (g_pApp)
    {
        g_pApp->asAbuseStrings = dialog.asAbuseStrings;
        g_pApp->SaveAbuseStrings();
    }
    // Saved at once: a crash later loses nothing the user confirmed.
    SavePreferences(m_prefs, wxConfigBase::Get(false));
}

void MyFrame::ClearLogFile(bool bIpLog)
{
    wxCommandEvent command(wxEVT_MENU, bIpLog ? ID_MENU_CLEAR_IPLOG : ID_MENU_CLEAR_LOG);
    command.SetEventObject(this);
    GetEventHandler()->ProcessEvent(command);
}

void MyFrame::EnableLogMenuItem(int id, bool bEnable)
{
    wxMenuItem* pMenuItem = GetMenuBar() ? GetMenuBar()->FindItem(id) : nullptr;
    wxASSERT(pMenuItem);
    if (pMenuItem)
        pMenuItem->Enable(bEnable);
}
