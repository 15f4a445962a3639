#include "core/send/SmtpConnection.h"

#include "core/send/SocketErrors.h"

namespace
{
// Queued bytes leave in pieces of this size.
const size_t kSendChunk = 64 * 1024;
// A reply longer than this is not a mail server talking.
const size_t kMaxReply = 1024 * 1024;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

bool SmtpConnection::HasUnreadBytes() const
{
    return !m_sIn.empty() || m_stream.HasUnreadBytes();
}

void SmtpConnection::Close()
{
    m_stream.Close();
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
    Close();
    int iSocketError = SOCKERR_NONE;
    return m_stream.Connect(addresses, Deadline(iTimeoutMs), iSocketError) == TcpIo::Ok ? SOCKERR_NONE : iSocketError;
}

TcpIo SmtpConnection::StartTls(const wxString& wsHost, int iTimeoutMs, wxString& wsWhy, wxString& wsDetail)
{
    return m_stream.StartTls(wsHost, Deadline(iTimeoutMs), wsWhy, wsDetail);
}

TcpIo SmtpConnection::Send(const std::string& sBytes, int iTimeoutMs)
{
    m_sOut += sBytes;
    return m_sOut.size() >= kSendChunk ? Flush(iTimeoutMs) : TcpIo::Ok;
}

TcpIo SmtpConnection::Flush(int iTimeoutMs)
{
    int iSocketError = SOCKERR_NONE;
    const TcpIo io = m_stream.Send(m_sOut.data(), m_sOut.size(), Deadline(iTimeoutMs), iSocketError);
    if (io == TcpIo::Ok)
        m_sOut.clear();
    return io;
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

TcpIo SmtpConnection::ReadReply(SmtpReply& reply, int iTimeoutMs)
{
    reply = SmtpReply();
    const TcpIo flushed = Flush(iTimeoutMs);
    if (flushed != TcpIo::Ok)
        return flushed;
    const Deadline deadline(iTimeoutMs);
    char buffer[16 * 1024];
    while (!TakeReply(reply))
    {
        if (m_sIn.size() > kMaxReply)
            return TcpIo::Failed;
        size_t got = 0;
        int iSocketError = SOCKERR_NONE;
        const TcpIo io = m_stream.Read(buffer, sizeof(buffer), got, deadline, iSocketError);
        if (io != TcpIo::Ok)
            return io;
        m_sIn.append(buffer, got);
    }
    return TcpIo::Ok;
}
