#include "core/net/ServerPacing.h"

#include "core/net/StopSignal.h"

#include <algorithm>

#include <poll.h>

ServerPacing::ServerPacing(Clock::duration gap, std::function<Clock::time_point()> now)
    : m_gap(gap), m_now(std::move(now))
{
}

ServerPacing::Clock::duration ServerPacing::WaitFor(const std::string& server) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_next.find(server);
    if (it == m_next.end())
        return Clock::duration::zero();
    return std::max(Clock::duration::zero(), it->second - m_now());
}

void ServerPacing::Asked(const std::string& server)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Clock::time_point& next = m_next[server];
    next = std::max(next, m_now() + m_gap);
}

void ServerPacing::Pause(const std::string& server, Clock::duration pause)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Clock::time_point& next = m_next[server];
    next = std::max(next, m_now() + pause);
}

bool ServerPacing::Take(const std::string& server, const StopSignal& stop)
{
    for (;;)
    {
        if (stop.Raised())
            return false;
        {
            // Looked at and taken at once, so two threads never take one turn.
            std::lock_guard<std::mutex> lock(m_mutex);
            Clock::time_point& next = m_next[server];
            const Clock::time_point now = m_now();
            if (next <= now)
            {
                next = now + m_gap;
                return true;
            }
        }
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(WaitFor(server));
        pollfd stopFd{stop.Fd(), POLLIN, 0};
        // Without a descriptor the Stop is looked at every 50 ms.
        const int iMs = static_cast<int>(std::min<long long>(wait.count() + 1, stop.Fd() < 0 ? 50 : 60000));
        poll(stop.Fd() < 0 ? nullptr : &stopFd, stop.Fd() < 0 ? 0 : 1, iMs);
    }
}
