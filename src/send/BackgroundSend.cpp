#include "send/BackgroundSend.h"

#include "core/send/PasswordStore.h"
#include "core/send/SessionOutcomeText.h"

#include <wx/intl.h>


namespace
{
// The session's hooks on the session's own thread. Logged lines are
// gathered and handed over together before every wait for the server, every
// 64 KB and at the end: the file gets the same bytes and the pane the same
// text, with far fewer events than lines.
class ThreadHooks : public ReportSessionHooks
{
public:
    ThreadHooks(BackgroundJob::Worker& worker, SendWindow& window, PasswordStore& passwords, AccessTokens& tokens,
                const ReportJob& job)
        : m_worker(worker), m_window(window), m_passwords(passwords), m_tokens(tokens), m_job(job)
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
        m_worker.Post([&window, pane = m_wsPane, file = m_wsFile] { window.ShowLog(pane, file); });
        m_wsPane.clear();
        m_wsFile.clear();
    }

    void Status(const wxString& wsText) override
    {
        SendWindow& window = m_window;
        m_worker.Post([&window, wsText] { window.ShowStatus(wsText); });
    }

    bool Password(wxString& wsPassword) override
    {
        wxString wsWhy;
        const PasswordStore::Answer answer =
            m_passwords.Lookup(m_job.wsServer, m_job.wsUser, wsPassword, wsWhy, &m_worker.Stop());
        if (answer == PasswordStore::Answer::Found)
            return true;
        // A Stop during the wait is the user's, not the keyring's silence.
        if (answer == PasswordStore::Answer::NoKeyring && m_worker.Stop().Raised())
        {
            Log(Capitalized(wsWhy) + ".\n");
            return false;
        }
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
        if (!m_worker.Ask<Given>(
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
        return m_tokens.Get(m_job.oauthClient, m_job.wsUser, bRenew, token, wsWhy, &m_worker.Stop()) ==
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
                 (result.outcome == SessionOutcome::Delivered || result.outcome == SessionOutcome::Unconfirmed ||
                  result.outcome == SessionOutcome::Refused))
        {
            wxString wsPassword;
            wxString wsWhy;
            if (m_passwords.Lookup(m_job.wsServer, m_job.wsUser, wsPassword, wsWhy) == PasswordStore::Answer::Found)
                m_passwords.Store(m_job.wsServer, m_job.wsUser, wsPassword, wsWhy, &m_worker.Stop());
        }
    }

private:
    BackgroundJob::Worker& m_worker;
    SendWindow& m_window;
    PasswordStore& m_passwords;
    AccessTokens& m_tokens;
    const ReportJob& m_job;
    bool m_bKeyringWantsTyped = false;
    wxString m_wsPane;
    wxString m_wsFile;
};
} // namespace

BackgroundSend::BackgroundSend(wxEvtHandler& gui, SendWindow& window, PasswordStore& passwords,
                               ReportTransport& transport)
    : m_window(window), m_passwords(passwords), m_transport(transport), m_tokens(passwords), m_job(gui)
{
}

BackgroundSend::~BackgroundSend()
{
    // The session uses the password store, which may go with this object.
    // Once stopped, its waits end at once.
    m_job.Cancel();
    while (!m_job.WaitForWork(1000))
        continue;
}

void BackgroundSend::Start(const ReportJob& job, ComposedReport report)
{
    SendWindow& window = m_window;
    PasswordStore& passwords = m_passwords;
    m_job.Start<SessionResult>(
        [&window, &passwords, &tokens = m_tokens, &transport = m_transport, job,
         report = std::move(report)](BackgroundJob::Worker& worker) {
            ThreadHooks hooks(worker, window, passwords, tokens, job);
            const SessionResult result = transport.Transmit(job, report, hooks, &worker.Stop());
            hooks.Flush();
            hooks.KeepTypedPassword(result);
            return result;
        },
        [&window](SessionResult result) { window.SendFinished(result); });
}
