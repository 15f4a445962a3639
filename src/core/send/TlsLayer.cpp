#include "core/send/TlsLayer.h"

#include <wx/intl.h>

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <csignal>
#include <ctime>
#include <pthread.h>
#include <string>

namespace
{
bool IsAddressLiteral(const wxString& wsHost)
{
    const std::string host(wsHost.utf8_str());
    unsigned char buffer[sizeof(in6_addr)];
    return inet_pton(AF_INET, host.c_str(), buffer) == 1 || inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

// The newest error of OpenSSL's queue, which is emptied.
wxString OpenSslError()
{
    const unsigned long code = ERR_peek_last_error();
    ERR_clear_error();
    if (code == 0)
        return _("the secure connection could not be made");
    char text[256];
    ERR_error_string_n(code, text, sizeof(text));
    return wxString::FromUTF8(text);
}

// OpenSSL writes to the socket with write(), which raises SIGPIPE when the
// server has gone; held back for the call and taken off, it becomes EPIPE.
class SigPipeHeld
{
public:
    SigPipeHeld()
    {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        m_bWasPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_old);
    }
    ~SigPipeHeld()
    {
        sigset_t pending;
        sigpending(&pending);
        if (!m_bWasPending && sigismember(&pending, SIGPIPE) == 1)
        {
            const timespec none{};
            sigtimedwait(&m_pipe, nullptr, &none);
        }
        pthread_sigmask(SIG_SETMASK, &m_old, nullptr);
    }

private:
    sigset_t m_pipe;
    sigset_t m_old;
    bool m_bWasPending = false;
};

// A failed handshake in words; OpenSSL's own text goes to the log.
wxString HandshakeFailure(unsigned long code)
{
    if (ERR_GET_LIB(code) != ERR_LIB_SSL)
        return _("the secure handshake failed");
    switch (ERR_GET_REASON(code))
    {
    case SSL_R_WRONG_VERSION_NUMBER:
    case SSL_R_PACKET_LENGTH_TOO_LONG:
    case SSL_R_HTTP_REQUEST:
    case SSL_R_HTTPS_PROXY_REQUEST:
        return _("the server did not answer in TLS (is the port and the Security choice right?)");
    case SSL_R_UNEXPECTED_EOF_WHILE_READING:
        return _("the server closed the connection during the secure handshake");
    case SSL_R_UNSUPPORTED_PROTOCOL:
    case SSL_R_NO_PROTOCOLS_AVAILABLE:
    case SSL_R_TLSV1_ALERT_PROTOCOL_VERSION:
        return _("the server and this program have no TLS version in common");
    case SSL_R_SSLV3_ALERT_HANDSHAKE_FAILURE:
    case SSL_R_NO_SHARED_CIPHER:
        return _("the server and this program have no way of encryption in common");
    default:
        return _("the secure handshake failed");
    }
}

wxString CertificateFailure(long lVerifyResult)
{
    switch (lVerifyResult)
    {
    case X509_V_ERR_CERT_HAS_EXPIRED:
        return _("its certificate has expired");
    case X509_V_ERR_CERT_NOT_YET_VALID:
        return _("its certificate is not valid yet");
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
        return _("its certificate was made for another name");
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
        return _("the issuer of its certificate is unknown");
    default:
        return wxString::Format(_("its certificate cannot be trusted (%s)"),
                                wxString::FromUTF8(X509_verify_cert_error_string(lVerifyResult)));
    }
}
} // namespace

TlsLayer::~TlsLayer()
{
    if (m_ssl)
        SSL_free(m_ssl);
    if (m_ctx)
        SSL_CTX_free(m_ctx);
}

bool TlsLayer::Begin(int iFd, const wxString& wsHost, wxString& wsWhy)
{
    m_ctx = SSL_CTX_new(TLS_client_method());
    if (!m_ctx || !SSL_CTX_set_min_proto_version(m_ctx, TLS1_2_VERSION) ||
        SSL_CTX_set_default_verify_paths(m_ctx) != 1)
    {
        wsWhy = OpenSslError();
        return false;
    }
    SSL_CTX_set_verify(m_ctx, SSL_VERIFY_PEER, nullptr);
    m_ssl = SSL_new(m_ctx);
    if (!m_ssl || SSL_set_fd(m_ssl, iFd) != 1)
    {
        wsWhy = OpenSslError();
        return false;
    }
    const std::string host(wsHost.utf8_str());
    bool bNamed;
    if (IsAddressLiteral(wsHost))
        bNamed = X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(m_ssl), host.c_str()) == 1;
    else
        bNamed = SSL_set_tlsext_host_name(m_ssl, host.c_str()) == 1 && SSL_set1_host(m_ssl, host.c_str()) == 1;
    if (!bNamed)
    {
        wsWhy = OpenSslError();
        return false;
    }
    SSL_set_connect_state(m_ssl);
    return true;
}

TlsStep TlsLayer::StepOf(int iResult)
{
    switch (SSL_get_error(m_ssl, iResult))
    {
    case SSL_ERROR_WANT_READ:
        return TlsStep::WantRead;
    case SSL_ERROR_WANT_WRITE:
        return TlsStep::WantWrite;
    case SSL_ERROR_ZERO_RETURN:
        return TlsStep::Closed;
    case SSL_ERROR_SYSCALL:
        ERR_clear_error();
        return TlsStep::Closed;
    default:
        return TlsStep::Failed;
    }
}

TlsStep TlsLayer::Handshake(wxString& wsWhy, wxString& wsDetail)
{
    SigPipeHeld held;
    const int iResult = SSL_do_handshake(m_ssl);
    if (iResult == 1)
        return TlsStep::Done;
    const TlsStep step = StepOf(iResult);
    if (step == TlsStep::WantRead || step == TlsStep::WantWrite)
        return step;
    const long lVerified = SSL_get_verify_result(m_ssl);
    const unsigned long code = ERR_peek_last_error();
    if (code != 0)
    {
        char text[256];
        ERR_error_string_n(code, text, sizeof(text));
        wsDetail = wxString::FromUTF8(text);
    }
    wsWhy = lVerified != X509_V_OK         ? CertificateFailure(lVerified)
            : step == TlsStep::Closed      ? _("the server closed the connection during the secure handshake")
                                           : HandshakeFailure(code);
    ERR_clear_error();
    return TlsStep::Failed;
}

TlsStep TlsLayer::Write(const char* pData, size_t size, size_t& written)
{
    written = 0;
    SigPipeHeld held;
    const int iResult = SSL_write_ex(m_ssl, pData, size, &written);
    return iResult == 1 ? TlsStep::Done : StepOf(iResult);
}

TlsStep TlsLayer::Read(char* pBuffer, size_t size, size_t& got)
{
    got = 0;
    // A read may write too (a key update the server asked for).
    SigPipeHeld held;
    const int iResult = SSL_read_ex(m_ssl, pBuffer, size, &got);
    return iResult == 1 ? TlsStep::Done : StepOf(iResult);
}

void TlsLayer::Close()
{
    SigPipeHeld held;
    if (m_ssl)
        SSL_shutdown(m_ssl);
    ERR_clear_error();
}
