// The report log and IP log files: append-only text files in the data directory.
#pragma once

#include <wx/filefn.h>
#include <wx/string.h>

// Where a log file with this configured name lives: the data directory, the
// path separator and the name. Empty when the name is empty.
wxString LogFilePath(const wxString& wsName);

enum class LogWrite
{
    Written,
    NotOpened,  // the file cannot be opened or created
    NotWritten  // opened, but the bytes did not all reach it (a full disk)
};

// Appends the text's UTF-8 bytes to the file, creating a missing file (not its
// directory). A write that fails leaves the file as it was; the system's
// reason goes to `pwsReason`.
LogWrite AppendToLogFile(const wxString& wsPath, const wxString& wsText, wxString* pwsReason = nullptr);

// Truncates an existing file to length zero; a missing file stays missing.
void EmptyLogFile(const wxString& wsPath);

// The length of the log file with this configured name, or -1 when the name
// is empty or no such file exists.
wxFileOffset LogFileSize(const wxString& wsName);
