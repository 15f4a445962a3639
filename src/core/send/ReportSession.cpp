#include "core/send/ReportSession.h"

#include "core/send/ArfReport.h"
#include "core/send/ReportText.h"
#include "core/send/SmtpConnection.h"
#include "core/send/SocketErrors.h"

#include <wx/datetime.h>
#include <wx/intl.h>

namespace
{
const char* const kCrLf = "\r\n";

// Replies are logged as the server wrote them; bytes that are not UTF-8
// are shown one character per byte.
wxString DecodeReply(const std::string& sBytes)
{
    wxString ws = wxString::FromUTF8(sBytes.data(), sBytes.size());
    if (ws.empty() && !sBytes.empty())
        ws = wxString(sBytes.data(), wxConvISO8859_1, sBytes.size());
    return ws;
}

class Dialogue
{
public:
    Dialogue(const ReportJob& job, ReportSessionHooks& hooks, SessionResult& result)
        : m_job(job), m_hooks(hooks), m_result(result)
    {
    }

    // Sends one line exactly as given and logs it.
    bool Send(const wxString& wsLine)
    {
        const SmtpIo io = m_conn.Send(std::string(wsLine.utf8_str()), m_job.timeouts.iReplyMs);
        m_hooks.Log(wsLine);
        return io == SmtpIo::Ok || Broken(io);
    }

    // Reads and logs one reply; false when there is none to read.
    bool Read(SmtpReply& reply)
    {
        m_hooks.Flush();
        const SmtpIo io = m_conn.ReadReply(reply, m_job.timeouts.iReplyMs);
        if (io != SmtpIo::Ok)
            return Broken(io);
        m_hooks.Log(wxString::Format(_("received: %s"), DecodeReply(reply.sText)));
        return true;
    }

    // Sends a command and reads its reply; false (after QUIT) unless the
    // reply's code starts with iExpectedClass.
    bool Command(const wxString& wsLine, const wxString& wsName, int iExpectedClass)
    {
        SmtpReply reply;
        if (!Send(wsLine) || !Read(reply))
            return false;
        return Accepted(reply, wsName, iExpectedClass);
    }

    bool Accepted(const SmtpReply& reply, const wxString& wsName, int iExpectedClass)
    {
        if (reply.iCode / 100 == iExpectedClass)
            return true;
        m_result.outcome = SessionOutcome::Refused;
        m_result.wsRefusedCommand = wsName;
        m_result.wsReply = DecodeReply(reply.sText).Trim();
        Quit();
        return false;
    }

    void Quit()
    {
        SmtpReply reply;
        if (m_conn.Send("QUIT\r\n", m_job.timeouts.iReplyMs) != SmtpIo::Ok)
            return;
        m_hooks.Log("QUIT\r\n");
        m_hooks.Flush();
        const SmtpIo io = m_conn.ReadReply(reply, m_job.timeouts.iReplyMs);
        if (io == SmtpIo::Ok)
            m_hooks.Log(wxString::Format(_("received: %s"), DecodeReply(reply.sText)));
    }

    // A line of the message content: dot-stuffed, CR LF at its end.
    bool Content(const wxString& wsLine)
    {
        return Send(DotStuff(wsLine) + kCrLf);
    }

    bool Broken(SmtpIo io)
    {
        m_result.outcome = SessionOutcome::Broken;
        switch (io)
        {
        case SmtpIo::TimedOut:
            m_hooks.Log(wxString::Format(_("No answer from the server within %d seconds; the report was not sent.\n"),
                                         m_job.timeouts.iReplyMs / 1000));
            break;
        case SmtpIo::Closed:
            m_hooks.Log(_("The server closed the connection; the report was not sent.\n"));
            break;
        default:
            m_hooks.Log(_("The connection to the server failed; the report was not sent.\n"));
            break;
        }
        return false;
    }

