#include "core/whois/WhoIsClient.h"

#include "core/net/StopSignal.h"
#include "core/net/TcpStream.h"
#include "core/send/SocketErrors.h"
#include "core/whois/WhoIsAnswerScan.h"
#include "core/whois/WhoIsReferral.h"
#include "core/whois/WhoIsWire.h"

#include <wx/datetime.h>
#include <wx/intl.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <vector>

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

// One server to ask.
struct Server
{
    wxString wsHost;
    unsigned short uPort = 43;
    bool bRwhois = false;

    wxString Key() const { return wxString::Format("%s:%u", wsHost.Lower(), uPort); }
};

enum class HopEnd
{
    Answered,
    Refused,
    TimedOut,
    Stopped
};

using Clock = std::chrono::steady_clock;

// What the whole lookup shares across its hops.
struct LookupState
{
    Clock::time_point deadline;  // of the whole lookup
    size_t answerChars = 0;  // of all answers together, bounded by the pane's limit
    bool bConversionFailed = false;
    bool bWarnedLongChunk = false;
};

// One server asked about the address: connect, send the query, read the
// answer to its end.
class WhoIsHop
{
public:
    WhoIsHop(const WhoIsJob& job, const Server& server, LookupHooks& hooks, const StopSignal& stop,
             LookupState& state)
        : m_job(job), m_server(server), m_hooks(hooks), m_stop(stop), m_stream(&stop), m_state(state),
          m_deadline(Clock::now() + std::chrono::seconds(job.iServerLimitS))
    {
    }

    // The first hop also empties the pane once the server is found.
    HopEnd Run(bool bFirst, wxString& wsMessage)
    {
        std::vector<SocketAddress> addresses;
        if (!IsWhoIsHostName(m_server.wsHost) ||
            ResolveAddresses(m_server.wsHost, m_server.uPort, addresses) != SOCKERR_NONE)
        {
            wsMessage = _("Can't find WhoIs Server: '") + m_server.wsHost + "'";
            return m_stop.Raised() ? HopEnd::Stopped : HopEnd::Refused;
        }
        if (m_stop.Raised())
            return HopEnd::Stopped;

        if (bFirst)
        {
            m_hooks.Begin();
            m_hooks.Text(wxString::Format(_("WhoIs Session started: %.24s. +++++++++++++++\n"), Timestamp()));
        }
        m_hooks.Text(wxString::Format(_("Contacting Whois proxy: %s at %s\n"), m_server.wsHost,
                                      AddressText(addresses.front())));
        int iSocketError = SOCKERR_NONE;
        switch (m_stream.Connect(addresses, Deadline(WaitMs(m_job.iConnectTimeoutS)), iSocketError))
        {
        case TcpIo::Ok: break;
        case TcpIo::TimedOut:
            wsMessage = DeadlineMessage();
            if (wsMessage.empty())
                wsMessage =
                    wxString::Format(_("No connection within %d seconds (Connect Timeout)."), m_job.iConnectTimeoutS);
            return HopEnd::TimedOut;
        case TcpIo::Stopped: return HopEnd::Stopped;
        default:
            m_hooks.Box(LookupBox::Error, SocketErrorLine(iSocketError));
            Close();
            return HopEnd::Answered;
        }

        // The server may close before it reads the line; what it answered counts.
        const std::string line =
            m_server.bRwhois ? MakeRwhoisQueryLine(m_job.wsAddress) : MakeWhoIsQueryLine(m_job.wsAddress);
        m_stream.Send(line.data(), line.size(), Deadline(WaitMs(m_job.iReplyTimeoutS)), iSocketError);
        m_hooks.Text(wxString::Format(_("Connected: %.24s. +++++++++++++++\n"), Timestamp()));
        return ReadAnswer(wsMessage);
    }

