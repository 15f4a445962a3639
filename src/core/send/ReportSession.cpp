#include "core/send/ReportSession.h"

#include "core/road/ComposeReport.h"

#include "core/send/EhloCapabilities.h"
#include "core/send/ProviderAdvice.h"
#include "core/send/ReportText.h"
#include "core/send/SessionOutcomeText.h"
#include "core/send/SmtpAuth.h"
#include "core/send/SmtpConnection.h"
#include "core/send/SocketErrors.h"
#include "core/net/StopSignal.h"
#include "core/text/TextDecoding.h"

#include <wx/datetime.h>
#include <wx/intl.h>

#include <openssl/crypto.h>

namespace
{
const char* const kCrLf = "\r\n";
// The status bar tells how far the message text has gone every this many bytes.
const size_t kProgressStep = 256 * 1024;

// Why the conversation ended before its time.
wxString WhyBroken(TcpIo io, int iReplyMs)
{
    switch (io)
    {
    case TcpIo::Stopped:
        return _("sending stopped by the user");
    case TcpIo::TimedOut:
        return wxString::Format(_("no answer from the server within %d seconds"), iReplyMs / 1000);
    case TcpIo::Closed:
        return _("the server closed the connection");
    default:
        return _("the connection to the server failed");
    }
}

wxString Megabytes(size_t bytes)
{
    return wxString::Format("%.1f", static_cast<double>(bytes) / (1024.0 * 1024.0));
}

class Dialogue
{
public:
    Dialogue(const ReportJob& job, ReportSessionHooks& hooks, SessionResult& result, const StopSignal* stop)
        : m_conn(stop), m_job(job), m_hooks(hooks), m_result(result), m_stop(stop)
    {
    }

    bool StopRaised() const { return m_stop && m_stop->Raised(); }

    // Sends one line exactly as given and logs it (or wsLogged in its place).
    bool Send(const wxString& wsLine, const wxString& wsLogged = wxString())
    {
        return SendBytes(wsLine.utf8_string(), wsLogged.empty() ? wsLine : wsLogged);
    }
    bool SendBytes(const std::string& sLine, const wxString& wsLogged = wxString())
    {
        const TcpIo io = m_conn.Send(sLine, m_job.timeouts.iReplyMs);
        m_hooks.Log(wsLogged.empty() ? TextOfBytes(sLine) : wsLogged);
        m_sent += sLine.size();
        return io == TcpIo::Ok || Broken(io);
    }

    // Reads and logs one reply; false when there is none to read.
    bool Read(SmtpReply& reply)
    {
        m_hooks.Flush();
        const TcpIo io = m_conn.ReadReply(reply, m_job.timeouts.iReplyMs);
        if (io != TcpIo::Ok)
            return Broken(io);
        // Replies are logged as the server wrote them (one character per byte when not UTF-8).
        m_hooks.Log(wxString::Format(_("received: %s"), TextOfBytes(reply.sText)));
        return true;
    }

    // Sends a command and reads its reply; false (after QUIT) unless the
    // reply's code starts with iExpectedClass. wsName is the step a failure
    // names; wsLogged stands in the log for a line that holds a secret.
    bool Command(const wxString& wsLine, const wxString& wsName, int iExpectedClass,
                 const wxString& wsLogged = wxString())
    {
        SmtpReply reply;
        return Ask(wsLine, wsName, reply, wsLogged) && Accepted(reply, wsName, iExpectedClass);
    }

    // Sends a command and reads its reply, whatever that says.
    bool Ask(const wxString& wsLine, const wxString& wsName, SmtpReply& reply, const wxString& wsLogged = wxString())
    {
        m_result.wsStep = wsName;
        return Send(wsLine, wsLogged) && Read(reply);
    }

    bool Accepted(const SmtpReply& reply, const wxString& wsName, int iExpectedClass)
    {
        if (reply.iCode / 100 == iExpectedClass)
            return true;
        m_result.outcome = SessionOutcome::Refused;
        m_result.wsStep = wsName;
        m_result.wsReply = TextOfBytes(reply.sText).Trim();
        Quit();
        return false;
    }

