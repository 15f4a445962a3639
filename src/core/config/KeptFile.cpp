#include "core/config/KeptFile.h"

#include <wx/intl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace
{
wxString SystemError(int iErrno)
{
    return wxString::FromUTF8(std::strerror(iErrno));
}
} // namespace

bool ReadKeptFile(const wxString& wsPath, size_t nMaxBytes, std::string& bytes, wxString& wsProblem)
{
    bytes.clear();
    const std::string path = wsPath.utf8_string();
    struct stat info{};
    if (stat(path.c_str(), &info) != 0)
    {
        if (errno == ENOENT)
            return true;
        wsProblem = SystemError(errno);
        return false;
    }
    if (static_cast<unsigned long long>(info.st_size) > nMaxBytes)
    {
        wsProblem = wxString::Format(_("it is larger than %d MB"), static_cast<int>(nMaxBytes >> 20));
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
    {
        wsProblem = SystemError(errno);
        return false;
    }
    bytes.resize(static_cast<size_t>(info.st_size));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    const bool bOk = !std::ferror(file);
    std::fclose(file);
    if (!bOk)
    {
        bytes.clear();
        wsProblem = _("it could not be read");
    }
    return bOk;
}

bool ReplaceKeptFile(const wxString& wsPath, const std::string& bytes, wxString& wsProblem)
{
    const std::string path = wsPath.utf8_string();
    const std::string temp = path + ".new";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file)
    {
        wsProblem = SystemError(errno);
        return false;
    }
    bool bOk = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    int iError = errno;
    // Closed once, whatever happened: the stream is gone after fclose even when it fails.
    if (std::fclose(file) != 0 && bOk)
    {
        bOk = false;
        iError = errno;
    }
    if (bOk && std::rename(temp.c_str(), path.c_str()) != 0)
    {
        bOk = false;
        iError = errno;
    }
    if (!bOk)
    {
        std::remove(temp.c_str());
        wsProblem = SystemError(iError);
    }
    return bOk;
}
