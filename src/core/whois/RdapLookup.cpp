#include "core/whois/RdapLookup.h"

#include "core/net/HttpFetch.h"
#include "core/net/StopSignal.h"
#include "core/whois/RdapBootstrap.h"
#include "core/whois/RdapText.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include <curl/curl.h>

namespace
{
wxString BootstrapPath(const wxString& wsDataDir, const IpAddress& address)
{
    return wxFileName(wsDataDir, RdapBootstrapFileFor(address)).GetFullPath();
}

wxString TransferFailure(const HttpFetchResult& fetched, const RdapLimits& limits)
{
    switch (fetched.iCurlCode)
    {
    case CURLE_OPERATION_TIMEDOUT:
        return wxString::Format(_("no answer in time (%ld s to connect, %ld s for the whole answer)"),
                                limits.lConnectTimeoutSec, limits.lTotalTimeoutSec);
    case CURLE_FILESIZE_EXCEEDED:
    case CURLE_WRITE_ERROR:
        return wxString::Format(_("the answer is larger than %lld KB"), limits.llMaxBytes / 1024);
    case CURLE_TOO_MANY_REDIRECTS:
        return _("too many redirects");
    case CURLE_UNSUPPORTED_PROTOCOL:
        return _("a redirect led away from HTTPS");
    default:
        return fetched.wsError;
    }
}
} // namespace

bool HasRdapBootstrap(const wxString& wsDataDir, const IpAddress& address)
{
    return wxFileExists(BootstrapPath(wsDataDir, address));
}

RdapTarget FindRdapTarget(const wxString& wsDataDir, const IpAddress& address)
{
    RdapTarget target;
    const wxString wsPath = BootstrapPath(wsDataDir, address);
    RdapBootstrap bootstrap;
    wxString wsReason;
    if (!bootstrap.ReadFile(wsPath, wsReason))
    {
        target.wsError = wxString::Format(_("The RDAP bootstrap file '%s' cannot be used: %s"),
                                          RdapBootstrapFileFor(address), wsReason);
        return target;
    }
    const RdapBootstrap::Service service = bootstrap.Find(address);
    const wxString wsAddress = wxString::FromUTF8(address.ToString());
    if (!service.bFound)
        target.wsError = wxString::Format(_("The RDAP bootstrap file names no service for %s"), wsAddress);
    else if (service.url.empty())
        target.wsError = wxString::Format(_("The RDAP service for %s is not offered over HTTPS"), wsAddress);
    else
        target.url = service.url + (service.url.back() == '/' ? "" : "/") + "ip/" + address.ToString();
    return target;
}

RdapFetched FetchRdapBody(const std::string& url, const RdapLimits& limits, const StopSignal& stop,
                          const wxString& wsNotFound)
{
    RdapFetched result;
    HttpFetchLimits fetchLimits;
    fetchLimits.lConnectTimeoutSec = limits.lConnectTimeoutSec;
    fetchLimits.lTotalTimeoutSec = limits.lTotalTimeoutSec;
    fetchLimits.llMaxBytes = limits.llMaxBytes;
    fetchLimits.bFollowRedirects = true;
    fetchLimits.lMaxRedirects = limits.iMaxRedirects;
    fetchLimits.accept = "application/rdap+json, application/json";
    fetchLimits.pStop = &stop;

    const HttpFetchResult fetched = HttpGet(url, fetchLimits, [&result](const char* pData, size_t nBytes) {
        result.body.append(pData, nBytes);
        return true;
    });
    if (fetched.effectiveUrl != url)
        result.redirectedTo = fetched.effectiveUrl;
    if (stop.Raised())
        result.outcome = RdapResult::Outcome::Stopped;
    else if (fetched.iCurlCode != CURLE_OK)
        result.wsError = TransferFailure(fetched, limits);
    else if (fetched.lHttpStatus >= 400)
        result.wsError = fetched.lHttpStatus == 404
                             ? wxString::Format("%s (HTTP status 404)", wsNotFound)
                             : wxString::Format(_("the server answered with HTTP status %ld"), fetched.lHttpStatus);
    else
        result.outcome = RdapResult::Outcome::Answered;
    if (result.outcome != RdapResult::Outcome::Answered)
        result.body.clear();
    return result;
}

RdapResult FetchRdap(const std::string& url, const RdapLimits& limits, const StopSignal& stop)
{
    RdapResult result;
    RdapFetched fetched = FetchRdapBody(url, limits, stop, _("the server has no record of this address"));
    result.redirectedTo = fetched.redirectedTo;
    result.outcome = fetched.outcome;
    result.wsError = fetched.wsError;
    if (fetched.outcome != RdapResult::Outcome::Answered)
        return result;
    if (!ReadRdapNetwork(fetched.body, result.network, result.wsError))
    {
        result.outcome = RdapResult::Outcome::Failed;
        return result;
    }
    result.wsText = RenderRdapNetwork(result.network);
    return result;
}