    void Quit()
    {
        SmtpReply reply;
        if (m_conn.Send("QUIT\r\n", m_job.timeouts.iReplyMs) != TcpIo::Ok)
            return;
        m_hooks.Log("QUIT\r\n");
        m_hooks.Flush();
        const TcpIo io = m_conn.ReadReply(reply, m_job.timeouts.iReplyMs);
        if (io == TcpIo::Ok)
            m_hooks.Log(wxString::Format(_("received: %s"), TextOfBytes(reply.sText)));
    }

    // The session cannot go on safely: nothing more is sent but QUIT
    // (bQuit false: not even that, when the connection cannot be trusted).
    bool Fail(const wxString& wsStep, const wxString& wsReason, bool bQuit)
    {
        m_result.outcome = SessionOutcome::Failed;
        m_result.wsStep = wsStep;
        m_result.wsReason = wsReason;
        m_hooks.Log(wsReason + _("; the report was not sent.\n"));
        if (bQuit)
            Quit();
        return false;
    }

    bool Broken(TcpIo io)
    {
        m_result.outcome = io == TcpIo::Stopped ? SessionOutcome::Stopped : SessionOutcome::Broken;
        m_result.wsReason = io == TcpIo::Stopped ? wxString() : WhyBroken(io, m_job.timeouts.iReplyMs);
        m_hooks.Log(Capitalized(WhyBroken(io, m_job.timeouts.iReplyMs)) + _("; the report was not sent.\n"));
        return false;
    }

    // The answer to the end of the message. Without it nobody knows whether
    // the server delivers what it holds: the session says so.
    bool ReadFinalReply(SmtpReply& reply)
    {
        m_hooks.Flush();
        const TcpIo io = m_conn.ReadReply(reply, m_job.timeouts.iReplyMs);
        if (io == TcpIo::Ok)
        {
            m_hooks.Log(wxString::Format(_("received: %s"), TextOfBytes(reply.sText)));
            return true;
        }
        m_result.outcome = SessionOutcome::Unconfirmed;
        m_result.wsReason = WhyBroken(io, m_job.timeouts.iReplyMs);
        m_hooks.Log(Capitalized(m_result.wsReason) + _(" after the end of the message: ") + UnconfirmedText() +
                    ".\n");
        return false;
    }

    // Shows how much of the message text has left, now and then.
    void Progress(size_t total)
    {
        if (m_sent - m_lastShown < kProgressStep)
            return;
        m_lastShown = m_sent;
        m_hooks.Status(wxString::Format(_("Sending %s of %s MB ..."), Megabytes(m_sent - m_contentStart),
                                        Megabytes(total)));
    }
    void ContentStarts() { m_contentStart = m_lastShown = m_sent; }

