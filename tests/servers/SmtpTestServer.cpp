#include "servers/SmtpTestServer.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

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
    std::vector<std::string> args = {"/usr/bin/python3", NORVEX_TEST_SERVERS "/smtp_server.py", "--out", m_dir};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // The server's own complaints (a client that refused its certificate) go to its folder.
    const std::string errors = m_dir + "/stderr.log";
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    const int iSpawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    m_pid = iSpawned == 0 ? pid : -1;

    // The server's first line names its port.
    std::string line;
    pollfd pfd{fds[0], POLLIN, 0};
    char c = 0;
    while (line.find('\n') == std::string::npos && poll(&pfd, 1, 20000) > 0 && read(fds[0], &c, 1) == 1)
        line += c;
    close(fds[0]);
    if (line.rfind("PORT ", 0) == 0)
        m_port = static_cast<unsigned short>(std::atoi(line.c_str() + 5));
}

SmtpTestServer::~SmtpTestServer()
{
    if (m_pid > 0)
    {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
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
