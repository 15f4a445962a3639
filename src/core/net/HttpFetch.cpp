#include "core/net/HttpFetch.h"

#include "core/net/StopSignal.h"

#include <curl/curl.h>

namespace
{
wxString g_wsTrustedCaFile;

struct SinkState
{
    const HttpBodySink* pSink = nullptr;
    long long llMaxBytes = 0;
    long long llReceived = 0;
};

size_t WriteBody(char* pData, size_t nSize, size_t nCount, void* pUser)
{
    SinkState* state = static_cast<SinkState*>(pUser);
    if (!state || !state->pSink)
        return 0;
    const size_t nBytes = nSize * nCount;
    state->llReceived += static_cast<long long>(nBytes);
    if (state->llMaxBytes > 0 && state->llReceived > state->llMaxBytes)
        return 0;
    return (*state->pSink)(pData, nBytes) ? nBytes : 0;
}

// libcurl calls this during every transfer, also while it connects.
int CheckStop(void* pUser, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const StopSignal*>(pUser)->Raised() ? 1 : 0;
}

// Schemes a redirect may lead to: never down from HTTPS to HTTP.
const char* RedirectSchemes(const std::string& url)
{
    return url.compare(0, 8, "https://") == 0 ? "https" : "http,https";
}
} // namespace

void SetTrustedCaFile(const wxString& wsPath)
{
    g_wsTrustedCaFile = wsPath;
}

namespace
{
// One request: a GET, or a POST of pFormBody when it is given.
HttpFetchResult Transfer(const std::string& url, const std::string* pFormBody, const HttpFetchLimits& limits,
                         const HttpBodySink& sink)
{
    HttpFetchResult result;
    CURL* curl = curl_easy_init();
    if (!curl)
    {
        result.iCurlCode = CURLE_FAILED_INIT;
        result.wsError = curl_easy_strerror(CURLE_FAILED_INIT);
        return result;
    }

    SinkState state;
    state.pSink = &sink;
    state.llMaxBytes = limits.llMaxBytes;

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Norvex");
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (pFormBody)
    {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, pFormBody->c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(pFormBody->size()));
    }
    if (limits.lConnectTimeoutSec > 0)
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits.lConnectTimeoutSec);
    if (limits.lTotalTimeoutSec > 0)
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, limits.lTotalTimeoutSec);
    if (limits.llMaxBytes > 0)
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.llMaxBytes));
    if (limits.bFollowRedirects)
    {
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits.lMaxRedirects);
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, RedirectSchemes(url));
    }
    curl_slist* headers = nullptr;
    if (!limits.accept.empty())
    {
        headers = curl_slist_append(headers, ("Accept: " + limits.accept).c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    }
    if (limits.pStop)
    {
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckStop);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<StopSignal*>(limits.pStop));
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    }
    const wxScopedCharBuffer caFile = g_wsTrustedCaFile.utf8_str();
    if (!g_wsTrustedCaFile.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.data());

    const CURLcode code = curl_easy_perform(curl);
    result.iCurlCode = code;
    result.wsError = curl_easy_strerror(code);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.lHttpStatus);
    const char* szEffectiveUrl = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &szEffectiveUrl) == CURLE_OK && szEffectiveUrl)
        result.effectiveUrl = szEffectiveUrl;
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
    return result;
}
} // namespace

HttpFetchResult HttpGet(const std::string& url, const HttpFetchLimits& limits, const HttpBodySink& sink)
{
    return Transfer(url, nullptr, limits, sink);
}

HttpFetchResult HttpPostForm(const std::string& url, const std::string& formBody, const HttpFetchLimits& limits,
                             const HttpBodySink& sink)
{
    return Transfer(url, &formBody, limits, sink);
}

std::string FormEncoded(const std::vector<std::pair<std::string, std::string>>& fields)
{
    std::string body;
    for (const auto& [name, value] : fields)
    {
        char* escaped = curl_easy_escape(nullptr, value.data(), static_cast<int>(value.size()));
        body += (body.empty() ? "" : "&") + name + "=" + (escaped ? escaped : "");
        curl_free(escaped);
    }
    return body;
}
