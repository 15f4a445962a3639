// The report log and IP log as files in the data directory, for the options
// dialog's size displays and "Clear" buttons.
#pragma once

#include <wx/string.h>

// Where a log file of this configured name lives.
wxString LogFilePath(const wxString& wsDataDir, const wxString& wsName);

// The file's length; false when the name is empty or the file cannot be read.
bool LogFileSize(const wxString& wsDataDir, const wxString& wsName, long& lBytes);

// Truncates an existing file to length zero; a missing file stays missing.
void EmptyLogFile(const wxString& wsPath);
