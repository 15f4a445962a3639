// Asks any one server at most once in a while: a run over many addresses
// (the queue's "Look up all") would otherwise fire a query a millisecond at
// one registry, which answers with "too many requests" or a ban. A server that
// said "too many requests" is paused for longer. Safe from any thread.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>

class StopSignal;

class ServerPacing
{
public:
    using Clock = std::chrono::steady_clock;
    // The clock is a parameter so tests can turn it by hand.
    explicit ServerPacing(Clock::duration gap = std::chrono::seconds(1),
                          std::function<Clock::time_point()> now = &Clock::now);

    // How long until server may be asked again; zero when it may be now.
    Clock::duration WaitFor(const std::string& server) const;
    // A query to server goes now.
    void Asked(const std::string& server);
    // Nothing is asked of server for this long (it said "too many requests").
    void Pause(const std::string& server, Clock::duration pause);
    // Waits for server's turn and takes it; false when Stop came first.
    bool Take(const std::string& server, const StopSignal& stop);

private:
    const Clock::duration m_gap;
    const std::function<Clock::time_point()> m_now;
    mutable std::mutex m_mutex;
    std::map<std::string, Clock::time_point> m_next; // when each server may be asked again
};
