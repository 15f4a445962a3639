#include "CliBench.h"

#include "BenchSupport.h"
#include "core/whois/LookupCache.h"

#include <wx/app.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
// Milliseconds from starting the program until it has exited; its output goes nowhere.
double RunMs(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int iStatus = 0;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0 || waitpid(pid, &iStatus, 0) != pid ||
        !WIFEXITED(iStatus) || WEXITSTATUS(iStatus) != 0)
        std::fprintf(stderr, "%s did not run to its end\n", argv[0]);
    posix_spawn_file_actions_destroy(&files);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double MedianMs(const std::vector<std::string>& args, int iRuns)
{
    std::vector<double> ms;
    for (int i = 0; i < iRuns; ++i)
        ms.push_back(RunMs(args));
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}
} // namespace

void RunCliBench()
{
    char home[] = "/tmp/norvex-cli-bench-XXXXXX";
    if (!mkdtemp(home))
        return;
    const std::string dir = std::string(home) + "/Norvex";
    setenv("XDG_CONFIG_HOME", home, 1);
    unsetenv("DISPLAY");
    std::system(("mkdir -p '" + dir + "'").c_str());
    std::ofstream(dir + "/Norvex.ini") << "[Sender/desk]\nSMTP=127.0.0.1\nFromAddress=desk@reporter.example\n"
                                          "ReportNmbr=R-001\nMyAddresses=victim@home.example\n"
                                          "[Subject/0]\nSubject=Spam from your network\n";
    std::string message = "Received: from unknown (helo.example [203.0.113.5])\n\tby mail.example; "
                          "Tue, 15 Dec 2026 02:13:50 +0000\nTo: victim@home.example\nSubject: offer\n\n";
    while (message.size() < 50 * 1024)
        message += "Dear victim@home.example, this line pads the message to its size.\n";
    std::ofstream(dir + "/spam.eml") << message;
    {
        // The base library alone, as the command line runs: no display.
        wxAppConsole::SetInitializerFunction([]() -> wxAppConsole* { return new wxAppConsole; });
        wxInitializer toolkit;
        CachedLookup entry;
        entry.range = ParseNetworkRange("203.0.113.0/24");
        entry.wsText = "abuse-mailbox: abuse@net.example\n";
        entry.stored = std::time(nullptr);
        std::ofstream(dir + "/whois-cache.json") << FormatLookupCache({entry});
    }

    const int iRuns = 11;
    Print("cli_version_ms", MedianMs({NORVEX_PROGRAM, "--version"}, iRuns), "ms");
    Print("cli_dry_run_ms",
          MedianMs({NORVEX_PROGRAM, "--report", dir + "/spam.eml", "--sender", "desk", "--dry-run"}, iRuns), "ms");
    std::system(("rm -rf '" + std::string(home) + "'").c_str());
}
