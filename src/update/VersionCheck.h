// The check for a newer program on the version page.
#pragma once

#include <wx/string.h>

class wxWindow;

// Settings-file key of the version page's host (outside the preference table).
extern const char* const kVersionHostKey;

// Host of the version page: the settings file's value, else the build's
// default. Empty means no update server is configured.
wxString VersionPageHost();

// Fetches the version page and, when it names a newer version, shows the
// "Update Check" dialog over `parent`. True when the dialog was shown.
// Without a configured host nothing is fetched and the result is false.
bool CheckForNewVersion(wxWindow* parent);
