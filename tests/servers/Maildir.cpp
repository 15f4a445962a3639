#include "servers/Maildir.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace norvex_test
{

std::string DeliveredMessageWith(const std::string& maildir, const std::string& marker, int iWaitMs)
{
    namespace fs = std::filesystem;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(iWaitMs);
    do
    {
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(maildir) / "new", error))
        {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (text.find(marker) != std::string::npos)
                return text;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::string();
}

} // namespace norvex_test
