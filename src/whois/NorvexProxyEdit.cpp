#include "whois/NorvexProxyEdit.h"

#include "core/whois/WhoIsServerList.h"

#include <wx/msgdlg.h>

namespace
{
// Blanks (spaces only) removed from the end, then from the start.
wxString TrimBlanks(const wxString& text)
{
    const size_t last = text.find_last_not_of(' ');
    if (last == wxString::npos)
        return wxString();
    return text.substr(0, last + 1).substr(text.find_first_not_of(' '));
}
} // namespace

MyDialogProxyEdit::MyDialogProxyEdit(wxWindow* parent, const wxString& wsHost)
    : MyBaseDialogEditProxy(parent, wxID_ANY, _("Proxy"), wxDefaultPosition, wxSize(344, 191), wxDEFAULT_DIALOG_STYLE),
      m_wsHost(wsHost)
{
}

bool MyDialogProxyEdit::TransferDataToWindow()
{
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!m_wsHost.empty())
    {
        m_textUrl->SetValue(m_wsHost);
        if (config)
        {
            const wxString wsName = FindWhoIsServerName(*config, m_wsHost);
            if (!wsName.empty())
                m_textName->SetValue(wsName);
            config->Flush();
        }
    }
    m_sdbSizerOK->SetDefault();
    return true;
}

bool MyDialogProxyEdit::TransferDataFromWindow()
{
    const wxString wsName = TrimBlanks(m_textName->GetValue());
    const wxString wsUrl = TrimBlanks(m_textUrl->GetValue());
    m_textName->SetValue(wsName);
    m_textUrl->SetValue(wsUrl);
    if (wsUrl.Contains("\n"))
    {
        wxMessageBox(_("Multi-Line URL is not allowed"), wxEmptyString, wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    if (wxConfigBase* config = wxConfigBase::Get(false))
        WriteWhoIsServer(*config, wsName, wsUrl);
    return true;
}
