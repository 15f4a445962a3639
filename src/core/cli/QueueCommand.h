// --queue: hands a message or a whole mailbox to the window's queue through
// the spool folder and returns at once, window open or not. A mail program's
// filter pipes each message to it, so failures are one line on standard error
// and an exit status (see ExitCode).
#pragma once

#include "core/cli/CommandLine.h"

#include <cstdio>

// wsMessage is a message file, an mbox, a Maildir, a folder of .eml files or
// "-" for what fdIn hands over; the spool folder is in wsDataDir.
int RunQueueCommand(const CommandLine& line, const wxString& wsDataDir, int fdIn, std::FILE* err);
