// Socket failures as the codes and sentences the report log shows.
#pragma once

#include <wx/string.h>

// Codes of the sentences below (the classic Windows Sockets numbers, which
// are what our users and our help text know).
enum SocketErrorCode
{
    SOCKERR_NONE = 0,
    SOCKERR_MFILE = 10024,
    SOCKERR_AFNOSUPPORT = 10047,
    SOCKERR_ADDRNOTAVAIL = 10049,
    SOCKERR_NETUNREACH = 10051,
    SOCKERR_CONNRESET = 10054,
    SOCKERR_NOBUFS = 10055,
    SOCKERR_TIMEDOUT = 10060,
    SOCKERR_CONNREFUSED = 10061,
    SOCKERR_HOST_NOT_FOUND = 11001,
    SOCKERR_TRY_AGAIN = 11002,
    SOCKERR_NO_RECOVERY = 11003,
    SOCKERR_NO_DATA = 11004,
    SOCKERR_UNKNOWN = -1
};

// The code for an errno value left by socket() or connect().
int SocketErrorFromErrno(int iErrno);

// The code for a getaddrinfo() result (EAI_...); EAI_SYSTEM uses iErrno.
int SocketErrorFromResolver(int iResolverCode, int iErrno);

// The sentence for a code, ending in a line feed; "Unknown error.\n" when
// the code has none.
wxString SocketErrorText(int iCode);
