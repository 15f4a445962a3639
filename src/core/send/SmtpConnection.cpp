#include "core/send/SmtpConnection.h"

#include "core/send/SocketErrors.h"
#include "core/net/StopSignal.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

namespace
{
// Queued bytes leave in pieces of this size.
const size_t kSendChunk = 64 * 1024;
// A reply longer than this is not a mail server talking.
const size_t kMaxReply = 1024 * 1024;

long long NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// What a failed TLS step means for the connection; Ok with a wait when it
// only has to wait.
SmtpIo FromTls(TlsStep step, short& iWaitFor)
{
    switch (step)
    {
    case TlsStep::Done:
        return SmtpIo::Ok;
    case TlsStep::WantRead:
        iWaitFor = POLLIN;
        return SmtpIo::Ok;
    case TlsStep::WantWrite:
        iWaitFor = POLLOUT;
        return SmtpIo::Ok;
    case TlsStep::Closed:
        return SmtpIo::Closed;
    case TlsStep::Failed:
        break;
    }
    return SmtpIo::Failed;
}
} // namespace

int ResolveAddresses(const wxString& wsHost, unsigned short iPort, std::vector<SocketAddress>& addresses)
{
    addresses.clear();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG;
    addrinfo* result = nullptr;
    const std::string sPort = std::to_string(iPort);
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

bool SmtpConnection::HasUnreadBytes() const
{
    if (!m_sIn.empty())
        return true;
    char c = 0;
    return !m_tls && m_iFd >= 0 && ::recv(m_iFd, &c, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
}

SmtpConnection::~SmtpConnection()
{
    Close();
}

void SmtpConnection::Close()
{
    if (m_tls)
        m_tls->Close();
    m_tls.reset();
    if (m_iFd >= 0)
        ::close(m_iFd);
    m_iFd = -1;
    m_sOut.clear();
    m_sIn.clear();
}

int SmtpConnection::Connect(const wxString& wsHost, unsigned short iPort, int iTimeoutMs)
{
    std::vector<SocketAddress> addresses;
    const int iResolved = ResolveAddresses(wsHost, iPort, addresses);
    return iResolved == SOCKERR_NONE ? Connect(addresses, iTimeoutMs) : iResolved;
}

int SmtpConnection::Connect(const std::vector<SocketAddress>& addresses, int iTimeoutMs)
{
    const long long llDeadline = NowMs() + iTimeoutMs;
    int iError = SOCKERR_NO_DATA;
    for (size_t i = 0; i < addresses.size(); ++i)
    {
        if (m_stop && m_stop->Raised())
            break;
        const long long llLeft = llDeadline - NowMs();
        if (llLeft <= 0)
            return SOCKERR_TIMEDOUT;
        iError = ConnectOne(addresses[i], static_cast<int>(llLeft / static_cast<long long>(addresses.size() - i)));
        if (iError == SOCKERR_NONE)
            return iError;
    }
    return iError;
}

int SmtpConnection::ConnectOne(const SocketAddress& address, int iTimeoutMs)
{
    Close();
    m_iFd = ::socket(address.address.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_iFd < 0)
        return SocketErrorFromErrno(errno);
    // We gather lines ourselves; waiting for more would only delay the last piece.
    const int iOne = 1;
    ::setsockopt(m_iFd, IPPROTO_TCP, TCP_NODELAY, &iOne, sizeof(iOne));

    if (::connect(m_iFd, reinterpret_cast<const sockaddr*>(&address.address), address.length) != 0)
    {
        if (errno != EINPROGRESS)
        {
            const int iError = errno;
            Close();
            return SocketErrorFromErrno(iError);
        }
        const SmtpIo waited = Wait(POLLOUT, NowMs() + iTimeoutMs);
        int iError = 0;
        socklen_t len = sizeof(iError);
        if (waited == SmtpIo::TimedOut)
            iError = ETIMEDOUT;
        else if (waited == SmtpIo::Stopped)
            iError = ECANCELED;
        else if (::getsockopt(m_iFd, SOL_SOCKET, SO_ERROR, &iError, &len) != 0)
            iError = errno;
        if (iError != 0)
        {
            Close();
            return SocketErrorFromErrno(iError);
        }
    }
    return SOCKERR_NONE;
}

SmtpIo SmtpConnection::Wait(short iEvents, long long llDeadlineMs)
{
    for (;;)
    {
        if (m_stop && m_stop->Raised())
            return SmtpIo::Stopped;
        const long long llLeft = llDeadlineMs - NowMs();
        if (llLeft <= 0)
            return SmtpIo::TimedOut;
        pollfd pfd[2] = {{m_iFd, iEvents, 0}, {m_stop ? m_stop->Fd() : -1, POLLIN, 0}};
        // Without its descriptor the Stop is looked at every 100 ms.
        const bool bStopFd = m_stop && m_stop->Fd() >= 0;
        const int iReady = ::poll(pfd, 2, static_cast<int>(bStopFd ? llLeft : std::min(llLeft, 100LL)));
        if (iReady > 0 && pfd[1].revents != 0)
            return SmtpIo::Stopped;
        if (iReady > 0)
            return SmtpIo::Ok;
        if (iReady < 0 && errno != EINTR)
            return SmtpIo::Failed;
    }
}

SmtpIo SmtpConnection::StartTls(const wxString& wsHost, int iTimeoutMs, wxString& wsWhy, wxString& wsDetail)
{
    if (m_iFd < 0)
        return SmtpIo::Failed;
    auto tls = std::make_unique<TlsLayer>();
    if (!tls->Begin(m_iFd, wsHost, wsWhy))
        return SmtpIo::Failed;
    const long long llDeadline = NowMs() + iTimeoutMs;
    for (;;)
    {
        const TlsStep step = tls->Handshake(wsWhy, wsDetail);
        if (step == TlsStep::Done)
            break;
        if (step == TlsStep::Failed || step == TlsStep::Closed)
            return SmtpIo::Failed;
        const SmtpIo waited = Wait(step == TlsStep::WantRead ? POLLIN : POLLOUT, llDeadline);
        if (waited != SmtpIo::Ok)
            return waited;
    }
    m_tls = std::move(tls);
    return SmtpIo::Ok;
}

SmtpIo SmtpConnection::Write(const char* pData, size_t size, size_t& written, short& iWaitFor)
{
    written = 0;
    iWaitFor = 0;
    if (m_tls)
        return FromTls(m_tls->Write(pData, size, written), iWaitFor);
    const ssize_t sent = ::send(m_iFd, pData, size, MSG_NOSIGNAL);
    if (sent >= 0)
    {
        written = static_cast<size_t>(sent);
        return SmtpIo::Ok;
    }
    if (errno == EINTR)
        return SmtpIo::Ok;
    if (errno == EAGAIN || errno == EWOULDBLOCK)
    {
        iWaitFor = POLLOUT;
        return SmtpIo::Ok;
    }
    return (errno == EPIPE || errno == ECONNRESET) ? SmtpIo::Closed : SmtpIo::Failed;
}

SmtpIo SmtpConnection::Read(char* pBuffer, size_t size, size_t& got, short& iWaitFor)
{
    got = 0;
    iWaitFor = 0;
    if (m_tls)
        return FromTls(m_tls->Read(pBuffer, size, got), iWaitFor);
    const ssize_t received = ::recv(m_iFd, pBuffer, size, 0);
    if (received > 0)
    {
        got = static_cast<size_t>(received);
        return SmtpIo::Ok;
    }
    if (received == 0 || errno == ECONNRESET)
        return SmtpIo::Closed;
    if (errno == EINTR)
        return SmtpIo::Ok;
    if (errno == EAGAIN || errno == EWOULDBLOCK)
    {
        iWaitFor = POLLIN;
        return SmtpIo::Ok;
    }
    return SmtpIo::Failed;
}

SmtpIo SmtpConnection::Send(const std::string& sBytes, int iTimeoutMs)
{
    m_sOut += sBytes;
    return m_sOut.size() >= kSendChunk ? Flush(iTimeoutMs) : SmtpIo::Ok;
}

SmtpIo SmtpConnection::Flush(int iTimeoutMs)
{
    if (m_iFd < 0)
        return SmtpIo::Failed;
    const long long llDeadline = NowMs() + iTimeoutMs;
    size_t done = 0;
    while (done < m_sOut.size())
    {
        size_t written = 0;
        short iWaitFor = 0;
        const SmtpIo io = Write(m_sOut.data() + done, m_sOut.size() - done, written, iWaitFor);
        if (io != SmtpIo::Ok)
            return io;
        done += written;
        if (iWaitFor != 0)
        {
            const SmtpIo waited = Wait(iWaitFor, llDeadline);
            if (waited != SmtpIo::Ok)
                return waited;
        }
    }
    m_sOut.clear();
    return SmtpIo::Ok;
}

bool SmtpConnection::TakeReply(SmtpReply& reply)
{
    size_t lineStart = 0;
    for (;;)
    {
        const size_t lineEnd = m_sIn.find('\n', lineStart);
        if (lineEnd == std::string::npos)
            return false;
        const bool bCode = lineEnd - lineStart >= 3 && IsDigit(m_sIn[lineStart]) &&
                           IsDigit(m_sIn[lineStart + 1]) && IsDigit(m_sIn[lineStart + 2]);
        const bool bMore = bCode && lineEnd - lineStart > 3 && m_sIn[lineStart + 3] == '-';
        if (!bMore)
        {
            reply.iCode = bCode ? std::stoi(m_sIn.substr(lineStart, 3)) : 0;
            reply.sText = m_sIn.substr(0, lineEnd + 1);
            m_sIn.erase(0, lineEnd + 1);
            return true;
        }
        lineStart = lineEnd + 1;
    }
}

SmtpIo SmtpConnection::ReadReply(SmtpReply& reply, int iTimeoutMs)
{
    reply = SmtpReply();
    const SmtpIo flushed = Flush(iTimeoutMs);
    if (flushed != SmtpIo::Ok)
        return flushed;
    const long long llDeadline = NowMs() + iTimeoutMs;
    char buffer[16 * 1024];
    while (!TakeReply(reply))
    {
        if (m_sIn.size() > kMaxReply)
            return SmtpIo::Failed;
        size_t got = 0;
        short iWaitFor = 0;
        const SmtpIo io = Read(buffer, sizeof(buffer), got, iWaitFor);
        if (io != SmtpIo::Ok)
            return io;
        m_sIn.append(buffer, got);
        if (iWaitFor != 0)
        {
            const SmtpIo waited = Wait(iWaitFor, llDeadline);
            if (waited != SmtpIo::Ok)
                return waited;
        }
    }
    return SmtpIo::Ok;
}
