#include "send/SmtpTestServer.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace norvex_test
{

SmtpTestServer::SmtpTestServer(const std::vector<std::string>& options)
{
    m_dir = MakeTempDir("smtp");
    std::vector<std::string> args = {"/usr/bin/python3", NORVEX_TEST_SERVERS "/smtp_server.py", "--out", m_dir};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0)
        ADD_FAILURE() << "pipe failed";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        ADD_FAILURE() << "cannot start the SMTP test server";
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    m_pid = pid;

    // The server's first line names its port.
    std::string line;
    pollfd pfd{fds[0], POLLIN, 0};
    char c = 0;
    while (line.find('\n') == std::string::npos && poll(&pfd, 1, 20000) > 0 && read(fds[0], &c, 1) == 1)
        line += c;
    close(fds[0]);
    if (line.rfind("PORT ", 0) == 0)
        m_port = static_cast<unsigned short>(std::atoi(line.c_str() + 5));
    else
        ADD_FAILURE() << "the SMTP test server did not start: " << line;
}

SmtpTestServer::~SmtpTestServer()
{
    if (m_pid > 0)
    {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

std::vector<ReceivedMail> SmtpTestServer::Mails() const
{
    std::vector<ReceivedMail> mails;
    for (int i = 1;; ++i)
    {
        const std::string base = m_dir + "/msg-" + std::to_string(i);
        if (!FileExists(base + ".envelope"))
            break;
        ReceivedMail mail;
        std::istringstream envelope(ReadFile(base + ".envelope"));
        std::getline(envelope, mail.helo);
        std::getline(envelope, mail.mailFrom);
        for (std::string rcpt; std::getline(envelope, rcpt);)
            mail.rcptTos.push_back(rcpt);
        mail.content = ReadFile(base + ".eml");
        mails.push_back(mail);
    }
    return mails;
}

std::string SmtpTestServer::Commands() const
{
    const std::string path = m_dir + "/commands.log";
    return FileExists(path) ? ReadFile(path) : std::string();
}

} // namespace norvex_test
