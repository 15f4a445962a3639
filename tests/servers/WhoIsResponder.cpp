#include "servers/WhoIsResponder.h"

#include "support/EventWait.h"
#include "support/TestFiles.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace norvex_test
{

WhoIsResponder::WhoIsResponder(const std::vector<std::string>& options)
{
    m_recordPath = MakeTempDir("responder") + "/query";
    std::vector<std::string> args = {"/usr/bin/python3", std::string(NORVEX_TEST_SERVERS) + "/whois_responder.py",
                                     "--record", m_recordPath};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);

    // The first line of its output is the port.
    std::string line;
    char ch = 0;
    while (read(out[0], &ch, 1) == 1 && ch != '\n')
        line += ch;
    close(out[0]);
    m_port = static_cast<unsigned short>(std::atoi(line.c_str()));
}

WhoIsResponder::~WhoIsResponder()
{
    if (m_pid > 0)
    {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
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
