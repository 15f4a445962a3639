// The relay to report: the first hop of the Received chain that came from a
// network the user does not trust, with the words the window's status bar
// and the command line's error show.
#pragma once

#include "core/text/ReceivedChain.h"

#include <wx/string.h>

#include <string>
#include <string_view>
#include <vector>

struct RelayPick
{
    RelayFinding finding;
    std::vector<std::string> refused; // entries of the trusted list that are no networks, passed over
    wxString wsSummary;               // what was found, on which line, and which networks are trusted
};

// wsTrusted: the trusted networks as the options keep them (one a line or
// separated by blanks or commas).
RelayPick PickRelay(std::string_view message, const wxString& wsTrusted);

// The relay's address as text; empty unless one was found.
wxString RelayAddressText(const RelayPick& pick, std::string_view message);
