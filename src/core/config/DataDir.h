// The folder that holds the settings file, the logs and the registry copies.
#pragma once

#include <wx/string.h>

// The data directory set at start-up; empty before.
const wxString& DataDir();
void SetDataDir(const wxString& wsDir);

// A file of the data directory.
wxString DataFilePath(const wxString& wsName);
