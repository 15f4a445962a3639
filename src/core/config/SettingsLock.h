// The settings file is shared by every running copy of the program (the
// window and command lines beside it): whoever writes it, or reads a value
// to advance it, holds this lock. It is a lock on "<settings>.lock" beside
// the file, because the file itself is replaced by each write. Taken again
// in the same process it nests.
#pragma once

#include <wx/string.h>

class SettingsLock
{
public:
    // Waits up to iWaitMs for another process to let go.
    explicit SettingsLock(const wxString& wsSettingsPath, int iWaitMs = kDefaultWaitMs);
    ~SettingsLock();
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;

    bool Held() const { return m_bHeld; }
    // Why the lock is not held, for the user.
    const wxString& Error() const { return m_wsError; }

    static constexpr int kDefaultWaitMs = 10000;

private:
    wxString m_wsPath;
    bool m_bHeld = false;
    wxString m_wsError;
};
