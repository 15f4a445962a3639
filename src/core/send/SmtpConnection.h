// One TCP connection to a mail server: a connect whose wait is bounded,
// buffered sending and replies read whole, however many receives they take.
#pragma once

#include <wx/string.h>

#include <string>

// One reply of the server: its code (0 when the reply did not start with
// three digits) and its bytes as received, line ends included.
struct SmtpReply
{
    int iCode = 0;
    std::string sText;
};

enum class SmtpIo
{
    Ok,
    TimedOut,  // the wait reached its bound
    Closed,    // the server closed the connection
    Failed     // a socket error, or a reply beyond any sensible size
};

class SmtpConnection
{
public:
    SmtpConnection() = default;
    ~SmtpConnection();
    SmtpConnection(const SmtpConnection&) = delete;
    SmtpConnection& operator=(const SmtpConnection&) = delete;

    // Resolves the host to its first IPv4 address and connects within
    // iTimeoutMs; gives SOCKERR_NONE or a code of send/SocketErrors.h.
    int Connect(const wxString& wsHost, unsigned short iPort, int iTimeoutMs);

    // Queues bytes; they leave when enough have gathered or at Flush.
    SmtpIo Send(const std::string& sBytes, int iTimeoutMs);
    SmtpIo Flush(int iTimeoutMs);

    // Sends what is queued, then reads up to the line whose code is followed
    // by a blank (lines of a multi-line reply carry a hyphen there). The
    // whole reply must arrive within iTimeoutMs.
    SmtpIo ReadReply(SmtpReply& reply, int iTimeoutMs);

    void Close();

private:
    // Waits for the socket to become readable (POLLIN) or writable (POLLOUT).
    SmtpIo Wait(short iEvents, long long llDeadlineMs);
    // Takes a complete reply off the front of m_sIn, if one is there.
    bool TakeReply(SmtpReply& reply);

    int m_iFd = -1;
    std::string m_sOut;
    std::string m_sIn;
};
