#include "support/TestFiles.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace norvex_test
{

std::string MakeTempDir(const std::string& hint)
{
    const char* root = std::getenv("NORVEX_TEST_ROOT");
    std::string pattern = std::string(root ? root : "/tmp") + "/" + hint + "-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        return {};
    return buffer.data();
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool FileExists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

void UseTemporaryHome()
{
    const std::string root = MakeTempDir("norvex-tests");
    setenv("NORVEX_TEST_ROOT", root.c_str(), 1);
    const std::string home = root + "/home";
    const std::string config = home + "/.config";
    mkdir(home.c_str(), 0700);
    mkdir(config.c_str(), 0700);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
}

} // namespace norvex_test