    SmtpConnection m_conn;

private:
    const ReportJob& m_job;
    ReportSessionHooks& m_hooks;
    SessionResult& m_result;
    size_t m_sent = 0;
    size_t m_contentStart = 0;
    size_t m_lastShown = 0;
    const StopSignal* m_stop;
};

// The TLS handshake; the certificate failure names the server.
bool SecureConnection(const ReportJob& job, ReportSessionHooks& hooks, Dialogue& talk, SessionResult& result)
{
    hooks.Status(_("Starting TLS ..."));
    hooks.Flush();
    wxString wsWhy, wsDetail;
    const TcpIo io = talk.m_conn.StartTls(job.wsServer, job.timeouts.iReplyMs, wsWhy, wsDetail);
    // OpenSSL's own words are for the log only.
    if (io == TcpIo::Failed && !wsDetail.empty())
        hooks.Log(wxString::Format(_("TLS: %s\n"), wsDetail));
    if (io == TcpIo::Failed)
        return talk.Fail(_("the TLS handshake"),
                         wxString::Format(_("The secure connection to %s failed: %s"), job.wsServer, wsWhy), false);
    if (io != TcpIo::Ok)
    {
        result.wsStep = _("the TLS handshake");
        return talk.Broken(io);
    }
    hooks.Log(wxString::Format(_("Secure connection to %s established.\n"), job.wsServer));
    return true;
}

// EHLO, or HELO when the server does not know EHLO (it answers a permanent
// error then); gives what the server offers.
bool Greet(const ReportJob& job, Dialogue& talk, EhloCapabilities& caps, bool bHeloAllowed)
{
    const wxString wsEhlo = "EHLO " + job.wsHelo;
    SmtpReply reply;
    if (!talk.Ask(wsEhlo + kCrLf, wsEhlo, reply))
        return false;
    if (reply.iCode / 100 == 2)
    {
        caps = ParseEhloReply(reply.sText);
        return true;
    }
    if (!bHeloAllowed || reply.iCode / 100 != 5)
        return talk.Accepted(reply, wsEhlo, 2);
    caps = EhloCapabilities();
    const wxString wsHelo = "HELO " + job.wsHelo;
    return talk.Command(wsHelo + kCrLf, wsHelo, 2);
}

wxString Joined(const std::vector<std::string>& words)
{
    wxString ws;
    for (const std::string& s : words)
        ws += (ws.empty() ? "" : " ") + wxString::FromUTF8(s);
    return ws.empty() ? wxString(_("nothing")) : ws;
}

// AUTH OAUTHBEARER or XOAUTH2 with the access token; a refused token is
// renewed once (it may have expired on the server's clock before ours).
bool LogInWithToken(const ReportJob& job, ReportSessionHooks& hooks, Dialogue& talk, const EhloCapabilities& caps,
                    SessionResult& result)
{
    const wxString wsStep = _("the login");
    const AuthMethod method = ChooseTokenAuthMethod(caps);
    if (method == AuthMethod::None)
        return talk.Fail(wsStep,
                         wxString::Format(_("The server offers no sign-in with an access token (it offers %s); "
                                            "choose a password login for this sender"),
                                          Joined(caps.authMethods)),
                         true);
    const wxString wsName = method == AuthMethod::OAuthBearer ? "AUTH OAUTHBEARER" : "AUTH XOAUTH2";
    const std::string sUser(job.wsUser.utf8_str());
    for (bool bRenew : {false, true})
    {
        hooks.Status(_("Logging in ..."));
        hooks.Flush();
        std::string token;
        wxString wsWhy;
        const bool bGiven = hooks.AccessToken(token, bRenew, wsWhy);
        if (talk.StopRaised())
            return talk.Broken(TcpIo::Stopped);
        if (!bGiven)
            return talk.Fail(wsStep, wsWhy, true);
        const std::string sResponse =
            method == AuthMethod::OAuthBearer
                ? OAuthBearerResponse(sUser, std::string(job.wsServer.utf8_str()), job.iPort, token)
                : XOAuth2Response(sUser, token);
        OPENSSL_cleanse(token.data(), token.size());
        SmtpReply reply;
        if (!talk.Ask(wsName + " " + sResponse + kCrLf, wsName, reply, wsName + " <hidden>\r\n"))
            return false;
        if (reply.iCode / 100 == 2)
            return true;
        wxString wsRefusal;
        if (reply.iCode == 334)
        {
            // The refusal comes as a challenge; the answer that ends the exchange is fixed.
            std::string sChallenge = reply.sText.size() > 4 ? reply.sText.substr(4) : std::string();
            sChallenge.erase(sChallenge.find_last_not_of(" \r\n") + 1);
            wsRefusal = wxString::FromUTF8(TokenRefusalText(sChallenge));
            hooks.Log(wsRefusal + "\n");
            if (!talk.Ask(method == AuthMethod::OAuthBearer ? "AQ==\r\n" : "\r\n", wsName, reply))
                return false;
        }
        if (reply.iCode / 100 == 2)
            return true;
        if (reply.iCode / 100 == 5 && !bRenew)
            continue;
        const bool bRefused = talk.Accepted(reply, wsName, 2);
        if (!wsRefusal.empty())
            result.wsReply += "\n" + wsRefusal;
        return bRefused;
    }
    return false;
}

// AUTH PLAIN or LOGIN, only ever inside TLS; the log shows no secret.
bool LogIn(const ReportJob& job, ReportSessionHooks& hooks, Dialogue& talk, const EhloCapabilities& caps,
           SessionResult& result)
{
    if (job.wsUser.empty())
        return true;
    const wxString wsStep = _("the login");
    if (!talk.m_conn.Secure())
        return talk.Fail(wsStep,
                         job.bOAuth ? _("The access token would cross the network unencrypted (choose STARTTLS or "
                                        "TLS for this sender)")
                                    : _("The password would cross the network unencrypted (choose STARTTLS or TLS "
                                        "for this sender)"),
                         true);
    if (!caps.bAuth)
    {
        hooks.Log(_("The server asks for no login; sending without one.\n"));
        return true;
    }
    if (job.bOAuth)
        return LogInWithToken(job, hooks, talk, caps, result);
    const AuthMethod method = ChooseAuthMethod(caps);
    if (method == AuthMethod::None)
        return talk.Fail(wsStep,
                         wxString::Format(_("The server offers no login this program speaks (it offers %s)"),
                                          Joined(caps.authMethods)),
                         true);
    hooks.Status(_("Logging in ..."));
    hooks.Flush();
    wxString wsPassword;
    const bool bGiven = hooks.Password(wsPassword);
    if (talk.StopRaised())
        return talk.Broken(TcpIo::Stopped);
    if (!bGiven)
        return talk.Fail(wsStep, _("No password was given"), true);

    std::string sUser(job.wsUser.utf8_str());
    std::string sPassword(wsPassword.utf8_str());
    const wxString wsHidden = "<hidden>\r\n";
    bool bIn;
    if (method == AuthMethod::Plain)
        bIn = talk.Command("AUTH PLAIN " + PlainAuthResponse(sUser, sPassword) + kCrLf, "AUTH PLAIN", 2,
                           "AUTH PLAIN " + wsHidden);
    else
        bIn = talk.Command("AUTH LOGIN\r\n", "AUTH LOGIN", 3) &&
              talk.Command(Base64(sUser) + kCrLf, "AUTH LOGIN", 3, wsHidden) &&
              talk.Command(Base64(sPassword) + kCrLf, "AUTH LOGIN", 2, wsHidden);
    OPENSSL_cleanse(sPassword.data(), sPassword.size());
    return bIn;
}

// STARTTLS and the handshake, then EHLO again inside TLS.
bool UpgradeToTls(const ReportJob& job, ReportSessionHooks& hooks, Dialogue& talk, SessionResult& result,
                  EhloCapabilities& caps)
{
    if (!caps.bStartTls)
        return talk.Fail("STARTTLS", wxString::Format(_("%s does not offer STARTTLS"), job.wsServer), true);
    if (!talk.Command("STARTTLS\r\n", "STARTTLS", 2))
        return false;
    // Whatever arrives before the handshake was not protected by it: it may be
    // an attacker's answers to the commands we are about to send inside TLS.
    if (talk.m_conn.HasUnreadBytes())
        return talk.Fail("STARTTLS",
                         _("More data came after the server's answer to STARTTLS, before the handshake (the "
                           "connection may have been tampered with)"),
                         false);
    return SecureConnection(job, hooks, talk, result) && Greet(job, talk, caps, false);
}

// Everything after DATA up to (not including) the terminator: the composed
// bytes line by line, each made transparent.
bool SendContent(const std::string& content, ReportSessionHooks& hooks, Dialogue& talk, SessionResult& result)
{
    hooks.Status(_("Sending headers ..."));
    result.wsStep = _("the message text");
    talk.ContentStarts();
    size_t iStart = 0;
    while (iStart < content.size())
    {
        size_t iEnd = content.find(kCrLf, iStart);
        iEnd = iEnd == std::string::npos ? content.size() : iEnd + 2;
        std::string line = content.substr(iStart, iEnd - iStart);
        if (line.size() < 2 || line.compare(line.size() - 2, 2, kCrLf) != 0)
            line += kCrLf;
        if (line[0] == '.')
            line.insert(0, 1, '.');
        if (!talk.SendBytes(line))
            return false;
        talk.Progress(content.size());
        iStart = iEnd;
    }
    return true;
}
} // namespace

