// Finding the abuse contact of an address: an ordered list of sources (the
// kept answers, RDAP, WHOIS; more can be added) that each answer the same
// question. The search asks them in order and stops at the first that
// answers with an abuse contact, or at the end. What every source says goes
// to the caller's LookupHooks as it comes (the WhoIs window shows it, the
// command line keeps it); the result is structured.
#pragma once

#include "core/net/DnsResolver.h"
#include "core/whois/LookupHooks.h"

#include <ctime>
#include <memory>
#include <vector>

class StopSignal;
struct RdapJob;
struct WhoIsJob;

// The name the kept answers go by as a source.
constexpr const char* kKeptAnswersSource = "cache";

// One abuse address and where it was found.
struct FoundContact
{
    wxString wsAddress;
    wxString wsSource; // "cache", or the server that named it
};

enum class SourceOutcome
{
    Finished,       // answered (or stopped, or ended with a reported failure): the search ends here
    NotHeld,        // has nothing on the address and said nothing: the next source is asked quietly
    NoAnswer,       // tried and failed (a line says why): the next source is asked
    NoAbuseContact  // answered, but names no abuse address: the next source is asked as well
};

class ContactSource
{
public:
    virtual ~ContactSource() = default;
    // The name the hand-over lines use: "RDAP", "WHOIS".
    virtual wxString Name() const = 0;
    // Reports through hooks as any lookup does (see LookupHooks); with an
    // outcome other than Finished it reports no end.
    virtual SourceOutcome Ask(const wxString& wsAddress, LookupHooks& hooks, const StopSignal& stop) = 0;
};

using ContactSources = std::vector<std::unique_ptr<ContactSource>>;

struct ContactResult
{
    LookupEnd end = LookupEnd::Answered;
    wxString wsMessage;                // for Refused and TimedOut
    wxString wsSource;                 // the source that ended the search
    std::vector<LookupAnswer> answers; // every server's answer, in order
    std::vector<FoundContact> contacts; // best first: the most specific answer's first
    bool bNoneRegistered = false;       // a registry says it has no abuse contact
    wxString wsText;                    // the answers as text to show
};

// Asks the sources in order; reports to hooks as one lookup (one Begin, one Finished).
ContactResult SearchContacts(const ContactSources& sources, const wxString& wsAddress, LookupHooks& hooks,
                             const StopSignal& stop);

// The abuse contacts the answers name, best first: the last (most specific)
// answer that names any comes first, each address once.
std::vector<FoundContact> ContactsOf(const std::vector<LookupAnswer>& answers);

// The sources of today. The cache only answers within its day; RDAP passes
// on when it cannot answer or names no abuse address.
std::unique_ptr<ContactSource> CacheContactSource(const wxString& wsCachePath, time_t now);
std::unique_ptr<ContactSource> RdapContactSource(const RdapJob& job);
std::unique_ptr<ContactSource> WhoIsContactSource(const WhoIsJob& job);
// The abuse-contact zone (see AbuseZoneLookup): passes on when the zone names
// no address or does not answer.
std::unique_ptr<ContactSource> AbuseZoneContactSource(const std::string& zone, const DnsOptions& dns);
