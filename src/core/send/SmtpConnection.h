// One connection to a mail server over the TCP layer: buffered sending and
// replies read whole, however many receives they take. Every wait is
// bounded and ends at once when the session's Stop is raised.
#pragma once

#include "core/net/TcpStream.h"

#include <wx/string.h>

#include <string>
#include <vector>

class StopSignal;

// One reply of the server: its code (0 when the reply did not start with
// three digits) and its bytes as received, line ends included.
struct SmtpReply
{
    int iCode = 0;
    std::string sText;
};

class SmtpConnection
{
public:
    // A raised stop (may be null) ends every wait of this connection.
    explicit SmtpConnection(const StopSignal* stop = nullptr) : m_stream(stop) {}
    SmtpConnection(const SmtpConnection&) = delete;
    SmtpConnection& operator=(const SmtpConnection&) = delete;

    // Resolves the host and connects to it (see Connect below).
    int Connect(const wxString& wsHost, unsigned short iPort, int iTimeoutMs);

    // Tries the addresses in turn until one takes the connection, all within
    // iTimeoutMs (see TcpStream::Connect). Gives SOCKERR_NONE or the code of
    // the last failure.
    int Connect(const std::vector<SocketAddress>& addresses, int iTimeoutMs);

    // The TLS handshake on the open connection, within iTimeoutMs; the
    // server's certificate must be valid for wsHost. On Failed wsWhy says why
    // in words, and wsDetail gives OpenSSL's own text when there is one.
    TcpIo StartTls(const wxString& wsHost, int iTimeoutMs, wxString& wsWhy, wxString& wsDetail);
    bool Secure() const { return m_stream.Secure(); }

    // True when bytes have arrived that no reply read so far has taken
    // (looked for in our buffer and, on a plain connection, in the socket's).
    bool HasUnreadBytes() const;

    // Queues bytes; they leave when enough have gathered or at Flush.
    TcpIo Send(const std::string& sBytes, int iTimeoutMs);
    TcpIo Flush(int iTimeoutMs);

    // Sends what is queued, then reads up to the line whose code is followed
    // by a blank (lines of a multi-line reply carry a hyphen there). The
    // whole reply must arrive within iTimeoutMs; one beyond any sensible
    // size is Failed.
    TcpIo ReadReply(SmtpReply& reply, int iTimeoutMs);

    void Close();

private:
    // Takes a complete reply off the front of m_sIn, if one is there.
    bool TakeReply(SmtpReply& reply);

    TcpStream m_stream;
    std::string m_sOut;
    std::string m_sIn;
};
