#include "send/BackgroundSend.h"

#include "core/send/PasswordStore.h"

#include <wx/intl.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace
{
// A question put to the main thread, with its answer; shared, because a
// stopped session stops waiting before the main thread has answered.
template <class T>
struct Question
{
    std::mutex mutex;
    std::condition_variable answered;
    bool bDone = false;
    bool bAbandoned = false;
    T answer{};
};

// The session's hooks on the session's own thread. Logged lines are
// gathered and handed over together before every wait for the server, every
// 64 KB and at the end: the file gets the same bytes and the pane the same
// text, with far fewer events than lines.
class ThreadHooks : public ReportSessionHooks
{
public:
    ThreadHooks(wxEvtHandler& gui, SendWindow& window, PasswordStore& passwords, AccessTokens& tokens,
                const ReportJob& job, std::shared_ptr<StopSignal> stop)
        : m_gui(gui), m_window(window), m_passwords(passwords), m_tokens(tokens), m_job(job), m_stop(std::move(stop))
    {
    }

    void Log(const wxString& wsText) override
    {
        if (!m_wsPane.empty())
            m_wsPane += '\n';
        m_wsPane += wsText;
        m_wsFile += wsText;
        if (m_wsFile.length() >= 64 * 1024)
            Flush();
    }

    void Flush() override
    {
        if (m_wsFile.empty())
            return;
        SendWindow& window = m_window;
        m_gui.CallAfter([&window, pane = m_wsPane, file = m_wsFile] { window.ShowLog(pane, file); });
        m_wsPane.clear();
        m_wsFile.clear();
    }

    void Status(const wxString& wsText) override
    {
        SendWindow& window = m_window;
        m_gui.CallAfter([&window, wsText] { window.ShowStatus(wsText); });
    }

    wxArrayString MessageLines() override
    {
        // Munging logs its own notes, which belong after the lines sent so far.
        Flush();
        wxArrayString lines;
        SendWindow& window = m_window;
        Ask<wxArrayString>([&window] { return window.TakeMessageLines(); }, lines);
        return lines;
    }

    bool Password(wxString& wsPassword) override
    {
        wxString wsWhy;
        const PasswordStore::Answer answer =
            m_passwords.Lookup(m_job.wsServer, m_job.wsUser, wsPassword, wsWhy, m_stop.get());
        if (answer == PasswordStore::Answer::Found)
            return true;
        if (answer == PasswordStore::Answer::NoKeyring)
            Log(wxString::Format(_("No keyring answered (%s); the password is asked for once and kept in memory "
                                   "until the program ends.\n"),
                                 wsWhy));
        Flush();
        struct Given
        {
            bool bGiven = false;
            wxString wsPassword;
        } given;
        SendWindow& window = m_window;
        const wxString wsServer = m_job.wsServer;
        const wxString wsUser = m_job.wsUser;
        if (!Ask<Given>(
                [&window, wsServer, wsUser] {
                    Given g;
                    g.bGiven = window.AskPassword(wsServer, wsUser, g.wsPassword);
                    return g;
                },
                given) ||
            !given.bGiven)
            return false;
        wsPassword = given.wsPassword;
        // Into the keyring only once the server took it (KeepTypedPassword).
        m_passwords.Remember(m_job.wsServer, m_job.wsUser, wsPassword);
        m_bKeyringWantsTyped = answer == PasswordStore::Answer::NotStored;
        return true;
    }

    bool AccessToken(std::string& token, bool bRenew, wxString& wsWhy) override
    {
        return m_tokens.Get(m_job.oauthClient, m_job.wsUser, bRenew, token, wsWhy, m_stop.get()) ==
               AccessTokens::Answer::Ready;
    }

    // After the session: a password typed for it goes into the keyring when
    // the server accepted the login, and is asked for again when it refused.
    void KeepTypedPassword(const SessionResult& result)
    {
        if (m_job.bOAuth)
            return;
        const bool bRefused = result.outcome == SessionOutcome::Refused && result.wsStep.StartsWith("AUTH");
        if (bRefused)
            m_passwords.Forget(m_job.wsServer, m_job.wsUser);
        else if (m_bKeyringWantsTyped &&
                 (result.outcome == SessionOutcome::Delivered || result.outcome == SessionOutcome::Refused))
        {
            wxString wsPassword;
            wxString wsWhy;
            if (m_passwords.Lookup(m_job.wsServer, m_job.wsUser, wsPassword, wsWhy) == PasswordStore::Answer::Found)
                m_passwords.Store(m_job.wsServer, m_job.wsUser, wsPassword, wsWhy, m_stop.get());
        }
    }

private:
    // Runs ask on the main thread and waits for its answer or the Stop.
    template <class T, class F>
    bool Ask(F ask, T& answer)
    {
        auto question = std::make_shared<Question<T>>();
        m_gui.CallAfter([question, ask] {
            {
                std::lock_guard<std::mutex> lock(question->mutex);
                if (question->bAbandoned)
                    return;
            }
            T value = ask();
            std::lock_guard<std::mutex> lock(question->mutex);
            question->answer = value;
            question->bDone = true;
            question->answered.notify_one();
        });
        std::unique_lock<std::mutex> lock(question->mutex);
        while (!question->bDone)
        {
            if (m_stop->Raised())
            {
                question->bAbandoned = true;
                return false;
            }
            question->answered.wait_for(lock, std::chrono::milliseconds(50));
        }
        answer = question->answer;
        return true;
    }

    wxEvtHandler& m_gui;
    SendWindow& m_window;
    PasswordStore& m_passwords;
    AccessTokens& m_tokens;
    const ReportJob& m_job;
    std::shared_ptr<StopSignal> m_stop;
    bool m_bKeyringWantsTyped = false;
    wxString m_wsPane;
    wxString m_wsFile;
};
} // namespace

BackgroundSend::BackgroundSend(wxEvtHandler& gui, SendWindow& window, PasswordStore& passwords)
    : m_gui(gui), m_window(window), m_passwords(passwords), m_tokens(passwords), m_stop(std::make_shared<StopSignal>())
{
}

BackgroundSend::~BackgroundSend()
{
    m_stop->Raise();
    if (m_thread.joinable())
        m_thread.join();
}

void BackgroundSend::Start(const ReportJob& job)
{
    if (m_thread.joinable())
        return;
    m_stop = std::make_shared<StopSignal>();
    m_thread = std::thread([this, job, stop = m_stop] {
        ThreadHooks hooks(m_gui, m_window, m_passwords, m_tokens, job, stop);
        const SessionResult result = RunReportSession(job, hooks, stop.get());
        hooks.Flush();
        hooks.KeepTypedPassword(result);
        m_gui.CallAfter([this, result] { Finish(result); });
    });
}

void BackgroundSend::Finish(const SessionResult& result)
{
    if (m_thread.joinable())
        m_thread.join();
    m_window.SendFinished(result);
}
