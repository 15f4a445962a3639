#include "core/send/SocketErrors.h"

#include <wx/intl.h>

#include <cerrno>
#include <netdb.h>

int SocketErrorFromErrno(int iErrno)
{
    switch (iErrno)
    {
    case ECONNREFUSED: return SOCKERR_CONNREFUSED;
    case ETIMEDOUT: return SOCKERR_TIMEDOUT;
    case ECONNRESET: return SOCKERR_CONNRESET;
    case ENETUNREACH:
    case EHOSTUNREACH: return SOCKERR_NETUNREACH;
    case EADDRNOTAVAIL: return SOCKERR_ADDRNOTAVAIL;
    case EMFILE: return SOCKERR_MFILE;
    case ENOBUFS: return SOCKERR_NOBUFS;
    case EAFNOSUPPORT: return SOCKERR_AFNOSUPPORT;
    default: return SOCKERR_UNKNOWN;
    }
}

int SocketErrorFromResolver(int iResolverCode, int iErrno)
{
    switch (iResolverCode)
    {
    case EAI_NONAME: return SOCKERR_HOST_NOT_FOUND;
    case EAI_AGAIN: return SOCKERR_TRY_AGAIN;
    case EAI_FAIL: return SOCKERR_NO_RECOVERY;
#ifdef EAI_NODATA
    case EAI_NODATA: return SOCKERR_NO_DATA;
#endif
#ifdef EAI_ADDRFAMILY
    // The name exists but has no IPv4 address.
    case EAI_ADDRFAMILY: return SOCKERR_NO_DATA;
#endif
    case EAI_SYSTEM: return SocketErrorFromErrno(iErrno);
    default: return SOCKERR_UNKNOWN;
    }
}

wxString SocketErrorText(int iCode)
{
    struct Entry
    {
        int iCode;
        const char* text;
    };
    static const Entry kTexts[] = {
        {10004, "The (blocking) call was canceled via WSACancelBlockingCall().\n"},
        {10014, "The namelen argument is incorrect.\n"},
        {10022, "The socket is not already bound to an address.\n"},
        {10024, "No more file descriptors are available.\n"},
        {10036, "address blocking Windows Sockets operation is in progress.\n"},
        {10038, "The descriptor is not a socket.\n"},
        {10039, "address destination address is required.\n"},
        {10041, "The specified protocol is the wrong type for this socket.\n"},
        {10043, "The specified protocol is not supported.\n"},
        {10044, "Socket type is not supported in this address family.\n"},
        {10047, "The specified address family is not supported.\n"},
        {10048, "The specified address is already in use.\n"},
        {10049, "Specified address is not available from the local machine.\n"},
        {10050, "Network subsystem failure.\n"},
        {10051, "The network can't be reached from this host at this time.\n"},
        {10054, "The connection was reset by the remote side.\n"},
        {10055, "No buffer space available. The socket cannot be created.\n"},
        {10056, "The socket is already connected.\n"},
        {10060, "Attempt timed out without establishing a connection.\n"},
        {10061, "The attempt to connect was forcefully rejected.\n"},
        {10093, "Unable to initialise socket.\n"},
        {11001, "Authoritative Answer Host not found.\n"},
        {11002, "Non-Authoritative Host not found or SERVERFAIL.\n"},
        {11003, "Non recoverable errors, FORMERR, REFUSED, NOTIMP.\n"},
        {11004, "Valid name, no data record of requested type.\n"},
    };
    for (const Entry& e : kTexts)
        if (e.iCode == iCode)
            return wxGetTranslation(e.text);
    return _("Unknown error.\n");
}
