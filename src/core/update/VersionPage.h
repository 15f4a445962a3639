// Reading the published version from the version page and comparing it
// with the program's own.
#pragma once

#include <wx/string.h>

struct ProgramVersion
{
    long lMajor = 0;
    long lMinor = 0;
    long lBuild = 0;
};

// The version after the first "Latest Version" and its colon, up to the
// next tag; parts that are missing or not numbers are 0, and a page without
// "Latest Version" gives 0.0.0.
ProgramVersion ParseVersionPage(const wxString& wsPage);

// True when `published` is later than `own` (major, then minor, then build).
bool IsNewerVersion(const ProgramVersion& published, const ProgramVersion& own);

// Address of the version page on `wsHost` ("name" or "name:port").
wxString VersionPageUrl(const wxString& wsHost);
