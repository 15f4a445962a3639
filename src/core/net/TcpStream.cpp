#include "core/net/TcpStream.h"

#include "core/net/StopSignal.h"
#include "core/send/SocketErrors.h"
#include "core/send/TlsLayer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

namespace
{
// What a TLS step means for the stream; Ok with a wait when it only has to wait.
TcpIo FromTls(TlsStep step, short& iWaitFor)
{
    switch (step)
    {
    case TlsStep::Done: return TcpIo::Ok;
    case TlsStep::WantRead: iWaitFor = POLLIN; return TcpIo::Ok;
    case TlsStep::WantWrite: iWaitFor = POLLOUT; return TcpIo::Ok;
    case TlsStep::Closed: return TcpIo::Closed;
    case TlsStep::Failed: break;
    }
    return TcpIo::Failed;
}

// What a failed send() or recv() means; Ok with a wait when it only has to wait.
TcpIo FromErrno(int iErrno, short iWaitEvent, short& iWaitFor, int& iSocketError)
{
    if (iErrno == EINTR)
        return TcpIo::Ok;
    if (iErrno == EAGAIN || iErrno == EWOULDBLOCK)
    {
        iWaitFor = iWaitEvent;
        return TcpIo::Ok;
    }
    iSocketError = SocketErrorFromErrno(iErrno);
    return (iErrno == EPIPE || iErrno == ECONNRESET) ? TcpIo::Closed : TcpIo::Failed;
}
} // namespace

int ResolveAddresses(const wxString& wsHost, unsigned short uPort, std::vector<SocketAddress>& addresses)
{
    addresses.clear();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG;
    addrinfo* result = nullptr;
    const std::string sPort = std::to_string(uPort);
    const int iResolved = ::getaddrinfo(wsHost.utf8_str(), sPort.c_str(), &hints, &result);
    if (iResolved != 0)
        return SocketErrorFromResolver(iResolved, errno);
    for (const addrinfo* ai = result; ai; ai = ai->ai_next)
    {
        if (ai->ai_addrlen > sizeof(sockaddr_storage))
            continue;
        SocketAddress address;
        std::memcpy(&address.address, ai->ai_addr, ai->ai_addrlen);
        address.length = ai->ai_addrlen;
        addresses.push_back(address);
    }
    ::freeaddrinfo(result);
    return addresses.empty() ? SOCKERR_NO_DATA : SOCKERR_NONE;
}

wxString AddressText(const SocketAddress& address)
{
    char text[INET6_ADDRSTRLEN] = "";
    const void* bytes = address.address.ss_family == AF_INET6
                            ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6&>(address.address).sin6_addr)
                            : static_cast<const void*>(&reinterpret_cast<const sockaddr_in&>(address.address).sin_addr);
    ::inet_ntop(address.address.ss_family, bytes, text, sizeof(text));
    return wxString::FromAscii(text);
}

TcpStream::TcpStream(const StopSignal* stop) : m_stop(stop) {}

TcpStream::~TcpStream()
{
    Close();
}

void TcpStream::Close()
{
    if (m_tls)
        m_tls->Close();
    m_tls.reset();
    if (m_iFd >= 0)
        ::close(m_iFd);
    m_iFd = -1;
}

TcpIo TcpStream::Wait(short iEvents, const Deadline& deadline)
{
    for (;;)
    {
        if (m_stop && m_stop->Raised())
            return TcpIo::Stopped;
        const long long llLeft = deadline.LeftMs();
        if (llLeft <= 0)
            return TcpIo::TimedOut;
        const int iStopFd = m_stop ? m_stop->Fd() : -1;
        pollfd fds[2] = {{m_iFd, iEvents, 0}, {iStopFd, POLLIN, 0}};
        // Without its descriptor the Stop is looked at every 100 ms.
        const long long llPoll = (m_stop && iStopFd < 0) ? std::min(llLeft, 100LL) : llLeft;
        const int iReady = ::poll(fds, 2, static_cast<int>(llPoll));
        if (fds[1].revents != 0)
            return TcpIo::Stopped;
        if (iReady > 0)
            return TcpIo::Ok;
        if (iReady < 0 && errno != EINTR)
            return TcpIo::Failed;
    }
}

TcpIo TcpStream::Connect(const std::vector<SocketAddress>& addresses, const Deadline& deadline, int& iSocketError)
{
    iSocketError = SOCKERR_NO_DATA;
    TcpIo io = TcpIo::Failed;
    for (size_t i = 0; i < addresses.size(); ++i)
    {
        const long long llLeft = deadline.LeftMs();
        if (llLeft <= 0)
            break;
        io = ConnectOne(addresses[i], Deadline(llLeft / static_cast<long long>(addresses.size() - i)), iSocketError);
        if (io == TcpIo::Ok || io == TcpIo::Stopped)
            return io;
    }
    if (deadline.Passed())
    {
        iSocketError = SOCKERR_TIMEDOUT;
        return TcpIo::TimedOut;
    }
    return io;
}

