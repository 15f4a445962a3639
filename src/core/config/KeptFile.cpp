#include "core/config/KeptFile.h"

#include <wx/intl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace
{
bool Fail(wxString* pwsProblem, const wxString& wsProblem)
{
    if (pwsProblem)
        *pwsProblem = wsProblem;
    return false;
}

wxString SystemError(int iErrno)
{
    return wxString::FromUTF8(std::strerror(iErrno));
}
} // namespace

KeptFileRead ReadKeptFile(const wxString& wsPath, size_t nMaxBytes, std::string& bytes, wxString* pwsProblem)
{
    bytes.clear();
    const std::string path = wsPath.utf8_string();
    struct stat info{};
    if (stat(path.c_str(), &info) != 0)
    {
        if (errno == ENOENT)
            return KeptFileRead::Missing;
        Fail(pwsProblem, SystemError(errno));
        return KeptFileRead::Unreadable;
    }
    if (static_cast<unsigned long long>(info.st_size) > nMaxBytes)
    {
        Fail(pwsProblem, wxString::Format(_("it is larger than %zu MB"), nMaxBytes >> 20));
        return KeptFileRead::Unreadable;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
    {
        Fail(pwsProblem, SystemError(errno));
        return KeptFileRead::Unreadable;
    }
    bytes.resize(static_cast<size_t>(info.st_size));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    const bool bFailed = std::ferror(file) != 0;
    std::fclose(file);
    if (!bFailed)
        return KeptFileRead::Read;
    bytes.clear();
    Fail(pwsProblem, _("it could not be read"));
    return KeptFileRead::Unreadable;
}

bool ReplaceKeptFile(const wxString& wsPath, const std::string& bytes, wxString* pwsProblem)
{
    const std::string path = wsPath.utf8_string();
    const std::string temp = path + ".new";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file)
        return Fail(pwsProblem, SystemError(errno));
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
    if (bOk)
        return true;
    std::remove(temp.c_str());
    return Fail(pwsProblem, SystemError(iError));
}
