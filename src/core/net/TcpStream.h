// One TCP connection whose every wait is bounded and ends at once on a stop
// request: connecting, sending and reading what arrives.
#pragma once

#include <wx/string.h>

#include <netinet/in.h>
#include <string>

class StopSignal;

enum class TcpIo
{
    Ok,
    TimedOut,  // the wait reached its bound
    Stopped,   // the stop signal was given
    Closed,    // the peer closed the connection (reads only)
    Failed     // a socket error: the code says which
};

class TcpStream
{
public:
    explicit TcpStream(const StopSignal& stop) : m_stop(stop) {}
    ~TcpStream();
    TcpStream(const TcpStream&) = delete;
    TcpStream& operator=(const TcpStream&) = delete;

    // The host's first IPv4 address; SOCKERR_NONE or a code of SocketErrors.h.
    static int Resolve(const wxString& wsHost, unsigned short uPort, sockaddr_in& address);

    // Connects within iTimeoutMs; on Failed, iSocketError holds the code.
    TcpIo Connect(const sockaddr_in& address, int iTimeoutMs, int& iSocketError);
    TcpIo Send(const std::string& sBytes, int iTimeoutMs, int& iSocketError);
    // Waits up to iTimeoutMs for bytes and reads at most iCapacity of them.
    TcpIo Read(char* pBuffer, size_t iCapacity, size_t& iCount, int iTimeoutMs, int& iSocketError);
    void Close();

private:
    // Waits for the socket to be ready for iEvents (POLLIN, POLLOUT).
    TcpIo Wait(short iEvents, int iTimeoutMs);

    const StopSignal& m_stop;
    int m_iFd = -1;
};
