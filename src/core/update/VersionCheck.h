// Asking the version page whether a newer program has been published.
#pragma once

#include "core/update/VersionPage.h"

#include <wx/string.h>

// Settings-file key of the version page's host (outside the preference table).
extern const char* const kVersionHostKey;

// Host of the version page: the settings file's value, else the build's
// default. Empty means no update server is configured.
wxString VersionPageHost();

struct PublishedVersion
{
    int iCurlCode = 0;  // 0 when the page was fetched
    wxString wsError;   // libcurl's explanation otherwise
    ProgramVersion version;
    bool bNewer = false; // later than this program
};

// Fetches the version page from `wsHost` and compares its version with `own`.
PublishedVersion FetchPublishedVersion(const wxString& wsHost, const ProgramVersion& own);
