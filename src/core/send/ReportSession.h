// One report delivered over SMTP: connect, protect the connection, greet,
// log in, give the envelope, send the composed bytes as they are and quit,
// logging every line sent and received (secrets hidden). Needs no window: the
// caller supplies the values and a few hooks, and may stop it from another
// thread.
#pragma once

#include "core/oauth/OAuthProvider.h"
#include "core/road/ReportFormat.h"
#include "core/send/SmtpSecurity.h"
#include "core/text/OwnAddresses.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>

// Bounds on the waits of one session.
struct SmtpTimeouts
{
    int iConnectMs = 20000;
    int iReplyMs = 60000;
};

// Everything a report is composed from, read before the session starts.
struct ReportJob
{
    wxString wsServer;
    unsigned short iPort = 25;
    SmtpSecurity security = SmtpSecurity::None;
    wxString wsUser;  // the login's user name; empty: no login
    bool bOAuth = false;  // the login is an access token (OAUTHBEARER or XOAUTH2), not a password
    OAuthClient oauthClient;  // where that token comes from (the session itself only asks its hooks)
    wxString wsHelo;  // this computer's name
    wxString wsFromName;
    wxString wsFromAddress;
    wxString wsBcc;
    wxString wsOrganization;
    bool bIncludeReportNmbr = false;
    wxString wsReportNmbr;
    wxString wsTo;  // the To: field's text
    bool bMultipleRecipients = false;
    wxString wsSubject;
    bool bHasPreamble = false;
    wxString wsPreamble;
    bool bDivider = false;
    wxString wsDivider;
    int iVersionMajor = 0;
    int iVersionMinor = 0;
    int iVersionBuild = 0;
    ReportFormat format = ReportFormat::Text;
    size_t nOriginalCapBytes = 0;          // the message's size in the report at the most; 0: no cap
    wxString wsSourceIp;                   // the reported relay
    std::vector<OwnAddress> ownAddresses;  // never told as the original's sender or recipient
    wxString wsMarker;                     // munged text, never told either
    SmtpTimeouts timeouts;
};

// What the session reports back to its caller while it runs.
class ReportSessionHooks
{
public:
    virtual ~ReportSessionHooks() = default;
    // A line sent or received, or a note on the session.
    virtual void Log(const wxString& wsText) = 0;
    // Progress for the status bar.
    virtual void Status(const wxString& wsText) = 0;
    // Called before every wait for the server: whatever was logged so far
    // should now be where the user can see it.
    virtual void Flush() {}
    // The login's password, asked for only when the session is about to
    // log in over an encrypted connection; false when there is none.
    virtual bool Password(wxString& WXUNUSED(wsPassword)) { return false; }
    // The access token of a signed-in sender, asked for like the password;
    // bRenew once the server refused the one given. False with wsWhy (one
    // sentence, what to do next) when there is none.
    virtual bool AccessToken(std::string& WXUNUSED(token), bool WXUNUSED(bRenew), wxString& wsWhy)
    {
        wsWhy = "no access token";
        return false;
    }
};

class StopSignal;
struct ComposedReport;

enum class SessionOutcome
{
    Delivered,    // the server accepted the message
    SocketError,  // no connection: iSocketError says why
    NoRecipient,  // the To: text gave no recipient (found before connecting)
    EmptySubject, // found before connecting
    Refused,      // the server answered a command with an error: wsStep, wsReply
    Broken,       // time-out, closed connection or failed send: wsStep, wsReason
    Failed,       // the connection could not be made safe, or no login was
                  // possible without a risk; nothing was sent: wsStep, wsReason
    Stopped,      // the user's Stop
    Unconfirmed   // the whole message and its end went out, but no answer came
                  // (stopped, timed out, closed): it may have been delivered; wsReason
};

struct SessionResult
{
    SessionOutcome outcome = SessionOutcome::Broken;
    int iSocketError = 0;
    wxString wsStep;    // what was being done: a command, "the TLS handshake", ...
    wxString wsReply;   // the server's answer to a refused command
    wxString wsReason;  // why a Broken or Failed session ended
    wxString wsSessionTime;     // "%d/%m/%y %H:%M:%S " when the session started
    wxArrayString recipients;   // the To: recipients as sent in RCPT TO (not the blind copy)
};

// Delivers the composed report. A raised stop (may be null) ends the session
// at its next wait.
SessionResult RunReportSession(const ReportJob& job, const ComposedReport& report, ReportSessionHooks& hooks,
                               const StopSignal* stop = nullptr);

// The local time as the report log and the IP log show it.
wxString SessionTimeNow();
