#include "core/whois/RegistrarLookup.h"

#include "core/net/StopSignal.h"
#include "core/sites/UrlFinder.h"
#include "core/sites/UrlText.h"
#include "core/whois/DomainBootstrap.h"
#include "core/whois/DomainCache.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include <algorithm>

namespace
{
using Outcome = RegistrarLookupResult::Outcome;

std::string HostOf(const std::string& url)
{
    UrlParts parts;
    return SplitUrl(url, parts) ? parts.host : url;
}

std::string Utf8(const wxString& ws)
{
    return ws.utf8_string();
}

// The query URL of a domain at a service's base URL.
std::string DomainQuery(const std::string& baseUrl, const std::string& domain)
{
    return baseUrl + (baseUrl.back() == '/' ? "" : "/") + "domain/" + domain;
}

class Walk
{
public:
    Walk(const RegistrarJob& job, const StopSignal& stop) : m_job(job), m_stop(stop) {}

    RegistrarLookupResult Run()
    {
        const std::string registryUrl = RegistryUrl();
        if (registryUrl.empty())
            return std::move(m_result);
        DomainRdap registry;
        if (!Ask(registryUrl, _("the registry"), registry))
            return std::move(m_result);
        NameRegistrar(registry);

        // The registrar's own answer (thick data) comes first; the registry's stays as a fallback.
        std::vector<std::pair<std::string, DomainRdap>> answers;
        std::vector<std::string> visited{registryUrl};
        std::string link = registry.relatedUrl;
        for (int iHop = 0; iHop < kMaxRegistrarHops && !link.empty(); ++iHop)
        {
            if (!Followable(link, visited))
                break;
            visited.push_back(link);
            DomainRdap registrar;
            if (!Ask(link, _("the registrar"), registrar))
                break;
            NameRegistrar(registrar);
            link = registrar.relatedUrl;
            answers.emplace_back(wxString::Format(_("the registrar's RDAP answer (%s)"), HostOf(visited.back())).utf8_string(),
                                 std::move(registrar));
        }
        if (m_result.outcome == Outcome::Stopped)
            return std::move(m_result);
        std::reverse(answers.begin(), answers.end());
        answers.emplace_back(wxString::Format(_("the registry's RDAP answer (%s)"), HostOf(registryUrl)).utf8_string(),
                             std::move(registry));
        for (const bool bForms : {false, true})
            for (const auto& [source, answer] : answers)
                for (const DomainAbuseContact& contact : answer.abuse)
                    if (contact.bWebForm == bForms)
                        AddContact(contact, source);
        m_result.outcome = m_result.contacts.empty() ? Outcome::NoContact : Outcome::Answered;
        if (m_result.contacts.empty())
            Line(_("Neither answer names an abuse contact with an address."));
        return std::move(m_result);
    }

private:
    void Line(const wxString& wsLine) { m_result.lines.push_back(Utf8(wsLine)); }

    std::string RegistryUrl()
    {
        DomainBootstrap bootstrap;
        wxString wsReason;
        if (!bootstrap.ReadFile(wxFileName(m_job.wsDataDir, kRdapBootstrapDomains).GetFullPath(), wsReason))
        {
            Line(wxString::Format(_("The RDAP bootstrap file for domains '%s' cannot be used: %s"),
                                  kRdapBootstrapDomains, wsReason));
            return {};
        }
        const DomainBootstrap::Service service = bootstrap.Find(m_job.domain);
        if (!service.bFound)
            Line(wxString::Format(_("No RDAP service is known for the domain %s."), m_job.domain));
        else if (service.url.empty())
            Line(wxString::Format(_("The RDAP service for .%s is not offered over HTTPS; it is not asked."),
                                  service.suffix));
        return service.url.empty() ? std::string() : DomainQuery(service.url, m_job.domain);
    }

    bool Followable(const std::string& link, const std::vector<std::string>& visited)
    {
        if (!StartsWithNoCase(link, 0, "https://"))
        {
            Line(wxString::Format(_("The link to the registrar's RDAP answer is not HTTPS (%s); it is not followed."),
                                  link));
            return false;
        }
        const auto same = [&link](const std::string& url) { return LowerAscii(url) == LowerAscii(link); };
        if (std::any_of(visited.begin(), visited.end(), same))
        {
            Line(wxString::Format(_("The link to the registrar's RDAP answer leads back to an answer already read (%s)."),
                                  link));
            return false;
        }
        return true;
    }

    bool Ask(const std::string& url, const wxString& wsWho, DomainRdap& answer)
    {
        Line(wxString::Format(_("Asking %s: %s"), wsWho, url));
        RdapFetched fetched = FetchRdapBody(url, m_job.limits, m_stop, _("the server has no record of this domain"));
        if (fetched.outcome == RdapResult::Outcome::Stopped)
        {
            m_result.outcome = Outcome::Stopped;
            Line(_("Stopped."));
            return false;
        }
        wxString wsError = fetched.wsError;
        if (fetched.outcome == RdapResult::Outcome::Answered && ReadDomainRdap(fetched.body, answer, wsError))
        {
            if (answer.nEntitiesLeftOut > 0)
                Line(wxString::Format(_("%zu entities of the answer were too many or too deeply nested to read."),
                                      answer.nEntitiesLeftOut));
            return true;
        }
        Line(wxString::Format(_("%s cannot answer: %s"), wsWho, wsError));
        return false;
    }

    void NameRegistrar(const DomainRdap& answer)
    {
        if (answer.registrarName.empty() || !m_result.registrar.empty())
            return;
        m_result.registrar = answer.registrarName;
        if (!answer.registrarIanaId.empty())
            m_result.registrar += Utf8(wxString::Format(_(" (IANA ID %s)"), answer.registrarIanaId));
    }

    void AddContact(const DomainAbuseContact& contact, const std::string& source)
    {
        const auto same = [&contact](const RegistrarContact& c) {
            return LowerAscii(c.address) == LowerAscii(contact.address);
        };
        if (std::none_of(m_result.contacts.begin(), m_result.contacts.end(), same))
            m_result.contacts.push_back({contact.address, contact.bWebForm, source});
    }

    const RegistrarJob& m_job;
    const StopSignal& m_stop;
    RegistrarLookupResult m_result;
};
} // namespace

RegistrarLookupResult LookUpRegistrar(const RegistrarJob& job, const StopSignal& stop, time_t now)
{
    RegistrarLookupResult cached;
    if (FindCachedRegistrar(job.wsDataDir, job.domain, now, cached))
        return cached;
    RegistrarLookupResult result = Walk(job, stop).Run();
    if ((result.outcome == Outcome::Answered || result.outcome == Outcome::NoContact) &&
        !StoreCachedRegistrar(job.wsDataDir, job.domain, result, now))
        result.lines.push_back(Utf8(wxString::Format(_("The domain cache '%s' could not be written."),
                                                     kDomainCacheFile)));
    return result;
}
