// The WhoIs dialog's lookup: the checks before it, starting it, showing
// what it reports, stopping it.
#include "whois/MyDialogWhoIs.h"

#include "core/config/DataDir.h"
#include "core/config/Preferences.h"
#include "core/road/AddressSources.h"
#include "core/whois/AddressCheck.h"
#include "core/whois/RdapClient.h"
#include "core/whois/RegistryUpdate.h"
#include "core/whois/WhoIsClient.h"
#include "core/whois/WhoIsServerList.h"
#include "core/whois/WhoIsWire.h"
#include "frame/MessageCtrl.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace
{
// The servers' contact search: RDAP first when the options ask for it,
// IANA's files choose the server and the bootstrap file of the address's
// family is there; then the abuse-contact zone when one is named; then WHOIS.
LookupThread::Body ChooseLookup(const WhoIsJob& whois, bool bIanaServer, const Preferences& prefs)
{
    auto sources = std::make_shared<ContactSources>();
    const std::optional<IpAddress> address = ParseIpAddress(whois.wsAddress.utf8_string());
    if (bIanaServer && address && prefs.Get(Pref::Lookup) == LookupProtocol::RdapFirst &&
        HasRdapBootstrap(DataDir(), *address))
    {
        RdapJob rdap;
        rdap.wsDataDir = Unshared(DataDir());
        rdap.limits.lConnectTimeoutSec = whois.iConnectTimeoutS;
        sources->push_back(RdapContactSource(rdap));
    }
    const std::string zone = prefs.Get(Pref::AbuseZone).Strip(wxString::both).utf8_string();
    if (bIanaServer && !zone.empty())
        sources->push_back(AbuseZoneContactSource(zone, DnsOptionsFromPreferences(prefs)));
    sources->push_back(WhoIsContactSource(whois));
    return [sources, wsAddress = whois.wsAddress](LookupHooks& hooks, const StopSignal& stop) {
        SearchContacts(*sources, wsAddress, hooks, stop);
    };
}
} // namespace

void MyDialogWhoIs::Refuse(const wxString& wsMessage)
{
    AppendLine(wsMessage);
    wxMessageBox(wsMessage, _("Error"), wxOK | wxICON_WARNING, this);
}

void MyDialogWhoIs::BeginBusy()
{
    if (!m_bBusy)
        wxBeginBusyCursor();
    m_bBusy = true;
}

void MyDialogWhoIs::EndBusy()
{
    if (m_bBusy)
        wxEndBusyCursor();
    m_bBusy = false;
}

void MyDialogWhoIs::StartLookup(bool bAskServers)
{
    const wxString wsTyped = m_textIp->GetValue().BeforeFirst('\n').Trim(true).Trim(false);
    wxString wsAddress;
    const wxString wsRefusal = CheckWhoIsAddress(wsTyped, &wsAddress);
    if (!wsRefusal.empty())
    {
        Refuse(wsRefusal);
        return;
    }

    if (!bAskServers && ShowCachedAnswer(wsAddress))
        return;

    const wxString wsChoice = m_choiceProxy->GetStringSelection();
    wxString wsServer = wsChoice;
    if (wsChoice == kDefaultIanaServer)
    {
        const bool bIpv6 = wsAddress.Contains(":");
        // First run: IANA's files may be fetched now, and the lookup goes on with them.
        if (!(bIpv6 ? m_registryIpv6 : m_registry).IsUsable() && m_host.OfferRegistryDownload())
            LoadRegistries();
        const ServerResolution resolution =
            ResolveWhoIsServer(bIpv6 ? m_registryIpv6 : m_registry, wsAddress,
                               bIpv6 ? wxString(kIanaIpv6RegistryFile) : m_prefs.Get(Pref::IanaDataFile));
        if (!resolution.bOk)
        {
            Refuse(resolution.wsError);
            m_host.ShowNextStep(WhoIsNextStep::LookItUp);
            return;
        }
        if (!resolution.wsHost.empty())
            wsServer = resolution.wsHost;
    }
    else if (wsChoice.empty())
    {
        wxMessageBox(_("You must select a WhoIs server to query!"), wxEmptyString, wxOK | wxICON_WARNING, this);
        m_host.ShowNextStep(WhoIsNextStep::LookItUp);
        return;
    }

    // A lookup still running is ended first; nothing it reports arrives any more.
    m_pLookup.reset();
    m_answers.clear();
    m_bFromCache = false;
    m_wsAsked = wsAddress;
    BeginBusy();
    WhoIsJob job;
    job.wsAddress = Unshared(wsAddress);
    job.wsServer = Unshared(wsServer);
    job.wsServerShown = Unshared(wsChoice);
    job.uPort = WhoIsPort();
    // Tests point lookups at their own responders: referrals stay on loopback too.
    job.bLoopbackReferralsOnly = job.uPort != kWhoIsPort;
    job.iConnectTimeoutS = m_prefs.Get(Pref::ConnectTimeout);
    job.iReplyTimeoutS = m_prefs.Get(Pref::ReplyTimeout);
    m_pLookup = std::make_unique<LookupThread>(
        *this, static_cast<LookupHooks&>(*this),
        ChooseLookup(job, wsChoice == kDefaultIanaServer, m_prefs));
}

