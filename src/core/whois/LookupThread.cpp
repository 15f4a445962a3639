#include "core/whois/LookupThread.h"

#include <string>
#include <vector>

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

// How the lookup ended, handed back as the job's result.
struct PlainEnd
{
    bool bFinished = false;  // false: stopped before it said how it ended
    LookupEnd end = LookupEnd::Answered;
    std::wstring message;
};

// Runs on the lookup's thread: posts each report to the owner's thread.
class ForwardingHooks : public LookupHooks
{
public:
    ForwardingHooks(BackgroundJob::Worker& worker, LookupHooks& target) : m_worker(worker), m_target(target) {}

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
    // The end arrives as the job's result, after everything posted before it.
    void Finished(LookupEnd end, const wxString& wsMessage) override
    {
        m_end = PlainEnd{true, end, wsMessage.ToStdWstring()};
    }

    const PlainEnd& End() const { return m_end; }

private:
    template <typename Call>
    void Post(Call call)
    {
        LookupHooks& target = m_target;
        m_worker.Post([&target, call] { call(target); });
    }

    BackgroundJob::Worker& m_worker;
    LookupHooks& m_target;
    PlainEnd m_end;
};
} // namespace

LookupThread::LookupThread(wxEvtHandler& owner, LookupHooks& target, Body body) : m_job(owner)
{
    m_job.Start<PlainEnd>(
        [&target, body = std::move(body)](BackgroundJob::Worker& worker) {
            ForwardingHooks hooks(worker, target);
            body(hooks, worker.Stop());
            return hooks.End();
        },
        [&target](PlainEnd end) {
            if (end.bFinished)
                target.Finished(end.end, wxString(end.message));
        });
}

void LookupThread::Stop()
{
    m_job.Cancel();
}

bool LookupThread::IsRunning() const
{
    return m_job.Running();
}

wxString Unshared(const wxString& wsText)
{
    return wxString(wsText.wc_str(), wsText.length());
}