    const wxString& Answer() const { return m_answer; }
    bool AnswerCut() const { return m_bCut; }

private:
    HopEnd ReadAnswer(wxString& wsMessage)
    {
        char buffer[kWhoIsReadBytes];
        for (;;)
        {
            size_t count = 0;
            int iSocketError = SOCKERR_NONE;
            switch (m_stream.Read(buffer, sizeof(buffer), count, Deadline(WaitMs(m_job.iReplyTimeoutS)), iSocketError))
            {
            case TcpIo::Ok:
                if (!Show(buffer, count) || (m_server.bRwhois && RwhoisDone()))
                {
                    Close();
                    return HopEnd::Answered;
                }
                break;
            case TcpIo::Failed:
            case TcpIo::Closed:
                // A read error or a reset ends the query as a closed connection does.
                if (iSocketError != SOCKERR_NONE)
                    m_hooks.Box(LookupBox::Error, SocketErrorLine(iSocketError));
                AppendAnswer(m_decoder.Flush());
                Close();
                return HopEnd::Answered;
            case TcpIo::TimedOut:
                wsMessage = DeadlineMessage();
                if (wsMessage.empty())
                    wsMessage =
                        wxString::Format(_("No answer within %d seconds (Reply Timeout)."), m_job.iReplyTimeoutS);
                return HopEnd::TimedOut;
            case TcpIo::Stopped:
                return HopEnd::Stopped;
            }
        }
    }

    // A wait's own bound, cut at the server's and the lookup's deadline.
    int WaitMs(int iBoundS) const
    {
        const Clock::time_point now = Clock::now();
        const Clock::time_point end = std::min({now + std::chrono::seconds(iBoundS), m_deadline, m_state.deadline});
        // Rounded up, so a wait cut at a deadline lasts until it.
        return static_cast<int>(std::max<long long>(0, std::chrono::ceil<std::chrono::milliseconds>(end - now).count()));
    }

    // What ended a wait that timed out, when it was a deadline rather than the wait's own bound.
    wxString DeadlineMessage() const
    {
        const Clock::time_point now = Clock::now();
        if (now >= m_state.deadline)
            return wxString::Format(_("The lookup was ended: it did not finish within %d seconds (a server may be "
                                      "sending its answer very slowly)."),
                                    m_job.iLookupLimitS);
        if (now >= m_deadline)
            return wxString::Format(_("The lookup was ended: %s did not finish its answer within %d seconds."),
                                    m_server.wsHost, m_job.iServerLimitS);
        return wxString();
    }

    bool RwhoisDone()
    {
        const bool bDone = IsRwhoisAnswerComplete(m_answer, m_rwhoisChecked);
        m_rwhoisChecked = m_answer.length();
        return bDone;
    }

    // One read of the answer; false once the answers reached their limit.
    bool Show(const char* data, size_t count)
    {
        wxString wsText;
        if (!m_decoder.Decode(data, count, wsText) && !m_state.bConversionFailed)
        {
            // Once per query: the server may send many such chunks.
            m_state.bConversionFailed = true;
            m_hooks.Box(LookupBox::Notice, _("Conversion failure!"));
            m_hooks.Text(_("Conversion failure!"));
        }
        if (!AppendAnswer(wsText))
            return false;
        if (count > kWhoIsWarnChunkBytes && !m_state.bWarnedLongChunk)
        {
            m_state.bWarnedLongChunk = true;
            m_hooks.Box(LookupBox::Warning, _("Whois string is almost too long for buffer!"));
        }
        return true;
    }

    bool AppendAnswer(const wxString& wsText)
    {
        if (m_state.answerChars + wsText.length() <= kMaxWhoIsAnswerChars)
        {
            m_state.answerChars += wsText.length();
            m_answer += wsText;
            if (!wsText.empty())
                m_hooks.Text(wsText);
            return true;
        }
        const wxString wsKept = wsText.Left(kMaxWhoIsAnswerChars - m_state.answerChars);
        m_state.answerChars = kMaxWhoIsAnswerChars;
        m_answer += wsKept;
        m_bCut = true;
        m_hooks.Text(wsKept);
        m_hooks.Text(_("\nThe answer is longer than 4 MB: the rest was dropped.\n"));
        return false;
    }

    // The end of the conversation with the server.
    void Close()
    {
        m_stream.Close();
        m_hooks.Text(_("\nClosing connection\n"));
        m_hooks.Text(wxString::Format(_("WhoIs Session Closed: %.24s. +++++++++++++++\n"), Timestamp()));
    }

    const WhoIsJob& m_job;
    const Server m_server;
    LookupHooks& m_hooks;
    const StopSignal& m_stop;
    TcpStream m_stream;
    LookupState& m_state;
    const Clock::time_point m_deadline;  // of this server's answer
    WhoIsChunkDecoder m_decoder;
    wxString m_answer;
    size_t m_rwhoisChecked = 0;
    bool m_bCut = false;
};

