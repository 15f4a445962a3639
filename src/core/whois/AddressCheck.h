// Checks on the address a WhoIs query is asked to look up.
#pragma once

#include <wx/string.h>

#include <cstdint>

// Reads an address to look up: dotted decimal only, four parts 0 to 255,
// leading zeros read as decimal ("010" is ten). The value is in host byte
// order, the text in canonical form ("10.8.8.8").
bool ParseLookupAddress(const wxString& wsAddress, uint32_t& value, wxString& wsCanonical);

// The refusal for an address that must not be queried, or the empty text
// when the query may go ahead; pCanonical receives the form to look up.
wxString CheckWhoIsAddress(const wxString& wsAddress, wxString* pCanonical = nullptr);
