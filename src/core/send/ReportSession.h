// One report delivered over SMTP: connect, greet, give the envelope, send
// the composed message and quit, logging every line sent and received.
// Needs no window: the caller supplies the values and a few hooks.
#pragma once

#include "core/text/OwnAddresses.h"

#include <wx/arrstr.h>
#include <wx/string.h>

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
    bool bUtf8 = false;  // the text holds characters outside ASCII
    // The Abuse Reporting Format instead of the inline text: the preamble,
    // the feedback fields and the message as parts of a multipart/report.
    bool bArf = false;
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
    // The message lines, asked for when their turn comes (after the divider),
    // so the caller can still munge them.
    virtual wxArrayString MessageLines() = 0;
};

enum class SessionOutcome
{
    Delivered,    // the server accepted the message
    SocketError,  // no connection: iSocketError says why
    NoRecipient,  // the To: text gave no recipient (found after MAIL FROM)
    EmptySubject, // found after the From, To and Bcc lines
    Refused,      // the server answered a command with an error
    Broken        // time-out, closed connection or failed send; logged
};

struct SessionResult
{
    SessionOutcome outcome = SessionOutcome::Broken;
    int iSocketError = 0;
    wxString wsRefusedCommand;  // what the server refused
    wxString wsReply;           // and its answer
    wxString wsSessionTime;     // "%d/%m/%y %H:%M:%S " when the session started
    wxArrayString recipients;   // as sent in RCPT TO
};

SessionResult RunReportSession(const ReportJob& job, ReportSessionHooks& hooks);

// The local time as the report log and the IP log show it.
wxString SessionTimeNow();
