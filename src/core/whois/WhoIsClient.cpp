#include "core/whois/WhoIsClient.h"

#include "core/net/StopSignal.h"
#include "core/net/TcpStream.h"
#include "core/send/SocketErrors.h"
#include "core/whois/WhoIsWire.h"

#include <arpa/inet.h>

#include <wx/datetime.h>
#include <wx/intl.h>

namespace
{
wxString Timestamp()
{
    return wxDateTime::Now().Format("%d/%m/%y %H:%M:%S");
}

wxString SocketErrorLine(int iCode)
{
    return SocketErrorText(iCode).Strip(wxString::trailing);
}

// One server asked about the address: connect, send the query, read the
// answer to its end.
class WhoIsSession
{
public:
    WhoIsSession(const WhoIsJob& job, LookupHooks& hooks, const StopSignal& stop)
        : m_job(job), m_hooks(hooks), m_stop(stop), m_stream(stop)
    {
    }

    void Run()
    {
        const wxString wsWaiting = _("Waiting for Whois server ") + m_job.wsServerShown + _(" ...");
        m_hooks.Status(wsWaiting);
        m_hooks.Text(wsWaiting);

        sockaddr_in address{};
        if (!IsWhoIsHostName(m_job.wsServer) ||
            TcpStream::Resolve(m_job.wsServer, m_job.uPort, address) != SOCKERR_NONE)
        {
            if (!m_stop.Raised())
                m_hooks.Finished(LookupEnd::Refused, _("Can't find WhoIs Server: '") + m_job.wsServer + "'");
            return;
        }
        if (m_stop.Raised())
            return;

        m_hooks.Begin();
        m_hooks.Text(wxString::Format(_("WhoIs Session started: %.24s. +++++++++++++++\n"), Timestamp()));
        m_hooks.Text(wxString::Format(_("Contacting Whois proxy: %s at %s\n"), m_job.wsServer,
                                      wxString::FromAscii(inet_ntoa(address.sin_addr))));
        int iSocketError = SOCKERR_NONE;
        const TcpIo connected = m_stream.Connect(address, m_job.iConnectTimeoutS * 1000, iSocketError);
        if (connected == TcpIo::TimedOut)
        {
            m_hooks.Finished(LookupEnd::TimedOut,
                             wxString::Format(_("No connection within %d seconds (Connect Timeout)."),
                                              m_job.iConnectTimeoutS));
            return;
        }
        if (connected == TcpIo::Stopped)
            return;
        if (connected == TcpIo::Failed)
        {
            m_hooks.Box(LookupBox::Error, SocketErrorLine(iSocketError));
            Close();
            return;
        }

        // The server may close before it reads the line; what it answered counts.
        m_stream.Send(MakeWhoIsQueryLine(m_job.wsAddress), m_job.iReplyTimeoutS * 1000, iSocketError);
        m_hooks.Text(wxString::Format(_("Connected: %.24s. +++++++++++++++\n"), Timestamp()));
        ReadAnswer();
    }

private:
    void ReadAnswer()
    {
        char buffer[kWhoIsReadBytes];
        for (;;)
        {
            size_t count = 0;
            int iSocketError = SOCKERR_NONE;
            const TcpIo io = m_stream.Read(buffer, sizeof(buffer), count, m_job.iReplyTimeoutS * 1000, iSocketError);
            switch (io)
            {
            case TcpIo::Ok:
                if (!Show(buffer, count))
                {
                    Close();
                    return;
                }
                break;
            case TcpIo::Closed:
                AppendAnswer(m_decoder.Flush());
                Close();
                return;
            case TcpIo::Failed:
                // A read error ends the query as a lost connection does.
                m_hooks.Box(LookupBox::Error, SocketErrorLine(iSocketError));
                AppendAnswer(m_decoder.Flush());
                Close();
                return;
            case TcpIo::TimedOut:
                m_hooks.Finished(LookupEnd::TimedOut,
                                 wxString::Format(_("No answer within %d seconds (Reply Timeout)."),
                                                  m_job.iReplyTimeoutS));
                return;
            case TcpIo::Stopped:
                return;
            }
        }
    }

    // One read of the answer; false once the answer reached its limit.
    bool Show(const char* data, size_t count)
    {
        wxString wsText;
        if (!m_decoder.Decode(data, count, wsText) && !m_bConversionFailed)
        {
            // Once per query: the server may send many such chunks.
            m_bConversionFailed = true;
            m_hooks.Box(LookupBox::Notice, _("Conversion failure!"));
            m_hooks.Text(_("Conversion failure!"));
        }
        if (!AppendAnswer(wsText))
            return false;
        if (count > kWhoIsWarnChunkBytes && !m_bWarnedLongChunk)
        {
            m_bWarnedLongChunk = true;
            m_hooks.Box(LookupBox::Warning, _("Whois string is almost too long for buffer!"));
        }
        return true;
    }

    bool AppendAnswer(const wxString& wsText)
    {
        if (m_answer.length() + wsText.length() <= kMaxWhoIsAnswerChars)
        {
            m_answer += wsText;
            if (!wsText.empty())
                m_hooks.Text(wsText);
            return true;
        }
        const wxString wsKept = wsText.Left(kMaxWhoIsAnswerChars - m_answer.length());
        m_answer += wsKept;
        m_hooks.Text(wsKept);
        m_hooks.Text(_("\nThe answer is longer than 4 MB: the rest was dropped.\n"));
        return false;
    }

    // The end of the conversation with the server: closing lines and what the answer said.
    void Close()
    {
        m_stream.Close();
        m_hooks.Text(_("\nClosing connection\n"));
        m_hooks.Text(wxString::Format(_("WhoIs Session Closed: %.24s. +++++++++++++++\n"), Timestamp()));
        LookupAnswer answer;
        answer.wsServer = m_job.wsServer;
        m_hooks.Answer(answer);
        m_hooks.Finished(LookupEnd::Answered, wxString());
    }

    const WhoIsJob& m_job;
    LookupHooks& m_hooks;
    const StopSignal& m_stop;
    TcpStream m_stream;
    WhoIsChunkDecoder m_decoder;
    wxString m_answer;
    bool m_bConversionFailed = false;
    bool m_bWarnedLongChunk = false;
};
} // namespace

void RunWhoIsLookup(const WhoIsJob& job, LookupHooks& hooks, const StopSignal& stop)
{
    WhoIsSession(job, hooks, stop).Run();
}
