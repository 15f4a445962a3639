// An RDAP network as text for the WhoIs pane, in the "key: value" lines of a
// WHOIS answer, so that it is highlighted and searched like one.
#pragma once

#include "core/whois/RdapNetwork.h"

#include <wx/string.h>

// The network's range as "start - end" (empty when the answer has neither).
wxString RdapRangeText(const RdapNetwork& network);

// The abuse contact line first (or the line saying there is none), then the
// network, the abuse contacts, the other contacts and the remarks.
wxString RenderRdapNetwork(const RdapNetwork& network);
