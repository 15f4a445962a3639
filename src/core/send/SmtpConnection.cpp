#include "core/send/SmtpConnection.h"

#include "core/send/SocketErrors.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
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
} // namespace

SmtpConnection::~SmtpConnection()
{
    Close();
}

void SmtpConnection::Close()
{
    if (m_iFd >= 0)
        ::close(m_iFd);
    m_iFd = -1;
    m_sOut.clear();
    m_sIn.clear();
}

int SmtpConnection::Connect(const wxString& wsHost, unsigned short iPort, int iTimeoutMs)
{
    Close();
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    const int iResolved = ::getaddrinfo(wsHost.utf8_str(), nullptr, &hints, &result);
    if (iResolved != 0)
        return SocketErrorFromResolver(iResolved, errno);
    sockaddr_in address{};
    std::memcpy(&address, result->ai_addr, sizeof(address));
    ::freeaddrinfo(result);
    address.sin_port = htons(iPort);

    m_iFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_iFd < 0)
        return SocketErrorFromErrno(errno);
    // We gather lines ourselves; waiting for more would only delay the last piece.
    const int iOne = 1;
    ::setsockopt(m_iFd, IPPROTO_TCP, TCP_NODELAY, &iOne, sizeof(iOne));

    if (::connect(m_iFd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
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
        const long long llLeft = llDeadlineMs - NowMs();
        if (llLeft <= 0)
            return SmtpIo::TimedOut;
        pollfd pfd{m_iFd, iEvents, 0};
        const int iReady = ::poll(&pfd, 1, static_cast<int>(llLeft));
        if (iReady > 0)
            return SmtpIo::Ok;
        if (iReady < 0 && errno != EINTR)
            return SmtpIo::Failed;
    }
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
        const ssize_t sent = ::send(m_iFd, m_sOut.data() + done, m_sOut.size() - done, MSG_NOSIGNAL);
        if (sent > 0)
        {
            done += static_cast<size_t>(sent);
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        {
            const SmtpIo waited = Wait(POLLOUT, llDeadline);
            if (waited != SmtpIo::Ok)
                return waited;
            continue;
        }
        return (errno == EPIPE || errno == ECONNRESET) ? SmtpIo::Closed : SmtpIo::Failed;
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
    char buffer[5000];
    while (!TakeReply(reply))
    {
        if (m_sIn.size() > kMaxReply)
            return SmtpIo::Failed;
        const SmtpIo waited = Wait(POLLIN, llDeadline);
        if (waited != SmtpIo::Ok)
            return waited;
        const ssize_t got = ::recv(m_iFd, buffer, sizeof(buffer), 0);
        if (got > 0)
            m_sIn.append(buffer, static_cast<size_t>(got));
        else if (got == 0)
            return SmtpIo::Closed;
        else if (errno == ECONNRESET)
            return SmtpIo::Closed;
        else if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)
            return SmtpIo::Failed;
    }
    return SmtpIo::Ok;
}
