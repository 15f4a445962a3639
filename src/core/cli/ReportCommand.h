// --report: one report from a message file to the abuse desk, without a
// window, on the road the window takes: the relay pick, the contact search,
// munging, composing, sending and recording, with the settings the window
// keeps. Failures are one line on standard error naming the step.
#pragma once

#include "core/cli/CommandLine.h"
#include "core/road/ReportTransport.h"

#include <cstdio>

// Runs the report the command line asks for; the settings file is read from
// wsDataDir. Returns the exit status (see ExitCode).
int RunReportCommand(const CommandLine& line, const wxString& wsDataDir, std::FILE* in, std::FILE* out,
                     std::FILE* err);
// The same, the report handed to transport in place of the SMTP session.
int RunReportCommand(const CommandLine& line, const wxString& wsDataDir, std::FILE* in, std::FILE* out,
                     std::FILE* err, ReportTransport& transport);

// Everything but the window: --help, --version, a usage error, --report and --queue,
// with the toolkit's base library alone initialised. Returns the exit status.
int RunCommandLine(const CommandLine& line);
