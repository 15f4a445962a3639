// Telling the user about a newer program.
#pragma once

class wxWindow;

// Fetches the version page and, when it names a newer version, shows the
// "Update Check" dialog over `parent`. True when the dialog was shown.
// Without a configured host nothing is fetched and the result is false.
bool CheckForNewVersion(wxWindow* parent);