wxString SessionTimeNow()
{
    return wxDateTime::Now().Format("%d/%m/%y %H:%M:%S ");
}

SessionResult RunReportSession(const ReportJob& job, const ComposedReport& report, ReportSessionHooks& hooks,
                               const StopSignal* stop)
{
    SessionResult result;
    result.wsSessionTime = SessionTimeNow();
    // What cannot be sent is refused before the server is troubled.
    if (job.wsSubject.empty())
    {
        result.outcome = SessionOutcome::EmptySubject;
        return result;
    }
    const wxArrayString recipients = job.wsTo.empty() ? wxArrayString() : SplitRecipients(job.wsTo, job.bMultipleRecipients);
    if (recipients.empty())
    {
        result.outcome = SessionOutcome::NoRecipient;
        return result;
    }
    hooks.Log(wxString::Format(_("SMTP Session started %.24s. +++++++++++++++++++++++++++++++\n"),
                               result.wsSessionTime));

    // Before anything is sent: what the provider will do with a From that is not the login's.
    const wxString wsFromWarning = FromDomainWarning(job.wsFromAddress, job.wsUser, job.wsServer);
    if (!wsFromWarning.empty())
        hooks.Log(wsFromWarning + "\n");

    const wxString wsConnecting = wxString::Format(_("Connecting to %s - %s\n"), job.wsServer, result.wsSessionTime);
    hooks.Log(wsConnecting);
    hooks.Status(wsConnecting.Strip(wxString::trailing));
    hooks.Flush();
    Dialogue talk(job, hooks, result, stop);
    const int iSocketError = talk.m_conn.Connect(job.wsServer, job.iPort, job.timeouts.iConnectMs);
    if (talk.StopRaised())
    {
        talk.Broken(TcpIo::Stopped);
        return result;
    }
    if (iSocketError != SOCKERR_NONE)
    {
        result.outcome = SessionOutcome::SocketError;
        result.iSocketError = iSocketError;
        return result;
    }

    const wxString wsConnected = wxString::Format(_("Connected to %s - %s\n"), job.wsServer, SessionTimeNow());
    hooks.Log(wsConnected);
    hooks.Status(wsConnected.Strip(wxString::trailing));
    if (job.security == SmtpSecurity::Tls && !SecureConnection(job, hooks, talk, result))
        return result;
    SmtpReply greeting;
    result.wsStep = _("the greeting");
    if (!talk.Read(greeting) || !talk.Accepted(greeting, _("the connection"), 2))
        return result;
    EhloCapabilities caps;
    if (!Greet(job, talk, caps, true))
        return result;
    if (job.security == SmtpSecurity::StartTls && !UpgradeToTls(job, hooks, talk, result, caps))
        return result;
    if (!LogIn(job, hooks, talk, caps, result))
        return result;

    // 8-bit text goes as it is only where the server agreed to it.
    const bool b8Bit = report.b8Bit && caps.b8BitMime;
    const std::string& content = b8Bit || report.bytes7Bit.empty() ? report.bytes : report.bytes7Bit;
    const wxString wsMailFrom = wxString::Format("MAIL FROM:<%s>", job.wsFromAddress);
    if (!talk.Command(wsMailFrom + (b8Bit ? " BODY=8BITMIME" : "") + kCrLf, wsMailFrom, 2))
        return result;
    result.recipients = recipients;
    // The blind copy is a recipient of the envelope only: no header tells the
    // abuse desk (or the spammer it may forward the report to) about it.
    wxArrayString envelope = result.recipients;
    if (!job.wsBcc.empty())
        envelope.Add(job.wsBcc);
    for (const wxString& wsRecipient : envelope)
    {
        const wxString wsRcpt = wxString::Format("RCPT TO:<%s>", wsRecipient);
        if (!talk.Command(wsRcpt + kCrLf, wsRcpt, 2))
            return result;
    }
    if (!talk.Command("DATA\r\n", "DATA", 3))
        return result;
    if (!SendContent(content, hooks, talk, result))
        return result;

    hooks.Status(_("Sending termination ..."));
    SmtpReply accepted;
    result.wsStep = _("the end of the message");
    // The terminator is the point of no return: a Stop before it leaves the
    // server nothing to deliver.
    if (talk.StopRaised())
    {
        talk.Broken(TcpIo::Stopped);
        return result;
    }
    if (!talk.Send("\r\n.\r\n") || !talk.ReadFinalReply(accepted) ||
        !talk.Accepted(accepted, _("the end of the message"), 2))
        return result;
    result.outcome = SessionOutcome::Delivered;
    result.wsReply = TextOfBytes(accepted.sText).Trim();
    talk.Quit();
    return result;
}
