// One TCP connection to a mail server, plain or inside TLS: a connect whose
// wait is bounded and that tries every address of the name, buffered
// sending and replies read whole, however many receives they take. Every
// wait also ends at once when the session's Stop is raised.
#pragma once

#include "core/send/TlsLayer.h"

#include <wx/string.h>

#include <memory>
#include <string>
#include <sys/socket.h>
#include <vector>

class StopSignal;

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
    Failed,    // a socket error, or a reply beyond any sensible size
    Stopped    // the user's Stop ended the wait
};

// One address to connect to, as the resolver gives it.
struct SocketAddress
{
    sockaddr_storage address{};
    socklen_t length = 0;
};

// The host's addresses (IPv6 and IPv4, in the resolver's order) with the
// port filled in; gives SOCKERR_NONE or a code of send/SocketErrors.h.
int ResolveAddresses(const wxString& wsHost, unsigned short iPort, std::vector<SocketAddress>& addresses);

class SmtpConnection
{
public:
    // A raised stop (may be null) ends every wait of this connection.
    explicit SmtpConnection(const StopSignal* stop = nullptr) : m_stop(stop) {}
    ~SmtpConnection();
    SmtpConnection(const SmtpConnection&) = delete;
    SmtpConnection& operator=(const SmtpConnection&) = delete;

    // Resolves the host and connects to it (see Connect below).
    int Connect(const wxString& wsHost, unsigned short iPort, int iTimeoutMs);

    // Tries the addresses in turn until one takes the connection, all within
    // iTimeoutMs: each gets an even share of the time still left, so one
    // that never answers leaves time for the others. Gives SOCKERR_NONE or
    // the code of the last failure.
    int Connect(const std::vector<SocketAddress>& addresses, int iTimeoutMs);

    // The TLS handshake on the open connection, within iTimeoutMs; the
    // server's certificate must be valid for wsHost. On Failed wsWhy says why
    // in words, and wsDetail gives OpenSSL's own text when there is one.
    SmtpIo StartTls(const wxString& wsHost, int iTimeoutMs, wxString& wsWhy, wxString& wsDetail);
    bool Secure() const { return m_tls != nullptr; }

    // True when bytes have arrived that no reply read so far has taken
    // (looked for in our buffer and, on a plain connection, in the socket's).
    bool HasUnreadBytes() const;

    // Queues bytes; they leave when enough have gathered or at Flush.
    SmtpIo Send(const std::string& sBytes, int iTimeoutMs);
    SmtpIo Flush(int iTimeoutMs);

    // Sends what is queued, then reads up to the line whose code is followed
    // by a blank (lines of a multi-line reply carry a hyphen there). The
    // whole reply must arrive within iTimeoutMs.
    SmtpIo ReadReply(SmtpReply& reply, int iTimeoutMs);

    void Close();

private:
    // Connects to one address within iTimeoutMs; SOCKERR_NONE or a code.
    int ConnectOne(const SocketAddress& address, int iTimeoutMs);
    // Waits for the socket to become readable (POLLIN) or writable (POLLOUT).
    SmtpIo Wait(short iEvents, long long llDeadlineMs);
    // Moves bytes through TLS or the plain socket; Ok with a count, or why not.
    SmtpIo Write(const char* pData, size_t size, size_t& written, short& iWaitFor);
    SmtpIo Read(char* pBuffer, size_t size, size_t& got, short& iWaitFor);
    // Takes a complete reply off the front of m_sIn, if one is there.
    bool TakeReply(SmtpReply& reply);

    const StopSignal* m_stop;
    int m_iFd = -1;
    std::unique_ptr<TlsLayer> m_tls;
    std::string m_sOut;
    std::string m_sIn;
};
