// One RDAP lookup of an IP address: the bootstrap file names the registry's
// service, which is asked over HTTPS; its answer is read and rendered.
#pragma once

#include "core/text/IpNetworks.h"
#include "core/whois/RdapNetwork.h"

#include <wx/string.h>

#include <string>

class StopSignal;

struct RdapLimits
{
    long lConnectTimeoutSec = 10;
    long lTotalTimeoutSec = 30;
    // Registries answer in a few kilobytes.
    long long llMaxBytes = 2 * 1024 * 1024;
    int iMaxRedirects = 5;
};

// The service URL for an address, or why there is none.
struct RdapTarget
{
    std::string url;   // the query URL: the service's base URL, "ip/", the address
    wxString wsError;  // when url is empty
};

// Reads the bootstrap file of the address's family from wsDataDir.
RdapTarget FindRdapTarget(const wxString& wsDataDir, const IpAddress& address);

// True when the bootstrap file for the address's family is in wsDataDir.
bool HasRdapBootstrap(const wxString& wsDataDir, const IpAddress& address);

struct RdapResult
{
    enum class Outcome
    {
        Answered,
        Failed,
        Stopped
    };
    Outcome outcome = Outcome::Failed;
    // The URL that gave the answer, when a redirect led away from the one asked.
    std::string redirectedTo;
    wxString wsError;
    RdapNetwork network;
    // The answer as text for the pane.
    wxString wsText;
};

// One RDAP request over HTTPS and its body, for any kind of object.
struct RdapFetched
{
    RdapResult::Outcome outcome = RdapResult::Outcome::Failed;
    std::string body;          // when Answered
    std::string redirectedTo;  // the URL that gave the answer, when a redirect led away from the one asked
    wxString wsError;          // when Failed: the transfer's or the server's reason
};
// Blocks until the body is in, the transfer fails, runs into a limit or
// `stop` is raised; wsNotFound says what an HTTP 404 means for the object asked.
RdapFetched FetchRdapBody(const std::string& url, const RdapLimits& limits, const StopSignal& stop,
                          const wxString& wsNotFound);

// Fetches and reads the answer; blocks until it is read, fails, runs into a
// limit or `stop` is raised (checked at least once a second).
RdapResult FetchRdap(const std::string& url, const RdapLimits& limits, const StopSignal& stop);
