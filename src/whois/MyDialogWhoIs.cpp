#include "whois/MyDialogWhoIs.h"

#include "config/ConfigPath.h"
#include "config/Preferences.h"
#include "frame/MessageCtrl.h"
#include "whois/SelectionTrim.h"

#include <wx/config.h>
#include <wx/msgdlg.h>

MyDialogWhoIs::MyDialogWhoIs(wxWindow* parent, WhoIsHost& host, const wxString& wsAddress)
    : MyBaseDialogWhoIs(parent, ID_WHOIS_DIALOG, _("Norvex WhoIs Lookup"), wxDefaultPosition, wxSize(579, 675),
                        wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_host(host),
      m_wsInitialAddress(wsAddress),
      m_pConfig(wxConfigBase::Get(false))
{
    if (m_pConfig)
    {
        ConfigPathKeeper keep(*m_pConfig);
        SetSize(m_pConfig->ReadLong("/Whois/x", 50), m_pConfig->ReadLong("/Whois/y", 50),
                m_pConfig->ReadLong("/Whois/w", 450), m_pConfig->ReadLong("/Whois/h", 600));
    }

    const IniPrefEntry* d = g_iniPrefs.data;
    const wxFont font(d[IE_FONT_WHOIS_SIZE].dataCurrent.lVal, wxFONTFAMILY_MODERN,
                      static_cast<wxFontStyle>(d[IE_FONT_WHOIS_STYLE].dataCurrent.lVal),
                      static_cast<wxFontWeight>(d[IE_FONT_WHOIS_WEIGHT].dataCurrent.lVal), false,
                      d[IE_FONT_WHOIS_NAME].dataCurrent.wsVal);
    m_textResults->SetMessageFont(font);

    m_registry.Load(m_host.RegistryPath());
}

MyDialogWhoIs::~MyDialogWhoIs()
{
    // Nothing the running lookup reports may reach a destroyed dialog.
    m_pLookup.reset();
    EndBusy();
    m_host.WhoIsDialogDestroyed(this);
}

void MyDialogWhoIs::Append(const wxString& wsText)
{
    m_textResults->AppendReadOnly(wsText);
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
    m_spinConnectTimeout->SetValue(g_iniPrefs.data[IE_TIMEOUT_CONNECT].dataCurrent.lVal);
    m_spinReplyTimeout->SetValue(g_iniPrefs.data[IE_TIMEOUT_REPLY].dataCurrent.lVal);
    return true;
}

bool MyDialogWhoIs::TransferDataFromWindow()
{
    g_iniPrefs.data[IE_LAST_PROXY].dataCurrent.lVal = m_choiceProxy->GetSelection();
    StoreTimeouts();
    if (m_pConfig)
    {
        {
            ConfigPathKeeper keep(*m_pConfig);
            const wxRect rect = GetRect();
            m_pConfig->Write("/Whois/x", rect.x);
            m_pConfig->Write("/Whois/y", rect.y);
            m_pConfig->Write("/Whois/w", rect.width);
            m_pConfig->Write("/Whois/h", rect.height);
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
    g_iniPrefs.data[IE_TIMEOUT_CONNECT].dataCurrent.lVal = m_spinConnectTimeout->GetValue();
    g_iniPrefs.data[IE_TIMEOUT_REPLY].dataCurrent.lVal = m_spinReplyTimeout->GetValue();
}

void MyDialogWhoIs::OnPutItToMain(wxCommandEvent& WXUNUSED(event))
{
    const wxString wsAddress = TrimToAsciiAlnum(m_textResults->GetSelectedText());
    if (wsAddress.empty())
    {
        wxMessageBox(_(" You need to highlight some text to copy"), _("Notice"), wxOK | wxICON_ERROR, this);
        return;
    }
    m_host.PutAbuseAddress(wsAddress);
}
