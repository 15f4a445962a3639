#include "servers/ServerScript.h"

#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace norvex_test
{

StartedScript StartServerScript(const std::string& script, const std::vector<std::string>& args)
{
    // The server dies with the test: a test that aborts must not leave it
    // holding the test runner's output open.
    std::vector<std::string> words = {"/usr/bin/setpriv", "--pdeathsig", "TERM", "/usr/bin/python3",
                                      std::string(NORVEX_TEST_SERVERS) + "/" + script};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    StartedScript started;
    int out[2];
    if (pipe(out) != 0)
        return started;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (posix_spawn(&started.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        started.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);

    // A script that never gets to listen must not hang the test.
    pollfd ready{out[0], POLLIN, 0};
    char c = 0;
    while (poll(&ready, 1, 20000) > 0 && read(out[0], &c, 1) == 1 && c != '\n')
        started.firstLine += c;
    close(out[0]);
    return started;
}

void StopServerScript(pid_t& pid)
{
    if (pid > 0)
    {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    pid = -1;
}

} // namespace norvex_test
