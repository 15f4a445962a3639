// Telling the user about a newer program.
#pragma once

class wxWindow;

enum class VersionCheckEnd
{
    NewerShown, // a newer version was named: the "Update Check" dialog was shown
    NoNewer,    // the page named no newer version (or no host is configured)
    ErrorShown  // the page could not be fetched: the error was shown
};

// Fetches the version page and, when it names a newer version, shows the
// "Update Check" dialog over `parent`. Without a configured host nothing is
// fetched and the result is NoNewer.
VersionCheckEnd CheckForNewVersion(wxWindow* parent);