    SmtpConnection m_conn;

private:
    const ReportJob& m_job;
    ReportSessionHooks& m_hooks;
    SessionResult& m_result;
};

// The report in the Abuse Reporting Format, built from the message lines.
ArfMessage ComposeArfReport(const ReportJob& job, const wxArrayString& messageLines)
{
    const std::string message(wxJoin(messageLines, '\n', 0).utf8_str());
    FeedbackFields fields = FeedbackFieldsFor(message, job.wsSourceIp, job.ownAddresses, job.wsMarker.utf8_string());
    fields.wsUserAgent =
        wxString::Format("Norvex/%d.%d.%d", job.iVersionMajor, job.iVersionMinor, job.iVersionBuild);
    wxString wsHuman = job.wsPreamble;
    if (!job.bHasPreamble)
        wsHuman = fields.wsSourceIp.empty()
                      ? _("The attached message is unsolicited mail.")
                      : wxString::Format(_("The attached unsolicited message reached us from %s."), fields.wsSourceIp);
    return ComposeArf(wsHuman, fields, messageLines);
}

// Everything after DATA up to (not including) the terminator.
bool SendContent(const ReportJob& job, ReportSessionHooks& hooks, Dialogue& talk,
                 const wxDateTime& connected, SessionResult& result)
{
    // The parts' boundary is chosen knowing the message, so in this format
    // the message lines (and the munging notes) come before the headers.
    ArfMessage arf;
    if (job.bArf)
        arf = ComposeArfReport(job, hooks.MessageLines());
    hooks.Status(_("Sending headers ..."));
    if (!talk.Content(wxString::Format("From: %s <%s>", job.wsFromName, job.wsFromAddress)) ||
        !talk.Content(wxString::Format("To: <%s>", job.wsTo)))
        return false;
    if (!job.wsBcc.empty() && !talk.Content(wxString::Format("Bcc: <%s>", job.wsBcc)))
        return false;
    if (job.wsSubject.empty())
    {
        result.outcome = SessionOutcome::EmptySubject;
        return false;
    }
    if (!talk.Content(wxString::Format("Subject: %s", job.wsSubject)))
        return false;
    hooks.Status(_("Sending subject ..."));
    const wxString wsHeaders[] = {
        wxString::Format("X-Mailer: Norvex - Vardel - Ver. %d.%d  - Build: %d", job.iVersionMajor,
                         job.iVersionMinor, job.iVersionBuild),
        "Mime-Version: 1.0",
        job.bArf ? "Content-Type: " + arf.wsContentType
                 : wxString::Format("Content-Type: text/plain;          charset=%s", job.bUtf8 ? "utf-8" : "us-ascii"),
        "Date: " + FormatMailDate(connected),
        "Message-ID: " + MakeMessageId(connected, job.wsFromAddress, job.wsHelo),
        "Organization: " + job.wsOrganization,
    };
    for (const wxString& wsHeader : wsHeaders)
        if (!talk.Content(wsHeader))
            return false;
    if (job.bIncludeReportNmbr && !talk.Content("X-Report-No: " + job.wsReportNmbr))
        return false;
    if (!talk.Content(wxString()))
        return false;
    hooks.Status(_("Sending preamble ..."));
    if (job.bArf)
    {
        for (const wxString& wsLine : arf.lines)
            if (!talk.Content(wsLine))
                return false;
        return true;
    }
    // The preamble starts a line of its own, so it is made transparent too.
    if (job.bHasPreamble &&
        !talk.Send(wxString(kCrLf) + kCrLf + DotStuff(job.wsPreamble) + kCrLf + kCrLf))
        return false;
    if (job.bDivider && !talk.Content(job.wsDivider))
        return false;
    for (const wxString& wsLine : hooks.MessageLines())
        if (!talk.Content(wsLine))
            return false;
    return true;
}
} // namespace

wxString SessionTimeNow()
{
    return wxDateTime::Now().Format("%d/%m/%y %H:%M:%S ");
}

SessionResult RunReportSession(const ReportJob& job, ReportSessionHooks& hooks)
{
    SessionResult result;
    result.wsSessionTime = SessionTimeNow();
    hooks.Log(wxString::Format(_("SMTP Session started %.24s. +++++++++++++++++++++++++++++++\n"),
                               result.wsSessionTime));

    const wxString wsConnecting = wxString::Format(_("Connecting to %s - %s\n"), job.wsServer, result.wsSessionTime);
    hooks.Log(wsConnecting);
    hooks.Status(wsConnecting.Strip(wxString::trailing));
    Dialogue talk(job, hooks, result);
    const int iSocketError = talk.m_conn.Connect(job.wsServer, job.iPort, job.timeouts.iConnectMs);
    if (iSocketError != SOCKERR_NONE)
    {
        result.outcome = SessionOutcome::SocketError;
        result.iSocketError = iSocketError;
        return result;
    }

    const wxDateTime connected = wxDateTime::Now();
    const wxString wsConnected = wxString::Format(_("Connected to %s - %s\n"), job.wsServer, SessionTimeNow());
    hooks.Log(wsConnected);
    hooks.Status(wsConnected.Strip(wxString::trailing));
    SmtpReply greeting;
    if (!talk.Read(greeting) || !talk.Accepted(greeting, _("the connection"), 2))
        return result;
    const wxString wsHelo = "HELO " + job.wsHelo;
    if (!talk.Command(wsHelo + kCrLf, wsHelo, 2))
        return result;
    const wxString wsMailFrom = wxString::Format("MAIL FROM:<%s>", job.wsFromAddress);
    if (!talk.Command(wsMailFrom + kCrLf, wsMailFrom, 2))
        return result;

    if (!job.wsTo.empty())
        result.recipients = SplitRecipients(job.wsTo, job.bMultipleRecipients);
    if (result.recipients.empty())
    {
        result.outcome = SessionOutcome::NoRecipient;
        return result;
    }
    for (const wxString& wsRecipient : result.recipients)
    {
        const wxString wsRcpt = wxString::Format("RCPT TO:<%s>", wsRecipient);
        if (!talk.Command(wsRcpt + kCrLf, wsRcpt, 2))
            return result;
    }
    if (!talk.Command("DATA\r\n", "DATA", 3))
        return result;
    if (!SendContent(job, hooks, talk, connected, result))
        return result;

    hooks.Status(_("Sending termination ..."));
    SmtpReply accepted;
    if (!talk.Send("\r\n.\r\n") || !talk.Read(accepted) || !talk.Accepted(accepted, _("the end of the message"), 2))
        return result;
    result.outcome = SessionOutcome::Delivered;
    talk.Quit();
    return result;
}
