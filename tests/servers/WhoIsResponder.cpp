#include "servers/WhoIsResponder.h"

#include "servers/ServerScript.h"
#include "support/EventWait.h"
#include "support/TestFiles.h"

#include <cstdlib>
#include <sys/wait.h>

namespace norvex_test
{

WhoIsResponder::WhoIsResponder(const std::vector<std::string>& options)
{
    m_recordPath = MakeTempDir("responder") + "/query";
    std::vector<std::string> args = {"--record", m_recordPath};
    args.insert(args.end(), options.begin(), options.end());
    const StartedScript started = StartServerScript("whois_responder.py", args);
    m_pid = started.pid;
    m_port = static_cast<unsigned short>(std::atoi(started.firstLine.c_str()));
}

WhoIsResponder::~WhoIsResponder()
{
    StopServerScript(m_pid);
}

std::string WhoIsResponder::Query() const
{
    return ReadFile(m_recordPath);
}

bool WhoIsResponder::WaitForExit()
{
    if (m_pid <= 0)
        return true;
    const bool exited = RunUntil([this] { return waitpid(m_pid, nullptr, WNOHANG) == m_pid; }, 5000);
    if (exited)
        m_pid = -1;
    return exited;
}

} // namespace norvex_test
