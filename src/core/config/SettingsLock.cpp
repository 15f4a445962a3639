#include "core/config/SettingsLock.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{
struct HeldLock
{
    int iFd = -1;
    int iDepth = 0;
};

// The locks this process holds, by lock file: a second flock on a new
// descriptor of the same file would wait for the first.
std::mutex g_mutex;
std::map<wxString, HeldLock> g_held;

wxString LockPathOf(const wxString& wsSettingsPath)
{
    return wsSettingsPath + ".lock";
}
} // namespace

SettingsLock::SettingsLock(const wxString& wsSettingsPath, int iWaitMs) : m_wsPath(LockPathOf(wsSettingsPath))
{
    std::lock_guard<std::mutex> guard(g_mutex);
    HeldLock& held = g_held[m_wsPath];
    if (held.iDepth > 0)
    {
        ++held.iDepth;
        m_bHeld = true;
        return;
    }
    const int iFd = ::open(m_wsPath.fn_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (iFd < 0)
    {
        // Where no lock file can be made, the settings file beside it cannot
        // be written either: the write goes on and fails with its own reason.
        held.iDepth = 1;
        m_bHeld = true;
        return;
    }
    // Polled, so the wait has a bound; another copy holds it for a file write at a time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(iWaitMs);
    while (::flock(iFd, LOCK_EX | LOCK_NB) != 0)
    {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline)
        {
            m_wsError = errno == EWOULDBLOCK
                            ? wxString::Format(_("Another copy of the program has held the settings file for %d "
                                                 "seconds (lock %s); nothing was written"),
                                               iWaitMs / 1000, m_wsPath)
                            : wxString::Format(_("The settings lock %s cannot be taken: %s"), m_wsPath,
                                               wxSysErrorMsgStr(errno));
            ::close(iFd);
            g_held.erase(m_wsPath);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    held.iFd = iFd;
    held.iDepth = 1;
    m_bHeld = true;
}

SettingsLock::~SettingsLock()
{
    if (!m_bHeld)
        return;
    std::lock_guard<std::mutex> guard(g_mutex);
    HeldLock& held = g_held[m_wsPath];
    if (--held.iDepth > 0)
        return;
    if (held.iFd >= 0)
    {
        ::flock(held.iFd, LOCK_UN);
        ::close(held.iFd);
    }
    g_held.erase(m_wsPath);
}
