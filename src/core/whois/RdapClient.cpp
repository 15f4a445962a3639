#include "core/whois/RdapClient.h"

#include <wx/intl.h>

RdapClient::~RdapClient()
{
    Stop();
    Join();
}

void RdapClient::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void RdapClient::Start(const IpAddress& address, const wxString& wsDataDir, const RdapLimits& limits)
{
    Stop();
    Join();
    const unsigned uSerial = ++m_uSerial;
    const RdapTarget target = FindRdapTarget(wsDataDir, address);
    if (target.url.empty())
    {
        RdapResult failed;
        failed.wsError = target.wsError;
        m_hooks.OnRdapResult(failed);
        return;
    }
    m_hooks.OnRdapServer(wxString::Format(_("Asking RDAP server %s"), wxString::FromUTF8(target.url)));
    m_bRunning = true;
    m_stop = std::make_shared<std::atomic<bool>>(false);
    m_thread = std::thread([this, uSerial, url = target.url, limits, stop = m_stop]() {
        const RdapResult result = FetchRdap(url, limits, *stop);
        // Queued for this handler's thread; dropped with the handler if it goes first.
        CallAfter([this, uSerial, result]() { Deliver(uSerial, result); });
    });
}

void RdapClient::Stop()
{
    if (m_stop)
        *m_stop = true;
    m_bRunning = false;
}

void RdapClient::Deliver(unsigned uSerial, const RdapResult& result)
{
    // The result of a lookup stopped or replaced since.
    if (uSerial != m_uSerial || !m_bRunning)
        return;
    m_bRunning = false;
    Join();
    m_hooks.OnRdapResult(result);
}
