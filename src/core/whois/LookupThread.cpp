#include "core/whois/LookupThread.h"

#include "core/net/StopSignal.h"

#include <wx/event.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct LookupThread::Shared
{
    std::mutex mutex;
    wxEvtHandler* pOwner = nullptr;  // null once detached; guarded by mutex
    LookupHooks* pTarget = nullptr;  // used on the owner's thread only
    StopSignal stop;
};

namespace
{
// Text crosses the threads as standard strings, which share nothing.
struct PlainAnswer
{
    std::wstring server;
    NetworkRange range;
    std::vector<std::wstring> abuseContacts;
    bool bNoAbuseContact = false;
};

// Runs on the lookup's thread: queues each report for the owner's thread.
class ForwardingHooks : public LookupHooks
{
public:
    explicit ForwardingHooks(std::shared_ptr<LookupThread::Shared> shared) : m_shared(std::move(shared)) {}

    void Begin() override
    {
        Post([](LookupHooks& target) { target.Begin(); });
    }
    void Text(const wxString& wsText) override
    {
        Post([text = wsText.ToStdWstring()](LookupHooks& target) { target.Text(wxString(text)); });
    }
    void Status(const wxString& wsText) override
    {
        Post([text = wsText.ToStdWstring()](LookupHooks& target) { target.Status(wxString(text)); });
    }
    void Box(LookupBox kind, const wxString& wsText) override
    {
        Post([kind, text = wsText.ToStdWstring()](LookupHooks& target) { target.Box(kind, wxString(text)); });
    }
    void Answer(const LookupAnswer& answer) override
    {
        PlainAnswer plain{answer.wsServer.ToStdWstring(), answer.range, {}, answer.bNoAbuseContact};
        for (const wxString& wsContact : answer.abuseContacts)
            plain.abuseContacts.push_back(wsContact.ToStdWstring());
        Post([plain](LookupHooks& target) {
            LookupAnswer copy;
            copy.wsServer = plain.server;
            copy.range = plain.range;
            for (const std::wstring& contact : plain.abuseContacts)
                copy.abuseContacts.push_back(contact);
            copy.bNoAbuseContact = plain.bNoAbuseContact;
            target.Answer(copy);
        });
    }
    void Finished(LookupEnd end, const wxString& wsMessage) override
    {
        Post([end, text = wsMessage.ToStdWstring(), shared = m_shared](LookupHooks& target) {
            shared->pTarget = nullptr;  // the lookup is over before its end is shown
            target.Finished(end, wxString(text));
        });
    }

private:
    template <typename Call>
    void Post(Call call)
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        if (!m_shared->pOwner)
            return;
        m_shared->pOwner->CallAfter([shared = m_shared, call] {
            if (shared->pTarget)
                call(*shared->pTarget);
        });
    }

    std::shared_ptr<LookupThread::Shared> m_shared;
};
} // namespace

LookupThread::LookupThread(wxEvtHandler& owner, LookupHooks& target, Body body)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->pOwner = &owner;
    m_shared->pTarget = &target;
    std::thread([shared = m_shared, body = std::move(body)] {
        ForwardingHooks hooks(shared);
        body(hooks, shared->stop);
    }).detach();
}

LookupThread::~LookupThread()
{
    Stop();
}

void LookupThread::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->pOwner = nullptr;
    }
    m_shared->pTarget = nullptr;
    m_shared->stop.Raise();
}

bool LookupThread::IsRunning() const
{
    return m_shared->pTarget != nullptr;
}

wxString Unshared(const wxString& wsText)
{
    return wxString(wsText.wc_str(), wsText.length());
}
