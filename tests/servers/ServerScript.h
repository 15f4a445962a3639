// Starts one of this folder's server scripts with Debian's Python (the one
// that has the packages they need) and reads the line it prints once it
// listens, which names its port.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace norvex_test
{

struct StartedScript
{
    pid_t pid = -1;
    std::string firstLine;  // empty when the script did not start
};

StartedScript StartServerScript(const std::string& script, const std::vector<std::string>& args);
// Ends a started script and waits for it; the pid becomes -1.
void StopServerScript(pid_t& pid);

} // namespace norvex_test
