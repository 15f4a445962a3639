// A report session on a thread of its own, so the window stays alive while
// it sends. What the session reports is carried to the main thread in the
// order it happened; what only the window can give (the message lines,
// which munging may change first, and a password typed by the user) is
// asked of it there while the session waits, and a Stop ends every wait.
#pragma once

#include "core/net/StopSignal.h"
#include "core/oauth/AccessTokens.h"
#include "core/send/ReportSession.h"

#include <wx/event.h>

#include <memory>
#include <thread>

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
    // The message lines, munged first when the user wants that.
    virtual wxArrayString TakeMessageLines() = 0;
    // Asks the user for the login's password; false when none was given.
    virtual bool AskPassword(const wxString& wsServer, const wxString& wsUser, wxString& wsPassword) = 0;
    // The session has ended and its thread is gone.
    virtual void SendFinished(const SessionResult& result) = 0;
};

class BackgroundSend
{
public:
    // Events are queued to gui; window and passwords outlive this object.
    BackgroundSend(wxEvtHandler& gui, SendWindow& window, PasswordStore& passwords);
    // Stops a running session and waits for its thread.
    ~BackgroundSend();
    BackgroundSend(const BackgroundSend&) = delete;
    BackgroundSend& operator=(const BackgroundSend&) = delete;

    void Start(const ReportJob& job);
    // Returns at once; SendFinished follows with the outcome Stopped (or
    // whatever the session reached before it saw the Stop).
    void Stop() { m_stop->Raise(); }
    bool Running() const { return m_thread.joinable(); }

private:
    void Finish(const SessionResult& result);

    wxEvtHandler& m_gui;
    SendWindow& m_window;
    PasswordStore& m_passwords;
    AccessTokens m_tokens;  // kept between sends: an access token serves until it expires
    std::shared_ptr<StopSignal> m_stop;
    std::thread m_thread;
};
