// Starts tests/servers/whois_responder.py on a free loopback port for one query.
#pragma once

#include "support/EventWait.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace norvex_test
{

class WhoIsResponder
{
public:
    // Options of the responder script, such as {"--answer", path, "--chunk", "100"}.
    explicit WhoIsResponder(const std::vector<std::string>& options);
    ~WhoIsResponder();
    WhoIsResponder(const WhoIsResponder&) = delete;
    WhoIsResponder& operator=(const WhoIsResponder&) = delete;

    unsigned short Port() const { return m_port; }
    // The query bytes the responder read.
    std::string Query() const;
    // Waits until the responder has finished; false if it had not within a few seconds.
    bool WaitForExit();

private:
    pid_t m_pid = -1;
    unsigned short m_port = 0;
    std::string m_recordPath;
};

} // namespace norvex_test
