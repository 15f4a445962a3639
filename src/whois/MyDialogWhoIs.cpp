#include "whois/MyDialogWhoIs.h"

#include "core/config/ConfigPath.h"
#include "core/config/DataDir.h"
#include "core/config/Preferences.h"
#include "core/config/SettingsKeys.h"
#include "core/whois/LookupCache.h"
#include "core/whois/RegistryUpdate.h"
#include "core/whois/SelectionTrim.h"
#include "frame/MessageCtrl.h"
#include "frame/PrefFont.h"

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

MyDialogWhoIs::MyDialogWhoIs(wxWindow* parent, WhoIsHost& host, Preferences& prefs, const wxString& wsAddress)
    : MyBaseDialogWhoIs(parent, ID_WHOIS_DIALOG, _("Norvex WhoIs Lookup"), wxDefaultPosition, wxSize(579, 675),
                        wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_host(host),
      m_prefs(prefs),
      m_wsInitialAddress(wsAddress),
      m_pConfig(wxConfigBase::Get(false))
{
    if (m_pConfig)
    {
        ConfigPathKeeper keep(*m_pConfig);
        SetSize(m_pConfig->ReadLong(kWhoIsXKey, 50), m_pConfig->ReadLong(kWhoIsYKey, 50),
                m_pConfig->ReadLong(kWhoIsWidthKey, 450), m_pConfig->ReadLong(kWhoIsHeightKey, 600));
    }

    m_textResults->SetMessageFont(FontFromPrefs(m_prefs, kWhoIsFont));

    LoadRegistries();
    ListenToKeptAnswers();
}

void MyDialogWhoIs::LoadRegistries()
{
    m_registry.Load(InstalledRegistryPath(m_prefs.Get(Pref::IanaDataFile)));
    m_registryIpv6.Load(wxFileName(DataDir(), kIanaIpv6RegistryFile).GetFullPath());
}

MyDialogWhoIs::~MyDialogWhoIs()
{
    // Nothing the running lookup reports may reach a destroyed dialog.
    m_pLookup.reset();
    m_host.KeptAnswers().RemoveProblemListener(this);
    EndBusy();
    m_host.WhoIsDialogDestroyed(this);
}

void MyDialogWhoIs::Append(const wxString& wsText)
{
    m_textResults->AppendReadOnly(wsText);
}

void MyDialogWhoIs::AppendLine(const wxString& wsText)
{
    const std::string_view bytes = m_textResults->GetBytes();
    Append((bytes.empty() || bytes.back() == '\n' ? "" : "\n") + wsText + "\n");
}

bool MyDialogWhoIs::TransferDataToWindow()
{
    m_textResults->SetLineSpacing(7);
    m_textIp->Clear();
    FillServerChoice();
    if (!m_wsInitialAddress.empty())
    {
        m_textIp->SetValue(m_wsInitialAddress);
        StartLookup();
    }
    m_spinConnectTimeout->SetValue(m_prefs.Get(Pref::ConnectTimeout));
    m_spinReplyTimeout->SetValue(m_prefs.Get(Pref::ReplyTimeout));
    return true;
}

bool MyDialogWhoIs::TransferDataFromWindow()
{
    m_prefs.Set(Pref::LastProxy, m_choiceProxy->GetSelection());
    StoreTimeouts();
    if (m_pConfig)
    {
        {
            ConfigPathKeeper keep(*m_pConfig);
            const wxRect rect = GetRect();
            m_pConfig->Write(kWhoIsXKey, rect.x);
            m_pConfig->Write(kWhoIsYKey, rect.y);
            m_pConfig->Write(kWhoIsWidthKey, rect.width);
            m_pConfig->Write(kWhoIsHeightKey, rect.height);
        }
        m_pConfig->Flush();
    }
    return true;
}

void MyDialogWhoIs::OnPasteIP(wxCommandEvent& WXUNUSED(event))
{
    m_textIp->Clear();
    m_textIp->Paste();
}

void MyDialogWhoIs::OnLookItUp(wxCommandEvent& WXUNUSED(event))
{
    StartLookup();
}

void MyDialogWhoIs::OnClearResults(wxCommandEvent& WXUNUSED(event))
{
    m_textResults->ReplaceAllText(wxString());
    m_wsChosenContact.clear();
}

void MyDialogWhoIs::OnProxySelected(wxCommandEvent& WXUNUSED(event))
{
    m_host.ShowNextStep(WhoIsNextStep::LookItUp);
}

void MyDialogWhoIs::OnApply(wxCommandEvent& WXUNUSED(event))
{
    StoreTimeouts();
}

void MyDialogWhoIs::StoreTimeouts()
{
    m_prefs.Set(Pref::ConnectTimeout, m_spinConnectTimeout->GetValue());
    m_prefs.Set(Pref::ReplyTimeout, m_spinReplyTimeout->GetValue());
}

void MyDialogWhoIs::OnPutItToMain(wxCommandEvent& WXUNUSED(event))
{
    wxString wsAddress = TrimToAsciiAlnum(m_textResults->GetSelectedText());
    if (wsAddress.empty())
        wsAddress = m_wsChosenContact;
    if (wsAddress.empty())
    {
        wxMessageBox(_(" You need to highlight some text to copy"), _("Notice"), wxOK | wxICON_ERROR, this);
        return;
    }
    m_host.PutAbuseAddress(wsAddress);
}
