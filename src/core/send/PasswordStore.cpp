#include "core/send/PasswordStore.h"

#include "core/net/StopSignal.h"

#include <wx/intl.h>

#include <libsecret/secret.h>

#include <chrono>
#include <string>

namespace
{
const SecretSchema* SenderSchema()
{
    static const SecretSchema schema = {
        "org.norvex.Norvex.SenderLogin",
        SECRET_SCHEMA_NONE,
        {
            {"server", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

// One call to the keyring, run on a main context of this thread's own, so
// it may be made from any thread and its wait has a bound and a Stop.
class KeyringCall
{
public:
    KeyringCall() : m_context(g_main_context_new()), m_cancel(g_cancellable_new())
    {
        g_main_context_push_thread_default(m_context);
    }
    ~KeyringCall()
    {
        // A cancelled call still reports back, on this context only: it gets
        // a moment to do so, and after that nothing runs this context again.
        g_cancellable_cancel(m_cancel);
        Wait(2000, nullptr);
        if (m_result)
            g_object_unref(m_result);
        g_object_unref(m_cancel);
        g_main_context_pop_thread_default(m_context);
        g_main_context_unref(m_context);
    }
    KeyringCall(const KeyringCall&) = delete;
    KeyringCall& operator=(const KeyringCall&) = delete;

    GCancellable* Cancellable() const { return m_cancel; }
    static void Done(GObject*, GAsyncResult* result, gpointer self)
    {
        static_cast<KeyringCall*>(self)->m_result = G_ASYNC_RESULT(g_object_ref(result));
    }

    // The call's result, or null when the bound or the Stop came first.
    GAsyncResult* Wait(int iWaitMs, const StopSignal* stop)
    {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(iWaitMs);
        // Wakes the loop now and then to look at the clock and the Stop.
        GSource* tick = g_timeout_source_new(50);
        g_source_set_callback(tick, [](gpointer) { return G_SOURCE_CONTINUE; }, nullptr, nullptr);
        g_source_attach(tick, m_context);
        while (!m_result && Clock::now() < deadline && !(stop && stop->Raised()))
            g_main_context_iteration(m_context, TRUE);
        g_source_destroy(tick);
        g_source_unref(tick);
        return m_result;
    }

private:
    GMainContext* m_context;
    GCancellable* m_cancel;
    GAsyncResult* m_result = nullptr;
};

wxString TakeError(GError* error)
{
    const wxString ws = error ? wxString::FromUTF8(error->message) : wxString();
    g_clear_error(&error);
    return ws;
}

using Clock = std::chrono::steady_clock;

int MsUntil(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// A call given up on can take the keyring client's starting connection with
// it, so the next call comes back cancelled though nobody stopped it: such a
// call is made once more within what is left of the bound.
bool TryAgain(bool bCancelled, const StopSignal* stop, Clock::time_point deadline, int& iTry)
{
    return bCancelled && !(stop && stop->Raised()) && MsUntil(deadline) > 0 && iTry++ == 0;
}

// Why a keyring call has no result: the user's Stop, or the bound.
wxString NoAnswer(int iWaitMs, const StopSignal* stop)
{
    if (stop && stop->Raised())
        return _("the wait for the keyring was stopped by the user");
    return wxString::Format(_("the keyring did not answer within %d seconds"), iWaitMs / 1000);
}
} // namespace

PasswordStore::Answer PasswordStore::Lookup(const wxString& wsServer, const wxString& wsUser, wxString& wsPassword,
                                            wxString& wsWhy, const StopSignal* stop)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_remembered.find({wsServer, wsUser});
        if (found != m_remembered.end())
        {
            wsPassword = found->second;
            return Answer::Found;
        }
    }
    const std::string sServer(wsServer.utf8_str());
    const std::string sUser(wsUser.utf8_str());
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(m_iKeyringWaitMs);
    gchar* password = nullptr;
    for (int iTry = 0;;)
    {
        KeyringCall call;
        secret_password_lookup(SenderSchema(), call.Cancellable(), &KeyringCall::Done, &call, "server",
                               sServer.c_str(), "user", sUser.c_str(), nullptr);
        GAsyncResult* result = call.Wait(MsUntil(deadline), stop);
        if (!result)
        {
            wsWhy = NoAnswer(m_iKeyringWaitMs, stop);
            return Answer::NoKeyring;
        }
        GError* error = nullptr;
        password = secret_password_lookup_finish(result, &error);
        if (!error)
            break;
        const bool bCancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
        wsWhy = TakeError(error);
        if (TryAgain(bCancelled, stop, deadline, iTry))
            continue;
        if ((stop && stop->Raised()) || bCancelled)
            wsWhy = NoAnswer(m_iKeyringWaitMs, stop);
        return Answer::NoKeyring;
    }
    if (!password)
        return Answer::NotStored;
    wsPassword = wxString::FromUTF8(password);
    secret_password_free(password);
    {
        // The keyring still holds the password the server refused this run.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_refused.count({wsServer, wsUser}))
        {
            wsPassword.clear();
            return Answer::NotStored;
        }
    }
    return Answer::Found;
}

bool PasswordStore::Store(const wxString& wsServer, const wxString& wsUser, const wxString& wsPassword,
                          wxString& wsWhy, const StopSignal* stop)
{
    const std::string sServer(wsServer.utf8_str());
    const std::string sUser(wsUser.utf8_str());
    const std::string sLabel(wxString::Format("Norvex: %s at %s", wsUser, wsServer).utf8_str());
    std::string sPassword(wsPassword.utf8_str());
    bool bStored = false;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(m_iKeyringWaitMs);
    for (int iTry = 0;;)
    {
        KeyringCall call;
        secret_password_store(SenderSchema(), SECRET_COLLECTION_DEFAULT, sLabel.c_str(), sPassword.c_str(),
                              call.Cancellable(), &KeyringCall::Done, &call, "server", sServer.c_str(), "user",
                              sUser.c_str(), nullptr);
        GAsyncResult* result = call.Wait(MsUntil(deadline), stop);
        GError* error = nullptr;
        bStored = result && secret_password_store_finish(result, &error);
        // A call cut short reports its cancellation: the Stop or the bound is the reason.
        const bool bCancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
        const wxString wsError = TakeError(error);
        if (TryAgain(bCancelled, stop, deadline, iTry))
            continue;
        wsWhy = result && !bCancelled && !(stop && stop->Raised()) ? wsError : NoAnswer(m_iKeyringWaitMs, stop);
        break;
    }
    std::fill(sPassword.begin(), sPassword.end(), '\0');
    if (!bStored)
    {
        Remember(wsServer, wsUser, wsPassword);
        return false;
    }
    // The keyring answers for it now; an older password in memory must not win.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_remembered.erase({wsServer, wsUser});
    m_refused.erase({wsServer, wsUser});
    return true;
}

void PasswordStore::Remember(const wxString& wsServer, const wxString& wsUser, const wxString& wsPassword)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_remembered[{wsServer, wsUser}] = wsPassword;
}

void PasswordStore::Forget(const wxString& wsServer, const wxString& wsUser)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_remembered.erase({wsServer, wsUser});
    m_refused.insert({wsServer, wsUser});
}
