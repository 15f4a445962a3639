// The recording SMTP server of tests/servers/smtp_server.py, started for one
// test (or benchmark) on a free loopback port and stopped, its records
// removed, when the object goes.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace norvex_test
{

// One message the server accepted.
struct ReceivedMail
{
    std::string helo;
    std::string mailFrom;
    std::vector<std::string> rcptTos;
    std::string content;  // as received, transparency dots removed
};

class SmtpTestServer
{
public:
    // Options as smtp_server.py takes them, e.g. {"--refuse", "MAIL"}.
    explicit SmtpTestServer(const std::vector<std::string>& options = {});
    ~SmtpTestServer();
    SmtpTestServer(const SmtpTestServer&) = delete;
    SmtpTestServer& operator=(const SmtpTestServer&) = delete;

    // 0 when the server did not start.
    unsigned short Port() const { return m_port; }
    std::vector<ReceivedMail> Mails() const;
    // Every command line the server read, one a line.
    std::string Commands() const;

private:
    std::string m_dir;
    pid_t m_pid = -1;
    unsigned short m_port = 0;
};

} // namespace norvex_test
