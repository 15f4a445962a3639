// Runs an RDAP lookup off the calling thread and reports on it, on the
// calling thread's event loop, through hooks; the window only starts it,
// shows what it reports and stops it.
#pragma once

#include "core/whois/IpAddress.h"
#include "core/whois/RdapLookup.h"

#include <wx/event.h>

#include <atomic>
#include <memory>
#include <thread>

class RdapHooks
{
public:
    virtual ~RdapHooks() = default;
    // The line naming the server, before the query goes out.
    virtual void OnRdapServer(const wxString& wsLine) = 0;
    // Answered or failed; a stopped lookup reports nothing more.
    virtual void OnRdapResult(const RdapResult& result) = 0;
};

class RdapClient : public wxEvtHandler
{
public:
    explicit RdapClient(RdapHooks& hooks) : m_hooks(hooks) {}
    // Stops a running lookup and waits for its thread (at most about a second).
    ~RdapClient() override;
    RdapClient(const RdapClient&) = delete;
    RdapClient& operator=(const RdapClient&) = delete;

    // Starts a lookup in the service the bootstrap file names; without one
    // the reason is reported as a failure at once. A lookup still running is
    // stopped first.
    void Start(const IpAddress& address, const wxString& wsDataDir, const RdapLimits& limits = RdapLimits());
    // Ends the running lookup: its result is never reported.
    void Stop();
    bool IsRunning() const { return m_bRunning; }

private:
    void Join();
    void Deliver(unsigned uSerial, const RdapResult& result);

    RdapHooks& m_hooks;
    std::thread m_thread;
    std::shared_ptr<std::atomic<bool>> m_stop;
    unsigned m_uSerial = 0;
    bool m_bRunning = false;
};
