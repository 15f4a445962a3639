// The SMTP reply reader: what a server offers in its answer to EHLO, and a
// whole report session against a loopback server that answers with the
// input bytes, however the session reads them.
#include "FuzzInputs.h"

#include "core/road/ComposeReport.h"
#include "core/send/EhloCapabilities.h"
#include "core/send/ReportSession.h"
#include "core/send/SmtpAuth.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace
{
// A loopback listener on a free port, open for the life of the process.
class Listener
{
public:
    Listener()
    {
        m_iFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(address);
        if (m_iFd < 0 || ::bind(m_iFd, reinterpret_cast<sockaddr*>(&address), len) != 0 || ::listen(m_iFd, 4) != 0 ||
            ::getsockname(m_iFd, reinterpret_cast<sockaddr*>(&address), &len) != 0)
            norvex_fuzz::Fail("no loopback listener");
        m_uPort = ntohs(address.sin_port);
    }
    ~Listener() { ::close(m_iFd); }

    unsigned short Port() const { return m_uPort; }

    // Takes one connection, writes the bytes, ends its side and reads what
    // comes until the client closes.
    void ServeOnce(std::string_view bytes) const
    {
        // A session that never connected leaves nothing to accept.
        pollfd pfd{m_iFd, POLLIN, 0};
        if (::poll(&pfd, 1, 10000) != 1)
            return;
        const int iFd = ::accept4(m_iFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (iFd < 0)
            return;
        size_t done = 0;
        while (done < bytes.size())
        {
            const ssize_t sent = ::send(iFd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (sent <= 0)
                break;
            done += static_cast<size_t>(sent);
        }
        ::shutdown(iFd, SHUT_WR);
        char buffer[4096];
        while (::recv(iFd, buffer, sizeof(buffer), 0) > 0)
        {
        }
        ::close(iFd);
    }

private:
    int m_iFd = -1;
    unsigned short m_uPort = 0;
};

class QuietHooks : public ReportSessionHooks
{
public:
    void Log(const wxString& wsText) override { m_iLogged += wsText.length(); }
    void Status(const wxString&) override {}

private:
    size_t m_iLogged = 0;
};
} // namespace

namespace norvex_fuzz
{
void ReadSmtpReplies(std::string_view bytes)
{
    const EhloCapabilities caps = ParseEhloReply(std::string(bytes));
    if (!caps.bAuth && !caps.authMethods.empty())
        Fail("login mechanisms without an AUTH line");
    const AuthMethod method = ChooseAuthMethod(caps);
    if ((method == AuthMethod::Plain && !caps.Offers("PLAIN")) ||
        (method == AuthMethod::Login && (!caps.Offers("LOGIN") || caps.Offers("PLAIN"))))
        Fail("a login mechanism the server did not offer first");

    static const Listener listener;
    ReportJob job;
    job.wsServer = "127.0.0.1";
    job.iPort = listener.Port();
    job.wsHelo = "localhost";
    job.wsFromName = "Reporter";
    job.wsFromAddress = "reporter@example.org";
    job.wsTo = "abuse@example.net;postmaster@example.net";
    job.bMultipleRecipients = true;
    job.wsSubject = "SPAM from your network???";
    job.bIncludeReportNmbr = true;
    job.wsReportNmbr = "R1";
    // The server has sent everything before the session reads: no wait reaches these bounds.
    job.timeouts.iConnectMs = 5000;
    job.timeouts.iReplyMs = 5000;

    std::thread server([&] { listener.ServeOnce(bytes); });
    QuietHooks hooks;
    wxArrayString lines;
    lines.Add("Received: from unknown (192.0.2.7)");
    lines.Add(".");
    const SessionResult result = RunReportSession(job, ComposeReport(job, lines, wxDateTime::Now()), hooks);
    server.join();

    if (result.outcome == SessionOutcome::SocketError)
        Fail("no connection to the loopback server");
    if (result.outcome == SessionOutcome::Refused && result.wsStep.empty())
        Fail("a refusal without the refused command");
}
} // namespace norvex_fuzz
