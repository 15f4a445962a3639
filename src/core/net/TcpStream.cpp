#include "core/net/TcpStream.h"

#include "core/net/StopSignal.h"
#include "core/send/SocketErrors.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
long long NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

TcpStream::~TcpStream()
{
    Close();
}

void TcpStream::Close()
{
    if (m_iFd >= 0)
        ::close(m_iFd);
    m_iFd = -1;
}

int TcpStream::Resolve(const wxString& wsHost, unsigned short uPort, sockaddr_in& address)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    const int iResolved = ::getaddrinfo(wsHost.utf8_str(), nullptr, &hints, &result);
    if (iResolved != 0)
        return SocketErrorFromResolver(iResolved, errno);
    std::memcpy(&address, result->ai_addr, sizeof(address));
    ::freeaddrinfo(result);
    address.sin_port = htons(uPort);
    return SOCKERR_NONE;
}

TcpIo TcpStream::Wait(short iEvents, int iTimeoutMs)
{
    const long long llDeadline = NowMs() + iTimeoutMs;
    for (;;)
    {
        if (m_stop.Raised())
            return TcpIo::Stopped;
        const long long llLeft = llDeadline - NowMs();
        if (llLeft <= 0)
            return TcpIo::TimedOut;
        pollfd fds[2] = {{m_iFd, iEvents, 0}, {m_stop.Fd(), POLLIN, 0}};
        const int iReady = ::poll(fds, 2, static_cast<int>(llLeft));
        if (fds[1].revents != 0 || m_stop.Raised())
            return TcpIo::Stopped;
        if (iReady > 0)
            return TcpIo::Ok;
        if (iReady < 0 && errno != EINTR)
            return TcpIo::Failed;
    }
}

TcpIo TcpStream::Connect(const sockaddr_in& address, int iTimeoutMs, int& iSocketError)
{
    Close();
    iSocketError = SOCKERR_NONE;
    m_iFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_iFd < 0)
    {
        iSocketError = SocketErrorFromErrno(errno);
        return TcpIo::Failed;
    }
    if (::connect(m_iFd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
        return TcpIo::Ok;
    if (errno != EINPROGRESS)
    {
        iSocketError = SocketErrorFromErrno(errno);
        Close();
        return TcpIo::Failed;
    }
    const TcpIo waited = Wait(POLLOUT, iTimeoutMs);
    if (waited != TcpIo::Ok)
    {
        Close();
        return waited;
    }
    int iError = 0;
    socklen_t len = sizeof(iError);
    if (::getsockopt(m_iFd, SOL_SOCKET, SO_ERROR, &iError, &len) != 0)
        iError = errno;
    if (iError == 0)
        return TcpIo::Ok;
    iSocketError = SocketErrorFromErrno(iError);
    Close();
    return TcpIo::Failed;
}

TcpIo TcpStream::Send(const std::string& sBytes, int iTimeoutMs, int& iSocketError)
{
    size_t done = 0;
    while (done < sBytes.size())
    {
        const ssize_t sent = ::send(m_iFd, sBytes.data() + done, sBytes.size() - done, MSG_NOSIGNAL);
        if (sent > 0)
        {
            done += static_cast<size_t>(sent);
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        {
            const TcpIo waited = Wait(POLLOUT, iTimeoutMs);
            if (waited != TcpIo::Ok)
                return waited;
            continue;
        }
        iSocketError = SocketErrorFromErrno(errno);
        return TcpIo::Failed;
    }
    return TcpIo::Ok;
}

TcpIo TcpStream::Read(char* pBuffer, size_t iCapacity, size_t& iCount, int iTimeoutMs, int& iSocketError)
{
    iCount = 0;
    for (;;)
    {
        const ssize_t got = ::recv(m_iFd, pBuffer, iCapacity, 0);
        if (got > 0)
        {
            iCount = static_cast<size_t>(got);
            return TcpIo::Ok;
        }
        if (got == 0)
            return TcpIo::Closed;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
        {
            iSocketError = SocketErrorFromErrno(errno);
            return TcpIo::Failed;
        }
        const TcpIo waited = Wait(POLLIN, iTimeoutMs);
        if (waited != TcpIo::Ok)
            return waited;
    }
}
