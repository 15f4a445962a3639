// DNS through c-ares: a host's addresses (A and AAAA) and a name's TXT
// strings, asked of the system's servers or of the ones given. Blocks the
// calling thread, bounded by the time-outs and ended within a moment by a Stop.
#pragma once

#include <string>
#include <vector>

class StopSignal;

struct DnsOptions
{
    // Servers as "127.0.0.1:5353,[::1]:53"; empty: those of /etc/resolv.conf.
    std::string servers;
    int iTimeoutMs = 3000;    // for one try of one server
    int iTries = 2;
    int iTotalMs = 10000;     // for the whole lookup, whatever the servers do
};

struct DnsAnswer
{
    enum class Outcome
    {
        Answered,
        NoRecords,   // the name has none of the kind asked, or does not exist
        Failed,      // no usable answer: error says why
        Stopped
    };
    Outcome outcome = Outcome::Failed;
    // Addresses in text form (IPv4 first), or TXT strings, each once.
    std::vector<std::string> values;
    std::string error;
};

// A and AAAA records of the host, CNAMEs followed as the server gives them.
DnsAnswer ResolveAddresses(const std::string& host, const DnsOptions& options, const StopSignal& stop);
// The TXT strings of the name (a record's strings joined).
DnsAnswer ResolveTxt(const std::string& name, const DnsOptions& options, const StopSignal& stop);

// Tests point the program's own lookups at their server ("" for the system's).
void SetDnsServersForTests(const std::string& servers);
std::string DnsServersForTests();
