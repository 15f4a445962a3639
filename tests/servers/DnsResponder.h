// Starts tests/servers/dns_responder.py: a DNS server on a free loopback UDP
// port answering from a zone the test writes.
#pragma once

#include <string>
#include <sys/types.h>

namespace norvex_test
{

class DnsResponder
{
public:
    // zoneLines: "NAME TYPE VALUE" per line (A, AAAA, CNAME, TXT).
    explicit DnsResponder(const std::string& zoneLines);
    ~DnsResponder();
    DnsResponder(const DnsResponder&) = delete;
    DnsResponder& operator=(const DnsResponder&) = delete;

    bool Running() const { return m_port > 0; }
    // "127.0.0.1:PORT", as the resolver's server setting takes it.
    std::string Server() const;
    // One line per query: name and type.
    std::string QueryLog() const;

private:
    pid_t m_pid = -1;
    int m_port = 0;
    std::string m_logPath;
};

} // namespace norvex_test
