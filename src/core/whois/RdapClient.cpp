#include "core/whois/RdapClient.h"

#include "core/net/StopSignal.h"
#include "core/whois/RdapText.h"

#include <wx/intl.h>
#include <wx/uri.h>

namespace
{
// Passes every report on, but the start of the WHOIS lookup that follows a
// failed RDAP lookup keeps the pane's text: the RDAP line says why WHOIS asks.
RdapOutcome CannotAnswer(LookupHooks& hooks, const wxString& wsReason)
{
    hooks.Text(wxString::Format(_("RDAP cannot answer: %s\n"), wsReason));
    return RdapOutcome::Failed;
}
} // namespace

RdapOutcome RunRdapLookup(const RdapJob& job, LookupHooks& hooks, const StopSignal& stop)
{
    hooks.Begin();
    const std::optional<IpAddress> address = ParseIpAddress(job.wsAddress.utf8_string());
    if (!address)
        return CannotAnswer(hooks, wxString::Format(_("'%s' is not an IP address"), job.wsAddress));
    const RdapTarget target = FindRdapTarget(job.wsDataDir, *address);
    if (target.url.empty())
        return CannotAnswer(hooks, target.wsError);

    const wxString wsUrl = wxString::FromUTF8(target.url);
    const wxString wsServer = wxURI(wsUrl).GetServer();
    hooks.Status(wxString::Format(_("Asking the RDAP service %s ..."), wsServer));
    hooks.Text(wxString::Format(_("RDAP lookup: %s\n"), wsUrl));
    const RdapResult result = FetchRdap(target.url, job.limits, stop);
    if (result.outcome == RdapResult::Outcome::Stopped)
        return RdapOutcome::Finished;
    if (!result.redirectedTo.empty())
        hooks.Text(wxString::Format(_("Redirected to %s\n"), wxString::FromUTF8(result.redirectedTo)));
    if (result.outcome == RdapResult::Outcome::Failed)
        return CannotAnswer(hooks, result.wsError);

    hooks.Text("\n" + result.wsText);
    LookupAnswer answer;
    answer.wsServer = result.redirectedTo.empty() ? wsServer : wxURI(wxString::FromUTF8(result.redirectedTo)).GetServer();
    answer.range = ParseNetworkRange(RdapRangeText(result.network));
    for (const std::string& email : result.network.AbuseEmails())
        answer.abuseContacts.Add(wxString::FromUTF8(email));
    answer.bNoAbuseContact = !result.network.HasAbuseContact();
    hooks.Answer(answer);
    if (answer.abuseContacts.empty())
        return RdapOutcome::NoAbuseAddress;
    hooks.Finished(LookupEnd::Answered, wxString());
    return RdapOutcome::Finished;
}
