#include "core/road/ContactSourcesFor.h"

#include "core/config/DataDir.h"
#include "core/config/Preferences.h"
#include "core/net/ServerPacing.h"
#include "core/text/IpNetworks.h"
#include "core/whois/IanaRegistry.h"
#include "core/whois/RdapClient.h"
#include "core/whois/RdapLookup.h"
#include "core/whois/RegistryUpdate.h"
#include "core/whois/WhoIsClient.h"
#include "core/whois/WhoIsWire.h"

#include <wx/intl.h>

#include <ctime>

namespace
{
// Passes everything on and listens for the registry's "too many requests".
class RateWatch : public LookupHooks
{
public:
    explicit RateWatch(LookupHooks& inner) : m_inner(inner) {}
    void Begin() override { m_inner.Begin(); }
    void Text(const wxString& wsText) override
    {
        m_bLimited |= SaysTooManyRequests(wsText);
        m_inner.Text(wsText);
    }
    void Status(const wxString& wsText) override { m_inner.Status(wsText); }
    void Box(LookupBox kind, const wxString& wsText) override
    {
        m_bLimited |= SaysTooManyRequests(wsText);
        m_inner.Box(kind, wsText);
    }
    void Answer(const LookupAnswer& answer) override { m_inner.Answer(answer); }
    void Finished(LookupEnd end, const wxString& wsMessage) override
    {
        m_bLimited |= SaysTooManyRequests(wsMessage);
        m_inner.Finished(end, wsMessage);
    }
    bool Limited() const { return m_bLimited; }

private:
    LookupHooks& m_inner;
    bool m_bLimited = false;
};

// A network source that waits for its registry's turn.
class PacedSource : public ContactSource
{
public:
    PacedSource(std::unique_ptr<ContactSource> inner, std::string registry, ServerPacing& pacing,
                std::shared_ptr<bool> pRateLimited)
        : m_inner(std::move(inner)), m_registry(std::move(registry)), m_pacing(pacing),
          m_pRateLimited(std::move(pRateLimited))
    {
    }
    wxString Name() const override { return m_inner->Name(); }
    SourceOutcome Ask(const wxString& wsAddress, LookupHooks& hooks, const StopSignal& stop) override
    {
        if (!m_pacing.Take(m_registry, stop))
            return SourceOutcome::NotHeld;
        RateWatch watch(hooks);
        const SourceOutcome outcome = m_inner->Ask(wsAddress, watch, stop);
        if (watch.Limited())
        {
            m_pacing.Pause(m_registry, kRegistryPause);
            *m_pRateLimited = true;
        }
        return outcome;
    }

private:
    std::unique_ptr<ContactSource> m_inner;
    std::string m_registry;
    ServerPacing& m_pacing;
    std::shared_ptr<bool> m_pRateLimited;
};
} // namespace

bool SaysTooManyRequests(const wxString& wsText)
{
    const wxString wsLower = wsText.Lower();
    for (const char* phrase : {"too many requests", "http 429", "status 429", "rate limit", "query limit",
                               "limit exceeded", "too many queries"})
        if (wsLower.Contains(phrase))
            return true;
    return false;
}

PacedSources ContactSourcesFor(const wxString& wsAddress, const wxString& wsDataDir, ServerPacing* pacing)
{
    PacedSources paced;
    ContactSources& sources = paced.sources;
    sources.push_back(CacheContactSource(DataFilePath("whois-cache.json"), std::time(nullptr)));
    const bool bIpv6 = wsAddress.Contains(":");
    IanaRegistry registry;
    registry.Load(bIpv6 ? DataFilePath(kIanaIpv6RegistryFile) : InstalledRegistryPath(PrefText(IE_IANA_DATA_FILE)));
    const ServerResolution server =
        ResolveWhoIsServer(registry, wsAddress, bIpv6 ? wxString(kIanaIpv6RegistryFile) : PrefText(IE_IANA_DATA_FILE));
    // RDAP and WHOIS of one registry count as one server: the registry's WHOIS name stands for both.
    const std::string registryName = server.bOk ? server.wsHost.utf8_string() : wsAddress.utf8_string();
    const auto add = [&](std::unique_ptr<ContactSource> source) {
        if (pacing)
            source = std::make_unique<PacedSource>(std::move(source), registryName, *pacing, paced.pRateLimited);
        sources.push_back(std::move(source));
    };
    const std::optional<IpAddress> address = ParseIpAddress(wsAddress.utf8_string());
    if (address && PrefLookupProtocol() == LookupProtocol::RdapFirst && HasRdapBootstrap(wsDataDir, *address))
    {
        RdapJob rdap;
        rdap.wsDataDir = wsDataDir;
        rdap.limits.lConnectTimeoutSec = PrefLong(IE_TIMEOUT_CONNECT);
        add(RdapContactSource(rdap));
    }
    if (server.bOk && !server.wsHost.empty())
    {
        WhoIsJob whois;
        whois.wsServer = server.wsHost;
        whois.wsServerShown = server.wsHost;
        whois.uPort = WhoIsPort();
        whois.bLoopbackReferralsOnly = whois.uPort != kWhoIsPort;
        whois.iConnectTimeoutS = PrefLong(IE_TIMEOUT_CONNECT);
        whois.iReplyTimeoutS = PrefLong(IE_TIMEOUT_REPLY);
        add(WhoIsContactSource(whois));
    }
    return paced;
}
