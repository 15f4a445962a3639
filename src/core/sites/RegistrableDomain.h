// The domain a registrar registered, for a host name: one label below the
// longest public suffix in the ICANN part of the Public Suffix List (read
// through libpsl from Debian's list, the newer of it and libpsl's own copy).
// Names in the list's private part (e.g. "a.run.app") give the domain their
// provider registered ("run.app"), since that one's registrar is asked.
#pragma once

#include <string>
#include <string_view>

// hostAscii in lower case punycode; empty for a public suffix itself, an
// address or an empty name.
std::string RegistrableDomain(std::string_view hostAscii);
