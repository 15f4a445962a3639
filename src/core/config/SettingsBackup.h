// A copy of the settings file kept beside it before the file is reset, so
// that sender configurations and lists can still be taken from it by hand.
#pragma once

#include <wx/string.h>

// "<file>.bak", or "<file>.bak.1", "<file>.bak.2", ... when that is taken.
wxString FreeBackupPath(const wxString& wsPath);

// True when there is something worth keeping: the file exists and is not empty.
bool SettingsWorthKeeping(const wxString& wsPath);

// Copies the file to wsBackup; false with the system's reason when it could not.
bool CopySettingsFile(const wxString& wsPath, const wxString& wsBackup, wxString& wsReason);
