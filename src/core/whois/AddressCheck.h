// Checks on the address a WhoIs query is asked to look up.
#pragma once

#include <wx/string.h>

#include <cstdint>

// Parses IPv4 text by the classic inet_aton rules (dotted decimal, shorter
// forms, octal and hexadecimal parts); the value is in host byte order.
bool ParseClassicIpv4(const wxString& wsAddress, uint32_t& value);

// The refusal for an address that must not be queried, or the empty text
// when the query may go ahead.
wxString CheckWhoIsAddress(const wxString& wsAddress);
