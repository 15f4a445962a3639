// TLS on a connected non-blocking socket: the server's certificate is
// checked against the system's trust store and the server's name (sent as
// SNI too). The caller does the waiting, so its deadlines and Stop apply.
#pragma once

#include <wx/string.h>

#include <cstddef>

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

enum class TlsStep
{
    Done,       // the operation moved bytes or finished
    WantRead,   // wait for the socket to become readable, then call again
    WantWrite,  // wait for it to become writable, then call again
    Closed,     // the server ended the connection
    Failed      // see the text given back
};

class TlsLayer
{
public:
    TlsLayer() = default;
    ~TlsLayer();
    TlsLayer(const TlsLayer&) = delete;
    TlsLayer& operator=(const TlsLayer&) = delete;

    // Prepares a client handshake on iFd for the server wsHost (a name or
    // an address literal); false with wsWhy when that cannot be done.
    bool Begin(int iFd, const wxString& wsHost, wxString& wsWhy);

    // One round of the handshake. On Failed, wsWhy says why in the user's
    // words, and wsDetail holds OpenSSL's own text when it gave one (for the log).
    TlsStep Handshake(wxString& wsWhy, wxString& wsDetail);

    TlsStep Write(const char* pData, size_t size, size_t& written);
    TlsStep Read(char* pBuffer, size_t size, size_t& got);

    // Tells the server the session ends (without waiting for its answer).
    void Close();

private:
    TlsStep StepOf(int iResult);

    SSL_CTX* m_ctx = nullptr;
    SSL* m_ssl = nullptr;
};
