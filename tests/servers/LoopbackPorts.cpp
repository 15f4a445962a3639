#include "servers/LoopbackPorts.h"

#include <netinet/in.h>
#include <poll.h>
#include <unistd.h>

namespace norvex_test
{

namespace
{
// Binds a new socket to a free loopback port and tells its address.
int BindLoopback(int iFamily, sockaddr_storage& address, socklen_t& length)
{
    address = sockaddr_storage{};
    if (iFamily == AF_INET6)
    {
        auto& v6 = reinterpret_cast<sockaddr_in6&>(address);
        v6.sin6_family = AF_INET6;
        v6.sin6_addr = in6addr_loopback;
        length = sizeof(v6);
    }
    else
    {
        auto& v4 = reinterpret_cast<sockaddr_in&>(address);
        v4.sin_family = AF_INET;
        v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        length = sizeof(v4);
    }
    const int fd = socket(iFamily, SOCK_STREAM, 0);
    bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return fd;
}

unsigned short PortOf(const sockaddr_storage& address)
{
    return ntohs(address.ss_family == AF_INET6 ? reinterpret_cast<const sockaddr_in6&>(address).sin6_port
                                               : reinterpret_cast<const sockaddr_in&>(address).sin_port);
}
} // namespace

unsigned short RefusingLoopbackPort(int iFamily)
{
    sockaddr_storage address;
    socklen_t length = 0;
    close(BindLoopback(iFamily, address, length));
    return PortOf(address);
}

StalledListener::StalledListener(int iFamily)
{
    sockaddr_storage address;
    socklen_t length = 0;
    m_listener = BindLoopback(iFamily, address, length);
    listen(m_listener, 0);
    m_port = PortOf(address);
    // A backlog of 0 holds one connection; the next fills it.
    for (int i = 0; i < 2; ++i)
    {
        m_fillers.push_back(socket(iFamily, SOCK_STREAM | SOCK_NONBLOCK, 0));
        connect(m_fillers.back(), reinterpret_cast<sockaddr*>(&address), length);
    }
    // The first is taken once its handshake is done.
    pollfd taken{m_fillers.front(), POLLOUT, 0};
    poll(&taken, 1, 2000);
}

StalledListener::~StalledListener()
{
    for (int fd : m_fillers)
        close(fd);
    close(m_listener);
}

} // namespace norvex_test
