// The steps of a registry update that need no window: download the web
// copy, read and compare "updated" dates, name the installed file.
#pragma once

#include <wx/string.h>

class StopSignal;

struct RegistryDownload
{
    bool bFetched = false;      // the transfer ended and the body is in the file
    bool bHttpError = false;    // the server answered with an error status
    wxString wsErrorText;       // when not fetched: "Syntax error", "Connection error", ...
};

// Fetches `wsUrl` (HTTP or HTTPS, redirects followed but never down to
// HTTP, bounded in time and size) into `wsTargetPath`, created or truncated;
// a transfer that does not end removes the file again. A raised stop ends it.
RegistryDownload DownloadRegistry(const wxString& wsUrl, const wxString& wsTargetPath,
                                  const StopSignal* stop = nullptr);

// The "updated" text of a registry file. False when the file does not load
// as a registry; true with an empty text when it has no "updated".
bool ReadRegistryUpdated(const wxString& wsPath, wxString& wsUpdated);

// True when `wsCurrent` is an earlier date than `wsLatest`. A date is a
// "YYYY-MM-DD" text naming a real day; anything else is earlier than
// every date, so a latest text that is not a date is never newer.
bool IsRegistryDateEarlier(const wxString& wsCurrent, const wxString& wsLatest);

// File name of an installed registry dated `wsDate`.
wxString DatedRegistryFileName(const wxString& wsDate);

// The installed registry file wsDataFile (as the settings name it) in the data directory.
wxString InstalledRegistryPath(const wxString& wsDataFile);
