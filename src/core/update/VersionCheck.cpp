#include "core/update/VersionCheck.h"

#include "core/net/HttpFetch.h"
#include "version.h"

#include <wx/config.h>

const char* const kVersionHostKey = "/Update/VersionHost";

namespace
{
// A silent server must not keep the caller waiting for long.
HttpFetchLimits VersionPageLimits()
{
    HttpFetchLimits limits;
    limits.lConnectTimeoutSec = 10;
    limits.lTotalTimeoutSec = 30;
    return limits;
}
} // namespace

wxString VersionPageHost()
{
    wxString wsHost = NORVEX_VERSION_HOST;
    if (wxConfigBase* config = wxConfigBase::Get(false))
        wsHost = config->Read(kVersionHostKey, wsHost);
    return wsHost.Trim(true).Trim(false);
}

PublishedVersion FetchPublishedVersion(const wxString& wsHost, const ProgramVersion& own)
{
    PublishedVersion published;
    std::string body;
    const HttpFetchResult result =
        HttpGet(VersionPageUrl(wsHost).ToStdString(), VersionPageLimits(), [&body](const char* pData, size_t nBytes) {
            body.append(pData, nBytes);
            return true;
        });
    published.iCurlCode = result.iCurlCode;
    published.wsError = result.wsError;
    if (result.iCurlCode != 0)
        return published;

    published.version = ParseVersionPage(wxString(body.data(), wxConvISO8859_1, body.size()));
    published.bNewer = IsNewerVersion(published.version, own);
    return published;
}
