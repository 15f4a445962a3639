#include "servers/DnsResponder.h"

#include "servers/ServerScript.h"
#include "support/TestFiles.h"

#include <cstdlib>

namespace norvex_test
{

DnsResponder::DnsResponder(const std::string& zoneLines)
{
    const std::string dir = MakeTempDir("dns-zone");
    WriteFile(dir + "/zone", zoneLines);
    m_logPath = dir + "/queries";
    const StartedScript started = StartServerScript("dns_responder.py", {dir + "/zone", "--log", m_logPath});
    m_pid = started.pid;
    m_port = std::atoi(started.firstLine.c_str());
}

DnsResponder::~DnsResponder()
{
    StopServerScript(m_pid);
}

std::string DnsResponder::Server() const
{
    return "127.0.0.1:" + std::to_string(m_port);
}

std::string DnsResponder::QueryLog() const
{
    return ReadFile(m_logPath);
}

} // namespace norvex_test
