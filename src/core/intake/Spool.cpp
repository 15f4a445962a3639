/*
 * Hands messages from writers to readers through files in one folder. Add and AddFrom give Write a
 * callback that fills an open descriptor; Write makes the hidden file, syncs it and renames it to
 * its final name. Claim moves finished files into a folder named after its process and returns
 * their paths, and Release deletes such a file. The folder is the only state processes share, and
 * rename decides which of them gets a file.
 */
#include "core/intake/Spool.h"

#include <wx/intl.h>
#include <wx/string.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
const char kClaimed[] = "claimed";
const char kSuffix[] = ".eml";

// Sorts by the time it was written: microseconds, then the writer and a counter.
std::string UniqueName()
{
    // The process number and the counter keep names apart when two are made in the same
    // microsecond.
    static std::atomic<unsigned> counter{0};
    const auto micro = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    char name[96];
    // The zeros in front make text order equal time order: 1700000000000000 has 16 digits and is
    // written 01700000000000000.
    std::snprintf(name, sizeof name, "%017lld.%d.%u", static_cast<long long>(micro), static_cast<int>(getpid()),
                  counter++);
    return name;
}

// A write may take only part of the bytes, so the rest is offered again; an interrupted call is
// repeated, and one that takes nothing counts as failed.
bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty())
    {
        const ssize_t iWritten = write(fd, bytes.data(), bytes.size());
        if (iWritten < 0 && errno == EINTR)
            continue;
        if (iWritten <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(iWritten));
    }
    return true;
}

// Reads errno, so it must run before any other call that can change it.
std::string Failure(const std::string& dir)
{
    return std::string(wxString::Format(_("The message could not be put into the spool folder %s: %s."),
                                        wxString::FromUTF8(dir), wxString::FromUTF8(std::strerror(errno)))
                           .utf8_str());
}

// Passes over hidden files still being written and anything without the suffix, the claimed folder
// among them. A folder that cannot be read gives no names.
std::vector<std::string> Finished(const fs::path& dir)
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error))
    {
        const std::string name = it->path().filename().string();
        if (name[0] != '.' && name.size() > sizeof kSuffix - 1 &&
            name.compare(name.size() - (sizeof kSuffix - 1), std::string::npos, kSuffix) == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

Spool::Spool(std::string dir) : m_dir(std::move(dir)) {}

std::string Spool::Add(std::string_view message) const
{
    return Write([message](int fd) { return WriteAll(fd, message); });
}

std::string Spool::AddFrom(int fdIn) const
{
    bool bEmpty = true;
    bool bReading = false; // the spool file was made: an empty hand-over is the reason
    const std::string line = Write([&](int fd) {
        bReading = true;
        std::vector<char> buffer(1024 * 1024);
        for (;;)
        {
            const ssize_t iRead = read(fdIn, buffer.data(), buffer.size());
            if (iRead < 0 && errno == EINTR)
                continue;
            // The end of the input is a success only if something came before it; a read error
            // fails, so Write removes the partial file.
            if (iRead <= 0)
                return iRead == 0 && !bEmpty;
            bEmpty = false;
            if (!WriteAll(fd, std::string_view(buffer.data(), static_cast<size_t>(iRead))))
                return false;
        }
    });
    // bReading tells an empty input from a spool file that could not be made, where bEmpty is
    // still true as well but the line from Write gives the real reason.
    if (!line.empty() && bReading && bEmpty)
        return std::string(_("Nothing was handed over to put into the spool folder.").utf8_str());
    return line;
}

std::string Spool::Write(const std::function<bool(int fd)>& write) const
{
    std::error_code error;
    fs::create_directories(m_dir, error);
    const std::string name = UniqueName();
    const std::string beside = (fs::path(m_dir) / ("." + name + ".part")).string();
    // O_EXCL refuses a name that exists already, so no other writer's file is overwritten, and
    // mode 0600 keeps the message readable by its owner alone.
    const int fd = open(beside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return Failure(m_dir);
    // The callback can return false without a failed call, as on an empty input, and must not
    // leave an older error to be reported.
    errno = 0;
    // The contents are synced before the rename, so the final name does not appear ahead of the
    // data after a crash.
    const bool bWritten = write(fd) && fsync(fd) == 0;
    // Kept because close may change errno before the failure is put into words.
    const int iWriteErrno = errno;
    const bool bClosed = close(fd) == 0;
    // The rename is tried only when writing and closing both succeeded; otherwise the final name
    // never appears.
    if (!bWritten || !bClosed || rename(beside.c_str(), (fs::path(m_dir) / (name + kSuffix)).c_str()) != 0)
    {
        if (!bWritten)
            errno = iWriteErrno;
        // The line is made before unlink, which can set errno itself.
        const std::string line = Failure(m_dir);
        unlink(beside.c_str());
        return line;
    }
    return {};
}

std::vector<std::string> Spool::Claim()
{
    const fs::path claimedRoot = fs::path(m_dir) / kClaimed;
    const fs::path ownDir = claimedRoot / std::to_string(getpid());
    std::error_code error;
    fs::create_directories(ownDir, error);
    std::vector<std::string> claimed;
    const auto take = [&](const fs::path& from) {
        for (const std::string& name : Finished(from))
            // Another reader renamed it first: then it is no longer there to move.
            if (rename((from / name).c_str(), (ownDir / name).c_str()) == 0)
                claimed.push_back((ownDir / name).string());
    };
    if (!m_bRecovered)
    {
        m_bRecovered = true;
        // Folders are named by process number. Signal 0 sends nothing and only tests whether the
        // process exists; only ESRCH means it has ended, while a refusal for lack of rights means
        // it still runs and keeps its files.
        for (fs::directory_iterator it(claimedRoot, error), end; !error && it != end; it.increment(error))
        {
            const std::string name = it->path().filename().string();
            const long iPid = std::strtol(name.c_str(), nullptr, 10);
            if (iPid > 0 && iPid != getpid() && kill(static_cast<pid_t>(iPid), 0) != 0 && errno == ESRCH)
            {
                take(it->path());
                fs::remove(it->path(), error); // only once empty
            }
        }
    }
    // New messages come after the recovered ones, so the list is sorted within each source folder,
    // not as a whole.
    take(m_dir);
    return claimed;
}

void Spool::Release(const std::string& claimedPath)
{
    unlink(claimedPath.c_str());
}
