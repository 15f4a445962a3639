// Loopback ports that fail in the two ways a mail server can be out of reach.
#pragma once

#include <vector>

namespace norvex_test
{

// A port that was free a moment ago: connecting to it is refused.
unsigned short RefusingLoopbackPort();

// A listener whose queue is full, so a new connection never completes its
// handshake; everything is closed when the object goes.
class StalledListener
{
public:
    StalledListener();
    ~StalledListener();
    StalledListener(const StalledListener&) = delete;
    StalledListener& operator=(const StalledListener&) = delete;

    unsigned short Port() const { return m_port; }

private:
    int m_listener = -1;
    std::vector<int> m_fillers;
    unsigned short m_port = 0;
};

} // namespace norvex_test
