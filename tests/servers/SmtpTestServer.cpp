#include "servers/SmtpTestServer.h"

#include "servers/ServerScript.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace norvex_test
{

namespace
{
bool Exists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace

SmtpTestServer::SmtpTestServer(const std::vector<std::string>& options)
{
    char dir[] = "/tmp/norvex-smtp-XXXXXX";
    if (!mkdtemp(dir))
        return;
    m_dir = dir;
    std::vector<std::string> args = {"--out", m_dir};
    args.insert(args.end(), options.begin(), options.end());
    const StartedScript started = StartServerScript("smtp_server.py", args);
    m_pid = started.pid;
    if (started.firstLine.rfind("PORT ", 0) == 0)
        m_port = static_cast<unsigned short>(std::atoi(started.firstLine.c_str() + 5));
}

SmtpTestServer::~SmtpTestServer()
{
    StopServerScript(m_pid);
    if (!m_dir.empty())
        std::filesystem::remove_all(m_dir);
}

std::vector<ReceivedMail> SmtpTestServer::Mails() const
{
    std::vector<ReceivedMail> mails;
    for (int i = 1;; ++i)
    {
        const std::string base = m_dir + "/msg-" + std::to_string(i);
        if (!Exists(base + ".envelope"))
            break;
        ReceivedMail mail;
        std::istringstream envelope(Slurp(base + ".envelope"));
        std::getline(envelope, mail.helo);
        std::getline(envelope, mail.mailFrom);
        for (std::string rcpt; std::getline(envelope, rcpt);)
            mail.rcptTos.push_back(rcpt);
        mail.content = Slurp(base + ".eml");
        mails.push_back(mail);
    }
    return mails;
}

std::string SmtpTestServer::Commands() const
{
    const std::string path = m_dir + "/commands.log";
    return Exists(path) ? Slurp(path) : std::string();
}

} // namespace norvex_test
