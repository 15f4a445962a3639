#include "servers/LoopbackPorts.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace norvex_test
{

namespace
{
// Binds a new socket to a free loopback port and tells its address.
int BindLoopback(sockaddr_in& address)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    address = sockaddr_in{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(address);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &len);
    return fd;
}
} // namespace

unsigned short RefusingLoopbackPort()
{
    sockaddr_in address;
    close(BindLoopback(address));
    return ntohs(address.sin_port);
}

StalledListener::StalledListener()
{
    sockaddr_in address;
    m_listener = BindLoopback(address);
    listen(m_listener, 0);
    m_port = ntohs(address.sin_port);
    // A backlog of 0 holds one connection; the next fills it.
    for (int i = 0; i < 2; ++i)
    {
        m_fillers.push_back(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
        connect(m_fillers.back(), reinterpret_cast<sockaddr*>(&address), sizeof(address));
    }
    usleep(100000);
}

StalledListener::~StalledListener()
{
    for (int fd : m_fillers)
        close(fd);
    close(m_listener);
}

} // namespace norvex_test
