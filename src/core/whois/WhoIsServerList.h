// The user's WhoIs servers, kept in the settings store under "/Proxy" as one
// group per entry whose "Proxy" key holds the host.
#pragma once

#include <wx/arrstr.h>
#include <wx/config.h>

// The first item of the server choice: the registry picks the server.
extern const char* const kDefaultIanaServer;

// The key that holds the host of the entry with this name.
wxString WhoIsServerKey(const wxString& wsName);

// The hosts of every entry, in the store's enumeration order.
wxArrayString ReadWhoIsServers(wxConfigBase& config);

// The name of the last entry whose host is wsHost, or empty.
wxString FindWhoIsServerName(wxConfigBase& config, const wxString& wsHost);

// Writes the entry's host under its name and flushes.
void WriteWhoIsServer(wxConfigBase& config, const wxString& wsName, const wxString& wsHost);

// Deletes the first entry whose host is wsHost and flushes; false when none has it.
bool DeleteWhoIsServer(wxConfigBase& config, const wxString& wsHost);
