/*
 * Asks a list of sources one after another and gathers what they say into one result.
 * SearchContacts puts a GatheringHooks between the sources and the caller, so what is shown is
 * also kept and several sources look like one lookup. The SourceOutcome each Ask returns decides
 * whether the loop goes on and which hand-over line is written. A source that returns Finished
 * must have reported its end itself; if none does, SearchContacts reports it. ContactsOf then
 * ranks the addresses from the gathered answers.
 */
#include "core/road/ContactSearch.h"

#include "core/net/StopSignal.h"
#include "core/whois/AbuseZoneLookup.h"
#include "core/whois/LookupCache.h"
#include "core/whois/RdapClient.h"
#include "core/whois/WhoIsAnswerScan.h"
#include "core/whois/WhoIsClient.h"

#include <wx/intl.h>

namespace
{
// Passes every report on and keeps what the result needs; after the first
// source that spoke, a later one's Begin only parts its text from the last.
class GatheringHooks : public LookupHooks
{
public:
    // Holds references only: the caller's hooks and the result must outlive this object.
    GatheringHooks(LookupHooks& hooks, ContactResult& result) : m_hooks(hooks), m_result(result) {}

    void Begin() override
    {
        // Goes through this class's own Text, so the line break lands in the result as well as
        // with the caller.
        if (m_bBegun)
            return Text("\n");
        m_bBegun = true;
        m_hooks.Begin();
    }
    void Text(const wxString& wsText) override
    {
        m_result.wsText += wsText;
        m_hooks.Text(wsText);
    }
    // Status and Box are passed on but not kept; the result's text is made of Text calls alone.
    void Status(const wxString& wsText) override { m_hooks.Status(wsText); }
    void Box(LookupBox kind, const wxString& wsText) override { m_hooks.Box(kind, wsText); }
    void Answer(const LookupAnswer& answer) override
    {
        m_result.answers.push_back(answer);
        m_hooks.Answer(answer);
    }
    void Finished(LookupEnd end, const wxString& wsMessage) override
    {
        // SearchContacts uses this same path when no source has finished, so the result and the
        // caller get the same end.
        m_result.end = end;
        m_result.wsMessage = wsMessage;
        m_hooks.Finished(end, wsMessage);
    }

private:
    LookupHooks& m_hooks;
    ContactResult& m_result;
    bool m_bBegun = false;
};

class CacheSource : public ContactSource
{
public:
    // Read whole before the first question: the source answers at once.
    CacheSource(const wxString& wsPath, time_t now) : m_cache(wsPath), m_now(now) { m_cache.Settle(); }
    wxString Name() const override { return kKeptAnswersSource; }
    SourceOutcome Ask(const wxString& wsAddress, LookupHooks& hooks, const StopSignal&) override
    {
        IpBytes address{};
        CachedLookup cached;
        // Nothing may be reported before this test, since NotHeld promises that the source said
        // nothing.
        if (!ParseIpBytes(wsAddress, address) || !m_cache.Find(address, m_now, cached))
            return SourceOutcome::NotHeld;
        // The kept text is read as one answer: its contacts are the registry's.
        const WhoIsAnswerScan scan = ScanWhoIsAnswer(cached.wsText);
        LookupAnswer answer;
        // ContactsOf copies this name, so a contact found here shows the cache as its source.
        answer.wsServer = Name();
        answer.range = cached.range;
        answer.abuseContacts = scan.abuseContacts;
        answer.bNoAbuseContact = scan.bNoneRegistered;
        hooks.Begin();
        hooks.Text(wxString::Format(
            _("From cache (%s old): the answer for %s - %s. Press \"Ask Again\" to ask the servers.\n"),
            DescribeAge(m_now - cached.stored), FormatIpBytes(cached.range.first), FormatIpBytes(cached.range.last)));
        hooks.Text(cached.wsText);
        hooks.Answer(answer);
        hooks.Finished(LookupEnd::Answered, wxString());
        // Ends the search even when the kept text names no abuse address; the servers are then not
        // asked.
        return SourceOutcome::Finished;
    }

private:
    LookupCache m_cache;
    time_t m_now;
};

// A server lookup: the job, for the address asked about, and what its run
// says of the search.
template <typename Job>
class JobSource : public ContactSource
{
public:
    using Run = SourceOutcome (*)(const Job& job, LookupHooks& hooks, const StopSignal& stop);
    JobSource(const wxString& wsName, const Job& job, Run run) : m_wsName(wsName), m_job(job), m_run(run) {}
    wxString Name() const override { return m_wsName; }
    SourceOutcome Ask(const wxString& wsAddress, LookupHooks& hooks, const StopSignal& stop) override
    {
        // The stored job is a template without an address. Filling in a copy lets the same source
        // be asked again about another one.
        Job job = m_job;
        job.wsAddress = wsAddress;
        return m_run(job, hooks, stop);
    }

private:
    const wxString m_wsName;
    const Job m_job;
    const Run m_run;
};

SourceOutcome AskRdap(const RdapJob& job, LookupHooks& hooks, const StopSignal& stop)
{
    switch (RunRdapLookup(job, hooks, stop))
    {
    case RdapOutcome::Finished:
        return SourceOutcome::Finished;
    case RdapOutcome::Failed:
        return SourceOutcome::NoAnswer;
    // Leaves the switch for the return below, which passes the search on with the "as well" line.
    case RdapOutcome::NoAbuseAddress:
        break;
    }
    return SourceOutcome::NoAbuseContact;
}

// Whatever the lookup brings, the search ends here, so a source placed after WHOIS would not be
// asked. The lookup itself has to report its end to hooks.
SourceOutcome AskWhoIs(const WhoIsJob& job, LookupHooks& hooks, const StopSignal& stop)
{
    RunWhoIsLookup(job, hooks, stop);
    return SourceOutcome::Finished;
}

class AbuseZoneSource : public ContactSource
{
public:
    AbuseZoneSource(const std::string& zone, const DnsOptions& dns) : m_zone(zone), m_dns(dns) {}
    wxString Name() const override { return wxString::FromUTF8(m_zone); }
    SourceOutcome Ask(const wxString& wsAddress, LookupHooks& hooks, const StopSignal& stop) override
    {
        const std::optional<IpAddress> address = ParseIpAddress(wsAddress.utf8_string());
        if (!address)
            return SourceOutcome::NotHeld;
        hooks.Status(wxString::Format(_("Asking the abuse-contact zone %s"), Name()));
        const AbuseZoneResult zone = LookUpAbuseZone(*address, m_zone, m_dns, stop);
        // Nothing is said on a stop: SearchContacts sees the raised signal and reports the end.
        if (zone.outcome == DnsAnswer::Outcome::Stopped)
            return SourceOutcome::NoAnswer;
        // Begin waits until the zone's lookup is over, so a stopped lookup adds no text.
        hooks.Begin();
        hooks.Text(wxString::FromUTF8(zone.line) + "\n");
        // The two outcomes differ in the hand-over line: a failure leads to "instead", an answer
        // without addresses to "as well".
        if (zone.emails.empty())
            return zone.outcome == DnsAnswer::Outcome::Failed ? SourceOutcome::NoAnswer
                                                               : SourceOutcome::NoAbuseContact;
        // Only the name and the contacts are filled in; the range keeps its default.
        LookupAnswer answer;
        answer.wsServer = Name();
        for (const std::string& email : zone.emails)
            answer.abuseContacts.Add(wxString::FromUTF8(email));
        hooks.Answer(answer);
        hooks.Finished(LookupEnd::Answered, wxString());
        return SourceOutcome::Finished;
    }

private:
    std::string m_zone;
    DnsOptions m_dns;
};
} // namespace