void MyDialogWhoIs::Begin()
{
    m_textResults->ReplaceAllText(wxString());
    m_wsChosenContact.clear();
}

void MyDialogWhoIs::Text(const wxString& wsText)
{
    Append(wsText);
}

void MyDialogWhoIs::Status(const wxString& wsText)
{
    m_host.ShowLookupStatus(wsText);
}

void MyDialogWhoIs::Box(LookupBox kind, const wxString& wsText)
{
    const wxString wsCaption = kind == LookupBox::Warning ? _("Warning")
                               : kind == LookupBox::Notice ? _("Notice")
                                                           : _("Error");
    wxMessageBox(wsText, wsCaption, wxOK | wxICON_WARNING, this);
}

void MyDialogWhoIs::Answer(const LookupAnswer& answer)
{
    m_answers.push_back(answer);
}

void MyDialogWhoIs::Finished(LookupEnd end, const wxString& wsMessage)
{
    switch (end)
    {
    case LookupEnd::Answered:
        HighlightResults();
        StoreAnswerInCache();
        TellWhatWasFound(m_wsAsked);
        break;
    case LookupEnd::Refused:
        Refuse(wsMessage);
        EndBusy();
        break;
    case LookupEnd::TimedOut:
        AppendEndLine("\n" + wsMessage + _("\nConnection closed\n"));
        // What the servers asked before said is still worth reading.
        if (!m_answers.empty())
            HighlightResults();
        EndBusy();
        break;
    case LookupEnd::Stopped:
        EndBusy();
        break;
    }
}

void MyDialogWhoIs::AppendEndLine(const wxString& wsText)
{
    const size_t from = m_textResults->GetLastPosition();
    Append(wsText);
    const size_t to = m_textResults->GetLastPosition();
    m_textResults->ApplyColour({{from, to - from}}, *wxRED, true);
}

void MyDialogWhoIs::OnStopLookup(wxCommandEvent& WXUNUSED(event))
{
    if (IsConnectionClosed())
    {
        wxMessageBox(_("Socket is closed already!"), wxEmptyString, wxOK | wxICON_WARNING, this);
        return;
    }
    StopQuery();
}

void MyDialogWhoIs::StopQuery()
{
    m_pLookup.reset();
    AppendEndLine(_("Interrupted by user!\nConnection closed\n"));
    // Nothing else would give the user the normal cursor back.
    EndBusy();
}

void MyDialogWhoIs::OnAskAgain(wxCommandEvent& WXUNUSED(event))
{
    StartLookup(true);
}

void MyDialogWhoIs::OnUpdateAskAgain(wxUpdateUIEvent& event)
{
    event.Enable(m_bFromCache);
}
