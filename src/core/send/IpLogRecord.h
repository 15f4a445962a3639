// The IP log record of one report: when, which report, to whom, and the
// address that was looked up.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// Plain: "<time><number> - <recipient> - <ip>..."; CSV:
// "<time>,<number>,<recipient>,<ip>,...". The time ends in a blank. A report
// the server did not confirm has " (unconfirmed)" after its number, so the
// columns stay where readers of the log expect them.
wxString FormatIpLogRecord(const wxString& wsSessionTime, const wxString& wsReportNmbr,
                           const wxArrayString& recipients, const wxString& wsWhoIsIp, bool bCsv,
                           bool bUnconfirmed = false);