std::vector<FoundContact> ContactsOf(const std::vector<LookupAnswer>& answers)
{
    std::vector<FoundContact> contacts;
    // Goes from the last answer to the first, keeping the order within each. If the first names a
    // and b and the last names B and c, the result is B, c, a: b is dropped because the comparison
    // ignores case, and the later answer's spelling and source stay.
    for (auto answer = answers.rbegin(); answer != answers.rend(); ++answer)
        for (const wxString& wsAddress : answer->abuseContacts)
        {
            bool bKnown = false;
            for (const FoundContact& known : contacts)
                bKnown = bKnown || known.wsAddress.IsSameAs(wsAddress, false);
            if (!bKnown)
                contacts.push_back({wsAddress, answer->wsServer});
        }
    return contacts;
}

ContactResult SearchContacts(const ContactSources& sources, const wxString& wsAddress, LookupHooks& hooks,
                             const StopSignal& stop)
{
    ContactResult result;
    GatheringHooks gathering(hooks, result);
    bool bEnded = false;
    // The signal is checked before each source, so none is started after a stop.
    for (size_t i = 0; i < sources.size() && !bEnded && !stop.Raised(); ++i)
    {
        const SourceOutcome outcome = sources[i]->Ask(wsAddress, gathering, stop);
        // Overwritten on every round, so it ends up naming the last source asked, whether or not
        // it had an answer.
        result.wsSource = sources[i]->Name();
        bEnded = outcome == SourceOutcome::Finished;
        // A hand-over line needs a search that goes on and a source to go on to. NotHeld gets past
        // this test but writes no line.
        if (bEnded || stop.Raised() || i + 1 == sources.size())
            continue;
        const wxString wsNext = sources[i + 1]->Name();
        if (outcome == SourceOutcome::NoAnswer)
            gathering.Text(wxString::Format(_("Asking %s instead.\n"), wsNext));
        else if (outcome == SourceOutcome::NoAbuseContact)
            gathering.Text(wxString::Format(_("\n%s names no abuse address: asking %s as well.\n"),
                                            sources[i]->Name(), wsNext));
    }
    // Sends the one end still owed when no source finished: Stopped after a stop, otherwise
    // Answered, even if no source knew anything. If a source did finish, a stop raised meanwhile
    // must not bring a second end.
    if (stop.Raised() && !bEnded)
        gathering.Finished(LookupEnd::Stopped, wxString());
    else if (!bEnded)
        gathering.Finished(LookupEnd::Answered, wxString());
    result.contacts = ContactsOf(result.answers);
    // One such answer is enough, so this can be true although another answer named contacts.
    for (const LookupAnswer& answer : result.answers)
        result.bNoneRegistered = result.bNoneRegistered || answer.bNoAbuseContact;
    return result;
}

std::unique_ptr<ContactSource> CacheContactSource(const wxString& wsCachePath, time_t now)
{
    // The constructor settles the cache, so that cost falls on building the list and not on
    // asking.
    return std::make_unique<CacheSource>(wsCachePath, now);
}

std::unique_ptr<ContactSource> RdapContactSource(const RdapJob& job)
{
    return std::make_unique<JobSource<RdapJob>>("RDAP", job, AskRdap);
}

std::unique_ptr<ContactSource> WhoIsContactSource(const WhoIsJob& job)
{
    return std::make_unique<JobSource<WhoIsJob>>("WHOIS", job, AskWhoIs);
}

std::unique_ptr<ContactSource> AbuseZoneContactSource(const std::string& zone, const DnsOptions& dns)
{
    return std::make_unique<AbuseZoneSource>(zone, dns);
}
