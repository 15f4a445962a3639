// The program's command line: with none of the options below the window
// opens; --report walks the road of one report without a window. Options
// are a table, so a new one is a row and a field.
#pragma once

#include "core/road/ReportFormat.h"

#include <wx/string.h>

#include <optional>

// The exit status of a command line run: each failure kind its own.
enum ExitCode
{
    kExitSent = 0,         // the report was sent (or written, with --dry-run)
    kExitFailure = 1,      // the message, the settings or the keyring could not be read or written
    kExitUsage = 2,        // the command line or the sender configuration is wrong
    kExitNoRelay = 3,      // no untrusted relay in the message's Received chain
    kExitNoContact = 4,    // no abuse contact found for the relay
    kExitRefused = 5,      // the server refused the report, or it could not be sent safely
    kExitNetwork = 6       // no connection, a time-out or a broken connection
};

struct CommandLine
{
    enum class Mode
    {
        Window,
        Help,
        Version,
        Report
    };
    Mode mode = Mode::Window;
    wxString wsMessage; // a file, or "-" for standard input
    wxString wsSender;
    wxString wsTo;
    std::optional<ReportFormat> format;
    bool bDryRun = false;
    wxString wsSaveTo; // --save: the report written to this file; nothing sent or changed
    wxString wsError; // the usage error; mode is Help then
};

// argv[0] is the program. A usage error gives Mode::Help with wsError set.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The --help text.
wxString CommandLineHelp();