TcpIo TcpStream::ConnectOne(const SocketAddress& address, const Deadline& deadline, int& iSocketError)
{
    Close();
    m_iFd = ::socket(address.address.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_iFd < 0)
    {
        iSocketError = SocketErrorFromErrno(errno);
        return TcpIo::Failed;
    }
    // Callers gather their lines themselves; waiting for more would only delay the last piece.
    const int iOne = 1;
    ::setsockopt(m_iFd, IPPROTO_TCP, TCP_NODELAY, &iOne, sizeof(iOne));

    if (::connect(m_iFd, reinterpret_cast<const sockaddr*>(&address.address), address.length) == 0)
        return TcpIo::Ok;
    int iError = errno;
    if (iError == EINPROGRESS)
    {
        const TcpIo waited = Wait(POLLOUT, deadline);
        socklen_t len = sizeof(iError);
        if (waited == TcpIo::TimedOut)
            iError = ETIMEDOUT;
        else if (waited != TcpIo::Ok)
            iError = ECANCELED;
        else if (::getsockopt(m_iFd, SOL_SOCKET, SO_ERROR, &iError, &len) != 0)
            iError = errno;
        if (iError == 0)
            return TcpIo::Ok;
        if (waited == TcpIo::Stopped || waited == TcpIo::TimedOut)
        {
            iSocketError = SocketErrorFromErrno(iError);
            Close();
            return waited;
        }
    }
    iSocketError = SocketErrorFromErrno(iError);
    Close();
    return TcpIo::Failed;
}

TcpIo TcpStream::StartTls(const wxString& wsHost, const Deadline& deadline, wxString& wsWhy, wxString& wsDetail)
{
    if (m_iFd < 0)
        return TcpIo::Failed;
    auto tls = std::make_unique<TlsLayer>();
    if (!tls->Begin(m_iFd, wsHost, wsWhy))
        return TcpIo::Failed;
    for (;;)
    {
        const TlsStep step = tls->Handshake(wsWhy, wsDetail);
        if (step == TlsStep::Done)
            break;
        if (step == TlsStep::Failed || step == TlsStep::Closed)
            return TcpIo::Failed;
        const TcpIo waited = Wait(step == TlsStep::WantRead ? POLLIN : POLLOUT, deadline);
        if (waited != TcpIo::Ok)
            return waited;
    }
    m_tls = std::move(tls);
    return TcpIo::Ok;
}

TcpIo TcpStream::Send(const char* pData, size_t size, const Deadline& deadline, int& iSocketError)
{
    if (m_iFd < 0)
        return TcpIo::Failed;
    size_t done = 0;
    while (done < size)
    {
        size_t written = 0;
        short iWaitFor = 0;
        TcpIo io = TcpIo::Ok;
        if (m_tls)
            io = FromTls(m_tls->Write(pData + done, size - done, written), iWaitFor);
        else if (const ssize_t sent = ::send(m_iFd, pData + done, size - done, MSG_NOSIGNAL); sent >= 0)
            written = static_cast<size_t>(sent);
        else
            io = FromErrno(errno, POLLOUT, iWaitFor, iSocketError);
        if (io != TcpIo::Ok)
            return io;
        done += written;
        if (iWaitFor != 0)
        {
            const TcpIo waited = Wait(iWaitFor, deadline);
            if (waited != TcpIo::Ok)
                return waited;
        }
    }
    return TcpIo::Ok;
}

TcpIo TcpStream::Read(char* pBuffer, size_t iCapacity, size_t& iCount, const Deadline& deadline, int& iSocketError)
{
    iCount = 0;
    if (m_iFd < 0)
        return TcpIo::Failed;
    for (;;)
    {
        short iWaitFor = 0;
        TcpIo io = TcpIo::Ok;
        if (m_tls)
            io = FromTls(m_tls->Read(pBuffer, iCapacity, iCount), iWaitFor);
        else if (const ssize_t got = ::recv(m_iFd, pBuffer, iCapacity, 0); got > 0)
            iCount = static_cast<size_t>(got);
        else if (got == 0)
            io = TcpIo::Closed;
        else
            io = FromErrno(errno, POLLIN, iWaitFor, iSocketError);
        if (io != TcpIo::Ok || iCount > 0)
            return io;
        if (iWaitFor != 0)
        {
            const TcpIo waited = Wait(iWaitFor, deadline);
            if (waited != TcpIo::Ok)
                return waited;
        }
    }
}

bool TcpStream::HasUnreadBytes() const
{
    char c = 0;
    return !m_tls && m_iFd >= 0 && ::recv(m_iFd, &c, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
}