bool IsLoopbackLiteral(const wxString& wsHost)
{
    IpBytes bytes;
    if (!ParseIpBytes(wsHost, bytes))
        return false;
    static const IpBytes ipv6Loopback{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    return bytes == ipv6Loopback || (bytes[10] == 0xff && bytes[11] == 0xff && bytes[12] == 127 &&
                                     std::all_of(bytes.begin(), bytes.begin() + 10, [](uint8_t b) { return b == 0; }));
}

// The next server an answer refers to, or why there is none to ask.
bool NextServer(const wxString& wsAnswer, const WhoIsJob& job, const std::set<wxString>& asked, int iFollowed,
                Server& next, wxString& wsWhyNot)
{
    const WhoIsReferral referral = FindWhoIsReferral(wsAnswer);
    if (referral.kind == WhoIsReferral::Kind::None)
        return false;
    const wxString wsNotFollowed = wxString::Format(_("\nReferral to '%s' not followed: "), referral.wsWritten);
    if (referral.kind == WhoIsReferral::Kind::Unusable)
    {
        wsWhyNot = wsNotFollowed + referral.wsProblem + ".\n";
        return false;
    }
    next.wsHost = referral.wsHost;
    next.uPort = referral.uPort != 0 ? referral.uPort : job.uPort;
    next.bRwhois = referral.kind == WhoIsReferral::Kind::Rwhois;
    if (job.bLoopbackReferralsOnly && !IsLoopbackLiteral(next.wsHost))
        wsWhyNot = wsNotFollowed + wxString::Format(_("%s is not on this machine (test run).\n"), next.wsHost);
    else if (asked.count(next.Key()))
        wsWhyNot = wsNotFollowed + wxString::Format(_("%s was asked already.\n"), next.wsHost);
    else if (iFollowed >= kMaxWhoIsReferrals)
        wsWhyNot = wsNotFollowed + wxString::Format(_("%d referrals were followed already.\n"), kMaxWhoIsReferrals);
    return wsWhyNot.empty();
}
} // namespace

void RunWhoIsLookup(const WhoIsJob& job, LookupHooks& hooks, const StopSignal& stop)
{
    const wxString wsWaiting = _("Waiting for Whois server ") + job.wsServerShown + _(" ...");
    hooks.Status(wsWaiting);
    hooks.Text(wsWaiting);

    LookupState state;
    state.deadline = Clock::now() + std::chrono::seconds(job.iLookupLimitS);
    IpBytes address{};
    const bool bAddress = ParseIpBytes(job.wsAddress, address);
    Server server{job.wsServer, job.uPort, false};
    std::set<wxString> asked{server.Key()};
    for (int iFollowed = 0;; ++iFollowed)
    {
        WhoIsHop hop(job, server, hooks, stop, state);
        wxString wsMessage;
        const HopEnd end = hop.Run(iFollowed == 0, wsMessage);
        if (end == HopEnd::Stopped)
            return;
        if (end == HopEnd::TimedOut)
        {
            hooks.Finished(LookupEnd::TimedOut, wsMessage);
            return;
        }
        if (end == HopEnd::Refused)
        {
            // A referral that leads nowhere keeps what the earlier servers said.
            if (iFollowed == 0)
                hooks.Finished(LookupEnd::Refused, wsMessage);
            else
            {
                hooks.Text(wsMessage + "\n");
                hooks.Finished(LookupEnd::Answered, wxString());
            }
            return;
        }

        const WhoIsAnswerScan scan = ScanWhoIsAnswer(hop.Answer(), bAddress ? &address : nullptr);
        LookupAnswer answer;
        answer.wsServer = server.wsHost;
        answer.range = scan.range;
        answer.abuseContacts = scan.abuseContacts;
        answer.bNoAbuseContact = scan.bNoneRegistered;
        hooks.Answer(answer);

        Server next;
        wxString wsWhyNot;
        if (!job.bFollowReferrals || hop.AnswerCut() ||
            !NextServer(hop.Answer(), job, asked, iFollowed, next, wsWhyNot))
        {
            if (!wsWhyNot.empty())
                hooks.Text(wsWhyNot);
            hooks.Finished(LookupEnd::Answered, wxString());
            return;
        }
        hooks.Text(wxString::Format(_("\nReferred by %s to %s port %u%s:\n"), server.wsHost, next.wsHost,
                                    next.uPort, next.bRwhois ? _(" (rwhois)") : wxString()));
        asked.insert(next.Key());
        server = next;
    }
}
