// Passwords of sender logins: kept in the desktop's Secret Service keyring,
// keyed by server and user name, and in memory for this run of the program
// when no keyring answers. Never written to a file of ours.
#pragma once

#include <wx/string.h>

#include <map>
#include <set>
#include <mutex>
#include <utility>

class StopSignal;

class PasswordStore
{
public:
    enum class Answer
    {
        Found,
        NotStored,  // the keyring answered and holds none
        NoKeyring   // no keyring answered in time; wsWhy says what went wrong
    };

    // A keyring that waits for its user (a locked one asks for its own
    // password) gets this long before it counts as not answering.
    explicit PasswordStore(int iKeyringWaitMs = 60000) : m_iKeyringWaitMs(iKeyringWaitMs) {}

    // The memory first, then the keyring; a raised stop ends the wait.
    Answer Lookup(const wxString& wsServer, const wxString& wsUser, wxString& wsPassword, wxString& wsWhy,
                  const StopSignal* stop = nullptr);

    // Into the keyring; into memory for this run when no keyring takes it
    // (false then, with wsWhy). A raised stop ends the wait.
    bool Store(const wxString& wsServer, const wxString& wsUser, const wxString& wsPassword, wxString& wsWhy,
               const StopSignal* stop = nullptr);

    // Only in memory, for this run.
    void Remember(const wxString& wsServer, const wxString& wsUser, const wxString& wsPassword);
    // The server refused the login: what memory holds is dropped, and what the
    // keyring holds is not taken again this run, until a new one is stored.
    void Forget(const wxString& wsServer, const wxString& wsUser);

private:
    int m_iKeyringWaitMs;
    std::mutex m_mutex;  // the send asks from a thread of its own
    std::map<std::pair<wxString, wxString>, wxString> m_remembered;
    std::set<std::pair<wxString, wxString>> m_refused;
};
