// Passwords of sender logins: kept in the desktop's Secret Service keyring,
// keyed by server and user name, and in memory for this run of the program
// when no keyring answers. Never written to a file of ours.
#pragma once

#include <wx/string.h>

#include <map>
#include <mutex>
#include <utility>

class PasswordStore
{
public:
    enum class Answer
    {
        Found,
        NotStored,  // the keyring answered and holds none
        NoKeyring   // no keyring answered; wsWhy says what went wrong
    };

    // The memory first, then the keyring.
    Answer Lookup(const wxString& wsServer, const wxString& wsUser, wxString& wsPassword, wxString& wsWhy);

    // Into the keyring; into memory for this run when no keyring takes it
    // (false then, with wsWhy).
    bool Store(const wxString& wsServer, const wxString& wsUser, const wxString& wsPassword, wxString& wsWhy);

    // Only in memory, for this run.
    void Remember(const wxString& wsServer, const wxString& wsUser, const wxString& wsPassword);

    // Forgets what is held in memory (as a new run of the program would).
    void ForgetRemembered();

private:
    std::mutex m_mutex;  // the send runs on a thread of its own
    std::map<std::pair<wxString, wxString>, wxString> m_remembered;
};
