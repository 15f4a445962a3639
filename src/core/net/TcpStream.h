// The one TCP layer of WHOIS and SMTP: a connection over IPv4 or IPv6,
// plain or inside TLS, whose every wait is bounded by a Deadline and ends
// at once on a stop request. Failures carry a code of SocketErrors.h.
#pragma once

#include "core/net/Deadline.h"

#include <wx/string.h>

#include <memory>
#include <string>
#include <sys/socket.h>
#include <vector>

class StopSignal;
class TlsLayer;

enum class TcpIo
{
    Ok,
    TimedOut,  // the wait reached its deadline
    Stopped,   // the stop signal was given
    Closed,    // the peer closed or reset the connection
    Failed     // a socket or TLS error: the code says which
};

// One address to connect to, as the resolver gives it.
struct SocketAddress
{
    sockaddr_storage address{};
    socklen_t length = 0;
};

// The host's addresses (IPv6 and IPv4, in the resolver's order) with the
// port filled in; gives SOCKERR_NONE or a code of SocketErrors.h.
int ResolveAddresses(const wxString& wsHost, unsigned short uPort, std::vector<SocketAddress>& addresses);

// The address in numbers, as "192.0.2.1" or "2001:db8::1".
wxString AddressText(const SocketAddress& address);

class TcpStream
{
public:
    // A raised stop (may be null) ends every wait of this stream.
    explicit TcpStream(const StopSignal* stop);
    ~TcpStream();
    TcpStream(const TcpStream&) = delete;
    TcpStream& operator=(const TcpStream&) = delete;

    // Tries the addresses in turn until one takes the connection, all before
    // the deadline: each gets an even share of the time still left, so one
    // that never answers leaves time for the others. On anything but Ok,
    // iSocketError holds the code of the last failure.
    TcpIo Connect(const std::vector<SocketAddress>& addresses, const Deadline& deadline, int& iSocketError);

    // The TLS handshake on the open connection; the server's certificate
    // must be valid for wsHost. On Failed wsWhy says why in words, and
    // wsDetail gives OpenSSL's own text when there is one.
    TcpIo StartTls(const wxString& wsHost, const Deadline& deadline, wxString& wsWhy, wxString& wsDetail);
    bool Secure() const { return m_tls != nullptr; }

    // Sends every byte before the deadline.
    TcpIo Send(const char* pData, size_t size, const Deadline& deadline, int& iSocketError);
    // Waits for bytes and reads at most iCapacity of them.
    TcpIo Read(char* pBuffer, size_t iCapacity, size_t& iCount, const Deadline& deadline, int& iSocketError);
    // True when bytes wait in the socket unread (plain connections only).
    bool HasUnreadBytes() const;

    void Close();

private:
    TcpIo ConnectOne(const SocketAddress& address, const Deadline& deadline, int& iSocketError);
    // Waits for the socket to be ready for iEvents (POLLIN, POLLOUT).
    TcpIo Wait(short iEvents, const Deadline& deadline);

    const StopSignal* m_stop;
    int m_iFd = -1;
    std::unique_ptr<TlsLayer> m_tls;
};
