/*
 * Makes the registry sources of an address search wait their turn, and holds a registry back once
 * it complains. ContactSourcesFor passes AddressContactSources a wrap that puts a PacedSource
 * around each registry source. That source takes a turn from the ServerPacing, then asks through a
 * RateWatch that reads the texts passing by. A complaint pauses the registry and sets a flag
 * shared with the returned PacedSources.
 */
#include "core/road/ContactSourcesFor.h"

#include "core/net/ServerPacing.h"

#include <wx/intl.h>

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
        // Or-ed in, so a later ordinary text does not clear an earlier complaint.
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
    // The pacing is held by reference and must outlive the source; the flag is shared, so it lives
    // as long as either holder.
    PacedSource(std::unique_ptr<ContactSource> inner, std::string registry, ServerPacing& pacing,
                std::shared_ptr<bool> pRateLimited)
        : m_inner(std::move(inner)), m_registry(std::move(registry)), m_pacing(pacing),
          m_pRateLimited(std::move(pRateLimited))
    {
    }
    wxString Name() const override { return m_inner->Name(); }
    SourceOutcome Ask(const wxString& wsAddress, LookupHooks& hooks, const StopSignal& stop) override
    {
        // Without a turn nothing has been asked or said, so NotHeld lets the search move on
        // without a hand-over line.
        if (!m_pacing.Take(m_registry, stop))
            return SourceOutcome::NotHeld;
        RateWatch watch(hooks);
        const SourceOutcome outcome = m_inner->Ask(wsAddress, watch, stop);
        // Checked whatever the outcome. The pause goes by the registry's name, so it covers RDAP
        // and WHOIS of the same registry.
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
    // The phrases are in lower case, so "Rate Limit" in an answer matches only after this.
    const wxString wsLower = wsText.Lower();
    for (const char* phrase : {"too many requests", "http 429", "status 429", "rate limit", "query limit",
                               "limit exceeded", "too many queries"})
        if (wsLower.Contains(phrase))
            return true;
    return false;
}

PacedSources ContactSourcesFor(const wxString& wsAddress, const AddressSearchSettings& settings, ServerPacing* pacing)
{
    PacedSources paced;
    NetworkSourceWrap wrap;
    // Without a pacing the wrap stays empty and the sources go in unpaced.
    if (pacing)
        wrap = [&paced, pacing](std::unique_ptr<ContactSource> source, const std::string& registry) {
            return std::unique_ptr<ContactSource>(
                std::make_unique<PacedSource>(std::move(source), registry, *pacing, paced.pRateLimited));
        };
    // The wrap refers to the local paced, so it may be called only during this call. Each source
    // takes its own copy of the flag's pointer and does not depend on that local afterwards.
    paced.sources = AddressContactSources(wsAddress, settings, wrap);
    return paced;
}
