// Loopback ports that fail in the two ways a server can be out of reach,
// on 127.0.0.1 (AF_INET) or ::1 (AF_INET6).
#pragma once

#include <sys/socket.h>
#include <vector>

namespace norvex_test
{

// A port that was free a moment ago: connecting to it is refused.
unsigned short RefusingLoopbackPort(int iFamily = AF_INET);

// A listener whose queue is full, so a new connection never completes its
// handshake; everything is closed when the object goes.
class StalledListener
{
public:
    explicit StalledListener(int iFamily = AF_INET);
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
