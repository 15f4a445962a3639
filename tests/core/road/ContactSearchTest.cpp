/*
 * Runs SearchContacts over lists of contact sources and checks both the hook calls the caller sees
 * and the merged result. ScriptedSource plays a source with a fixed outcome and feeds the hooks it
 * is given; CountingHooks stands on the caller's side and records what comes through. NotHeld and
 * NoAbuseContact pass the question on to the next source, while Finished ends the search. The
 * second test puts the cache source in front of a scripted one and moves the clock past the
 * cache's lifetime.
 */
#include "core/road/ContactSearch.h"

#include "core/net/StopSignal.h"
#include "core/whois/LookupCache.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace
{
using namespace norvex_test;

// A source that answers as it is told and counts the times it was asked.
class ScriptedSource : public ContactSource
{
public:
    ScriptedSource(const char* name, SourceOutcome outcome, wxArrayString contacts = {})
        : m_name(name), m_outcome(outcome), m_contacts(std::move(contacts))
    {
    }
    wxString Name() const override { return m_name; }
    // NotHeld returns before touching a hook, so such a source leaves no trace in the caller's
    // text. Otherwise the source reports a lookup of its own from Begin to Answer, and calls
    // Finished on the Finished outcome alone.
    SourceOutcome Ask(const wxString&, LookupHooks& hooks, const StopSignal&) override
    {
        ++*m_pAsked;
        if (m_outcome == SourceOutcome::NotHeld)
            return m_outcome;
        hooks.Begin();
        hooks.Text(m_name + " says\n");
        LookupAnswer answer;
        answer.wsServer = m_name.Lower() + ".example";
        answer.abuseContacts = m_contacts;
        hooks.Answer(answer);
        if (m_outcome == SourceOutcome::Finished)
            hooks.Finished(LookupEnd::Answered, wxString());
        return m_outcome;
    }
    // Shared, so that a test can keep a copy of the pointer and read the count after the source
    // itself has moved into the list.
    std::shared_ptr<int> m_pAsked = std::make_shared<int>(0);

private:
    wxString m_name;
    SourceOutcome m_outcome;
    wxArrayString m_contacts;
};

class CountingHooks : public LookupHooks
{
public:
    void Begin() override { ++iBegun; }
    void Text(const wxString& ws) override { wsText += ws; }
    void Status(const wxString&) override {}
    void Box(LookupBox, const wxString&) override {}
    void Answer(const LookupAnswer&) override {}
    void Finished(LookupEnd, const wxString&) override { ++iFinished; }
    int iBegun = 0;
    int iFinished = 0;
    wxString wsText;
};

wxArrayString Addresses(std::initializer_list<const char*> list)
{
    wxArrayString out;
    for (const char* a : list)
        out.Add(a);
    return out;
}

// Sources are asked in order until one answers; each hand-over is said, the
// caller sees one lookup, and the contacts name where they came from.
TEST(ContactSearch, AsksTheSourcesInOrderUntilOneAnswers)
{
    ContactSources sources;
    sources.push_back(std::make_unique<ScriptedSource>("cache", SourceOutcome::NotHeld));
    sources.push_back(std::make_unique<ScriptedSource>("RDAP", SourceOutcome::NoAbuseContact));
    sources.push_back(std::make_unique<ScriptedSource>("WHOIS", SourceOutcome::Finished,
                                                       Addresses({"abuse@net.example", "noc@net.example"})));
    auto last = std::make_unique<ScriptedSource>("DNS", SourceOutcome::Finished, Addresses({"x@y.example"}));
    const std::shared_ptr<int> lastAsked = last->m_pAsked;
    sources.push_back(std::move(last));

    StopSignal stop;
    CountingHooks hooks;
    const ContactResult result = SearchContacts(sources, "203.0.113.5", hooks, stop);
    EXPECT_EQ(*lastAsked, 0);
    // RDAP and WHOIS both call Begin, so hooks passed straight through would count 2 here.
    EXPECT_EQ(hooks.iBegun, 1);
    EXPECT_EQ(hooks.iFinished, 1);
    EXPECT_EQ(hooks.wsText, "RDAP says\n\nRDAP names no abuse address: asking WHOIS as well.\n\nWHOIS says\n");
    EXPECT_EQ(result.wsText, hooks.wsText);
    EXPECT_EQ(result.wsSource, "WHOIS");
    ASSERT_EQ(result.contacts.size(), 2u);
    EXPECT_EQ(result.contacts[0].wsAddress, "abuse@net.example");
    // A contact's source is the answering server, here the scripted name in lower case plus
    // ".example"; the result's wsSource is the source's own name.
    EXPECT_EQ(result.contacts[0].wsSource, "whois.example");
    // RDAP's answer is kept beside the one from WHOIS, though it held no contact.
    EXPECT_EQ(result.answers.size(), 2u);
}

// The kept answers answer within their day, naming the cache as the source.
TEST(ContactSearch, KeptAnswerAnswersFirst)
{
    const std::string path = MakeTempDir("search") + "/whois-cache.json";
    CachedLookup entry;
    entry.range = ParseNetworkRange("203.0.113.0/24");
    // The entry is given no contact directly: the one expected below has to be read out of this
    // line.
    entry.wsText = "abuse-mailbox: abuse@net.example\n";
    entry.stored = 1000000;
    WriteFile(path, FormatLookupCache({entry}));

    // One minute after storing, then one minute past the lifetime, when the entry must be passed
    // over and WHOIS, scripted without contacts, answers instead.
    for (const time_t now : {entry.stored + 60, entry.stored + kLookupCacheSeconds + 60})
    {
        ContactSources sources;
        sources.push_back(CacheContactSource(wxString::FromUTF8(path), now));
        sources.push_back(std::make_unique<ScriptedSource>("WHOIS", SourceOutcome::Finished));
        StopSignal stop;
        CountingHooks hooks;
        const ContactResult result = SearchContacts(sources, "203.0.113.5", hooks, stop);
        const bool bFresh = now - entry.stored < kLookupCacheSeconds;
        EXPECT_EQ(result.wsSource, bFresh ? "cache" : "WHOIS");
        EXPECT_EQ(result.contacts.size(), bFresh ? 1u : 0u);
        EXPECT_EQ(hooks.iFinished, 1);
    }
}
} // namespace
