// A Stop raised on one thread that ends another thread's network waits at
// once: every wait polls this signal's descriptor beside its socket.
#pragma once

#include <atomic>

class StopSignal
{
public:
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    // Safe from any thread; raising twice is the same as once.
    void Raise();
    bool Raised() const { return m_bRaised.load(); }
    // Readable once raised (-1 when the descriptor could not be made: then
    // waits see the Stop only between their polls).
    int Fd() const { return m_iFd; }

private:
    std::atomic<bool> m_bRaised{false};
    int m_iFd = -1;
};
