// A report session run as a BackgroundJob, so the window stays alive while
// it sends. What the session reports is carried to the main thread in the
// order it happened; what only the window can give (a password typed by the
// user) is asked of it there while the session waits, and a Stop ends every
// wait. The report it delivers is composed before it starts.
#pragma once

#include "core/road/ComposeReport.h"
#include "core/road/ReportTransport.h"
#include "core/oauth/AccessTokens.h"
#include "core/send/ReportSession.h"
#include "core/work/BackgroundJob.h"

#include <wx/event.h>


class PasswordStore;

// What the window does with the session's reports; every call comes on the
// main thread.
class SendWindow
{
public:
    virtual ~SendWindow() = default;
    // Logged lines: the text for the pane (lines joined with a line feed)
    // and for the report log file (as sent and received).
    virtual void ShowLog(const wxString& wsPane, const wxString& wsFile) = 0;
    virtual void ShowStatus(const wxString& wsText) = 0;
    // Asks the user for the login's password; false when none was given.
    virtual bool AskPassword(const wxString& wsServer, const wxString& wsUser, wxString& wsPassword) = 0;
    // The session has ended.
    virtual void SendFinished(const SessionResult& result) = 0;
};

class BackgroundSend
{
public:
    // Events are queued to gui; window, passwords and transport outlive this
    // object. The report goes through transport, as the command line's does.
    BackgroundSend(wxEvtHandler& gui, SendWindow& window, PasswordStore& passwords, ReportTransport& transport);
    // Stops a running session and waits for it to end.
    ~BackgroundSend();
    BackgroundSend(const BackgroundSend&) = delete;
    BackgroundSend& operator=(const BackgroundSend&) = delete;

    void Start(const ReportJob& job, ComposedReport report);
    // Returns at once; SendFinished follows with the outcome Stopped (or
    // whatever the session reached before it saw the Stop).
    void Stop() { m_job.Stop(); }
    bool Running() const { return m_job.Running(); }

private:
    SendWindow& m_window;
    PasswordStore& m_passwords;
    ReportTransport& m_transport;
    AccessTokens m_tokens;  // kept between sends: an access token serves until it expires
    BackgroundJob m_job;
};
