// A stop request that a thread waiting in poll() sees at once: Stop() may
// come from any thread, the waiting side adds Fd() to what it polls.
#pragma once

#include <atomic>

class StopSignal
{
public:
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    void Stop();
    bool IsStopped() const { return m_bStopped.load(); }
    // Readable once Stop() was called.
    int Fd() const { return m_iFd; }

private:
    int m_iFd = -1;
    std::atomic<bool> m_bStopped{false};
};
