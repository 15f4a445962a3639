// One bounded HTTP(S) request through libcurl: a GET for the version page,
// the registry download and RDAP, a form POST for the sign-in's tokens. Everything blocks the calling thread until it ends.
#pragma once

#include <wx/string.h>

class StopSignal;

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct HttpFetchLimits
{
    long lConnectTimeoutSec = 0;    // 0: libcurl's own
    long lTotalTimeoutSec = 0;      // 0: no limit
    bool bFollowRedirects = false;  // within the same scheme or up to HTTPS
    long lMaxRedirects = 10;
    long long llMaxBytes = 0;       // 0: no limit
    std::string accept;             // the Accept header; empty: libcurl's own
    // Raised from another thread, it ends the transfer within about a second.
    const StopSignal* pStop = nullptr;
};

struct HttpFetchResult
{
    int iCurlCode = 0;      // libcurl's result code (CURLcode)
    long lHttpStatus = 0;   // last response status, 0 when none arrived
    wxString wsError;       // libcurl's text for iCurlCode
    std::string effectiveUrl; // where the last request went, after redirects
};

// Receives the body as it arrives; returns false to abort the transfer.
using HttpBodySink = std::function<bool(const char* pData, size_t nBytes)>;

// Fetches `url` with the user agent "Norvex" and hands every block of the
// body to `sink`.
HttpFetchResult HttpGet(const std::string& url, const HttpFetchLimits& limits, const HttpBodySink& sink);

// POSTs `formBody` (application/x-www-form-urlencoded) to `url`; the answer's
// body goes to `sink` whatever its status.
HttpFetchResult HttpPostForm(const std::string& url, const std::string& formBody, const HttpFetchLimits& limits,
                             const HttpBodySink& sink);

// name=value pairs joined with '&', each value percent-encoded.
std::string FormEncoded(const std::vector<std::pair<std::string, std::string>>& fields);

// Extra certificate authority bundle to trust for HTTPS (empty: the
// system's). The tests point it at their own test certificate.
void SetTrustedCaFile(const wxString& wsPath);
