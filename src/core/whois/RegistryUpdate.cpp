#include "core/whois/RegistryUpdate.h"

#include "core/config/DataDir.h"
#include "core/config/Preferences.h"
#include "core/net/HttpFetch.h"
#include "core/whois/IanaRegistry.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/regex.h>

#include <curl/curl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace
{
// IANA's file is well under a megabyte; anything near this is not it.
constexpr long long kMaxRegistryBytes = 10LL * 1024 * 1024;

HttpFetchLimits RegistryLimits()
{
    HttpFetchLimits limits;
    limits.lConnectTimeoutSec = 15;
    limits.lTotalTimeoutSec = 120;
    limits.bFollowRedirects = true;
    limits.llMaxBytes = kMaxRegistryBytes;
    return limits;
}

// The address itself is checked before anything is sent.
wxString AddressErrorText(const wxString& wsUrl)
{
    CURLU* url = curl_url();
    if (!url)
        return _("Unknown error");
    wxString wsError;
    const CURLUcode code = curl_url_set(url, CURLUPART_URL, wsUrl.utf8_str(), 0);
    if (code == CURLUE_NO_HOST)
        wsError = _("No host name found");
    else if (code == CURLUE_BAD_SCHEME || code == CURLUE_UNSUPPORTED_SCHEME)
        wsError = _("No protocol found");
    else if (code != CURLUE_OK)
        wsError = _("Syntax error");
    else
    {
        char* pScheme = nullptr;
        if (curl_url_get(url, CURLUPART_SCHEME, &pScheme, 0) != CURLUE_OK || !pScheme ||
            (wxString(pScheme).Lower() != "http" && wxString(pScheme).Lower() != "https"))
            wsError = _("No protocol found");
        curl_free(pScheme);
    }
    curl_url_cleanup(url);
    return wsError;
}

wxString TransferErrorText(int iCurlCode)
{
    switch (iCurlCode)
    {
    case CURLE_URL_MALFORMAT:
        return _("Syntax error");
    case CURLE_UNSUPPORTED_PROTOCOL:
        return _("No protocol found");
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_USE_SSL_FAILED:
        return _("Connection error");
    case CURLE_PARTIAL_FILE:
        return _("Transfer cut short");
    default:
        return _("Unknown error");
    }
}

wxString SavingError(int iErrno)
{
    return wxString::Format(_("Cannot save the download (%s)"), wxString::FromUTF8(std::strerror(iErrno)));
}

bool IsDate(const wxString& wsText, wxDateTime& date)
{
    static const wxRegEx reDate("^[0-9]{4}-[0-9]{2}-[0-9]{2}$");
    wxString::const_iterator end;
    return reDate.Matches(wsText) && date.ParseFormat(wsText, "%Y-%m-%d", &end) && end == wsText.end();
}
} // namespace

RegistryDownload DownloadRegistry(const wxString& wsUrl, const wxString& wsTargetPath, const StopSignal* stop)
{
    RegistryDownload download;
    download.wsErrorText = AddressErrorText(wsUrl);
    if (!download.wsErrorText.empty())
        return download;

    // Plain stdio: a failed close must not be tried again, and no toolkit box may come from here.
    std::FILE* file = std::fopen(wsTargetPath.utf8_str(), "wb");
    if (!file)
    {
        download.wsErrorText = SavingError(errno);
        return download;
    }
    HttpFetchLimits limits = RegistryLimits();
    limits.pStop = stop;
    int iWriteErrno = 0;
    const HttpFetchResult result =
        HttpGet(wsUrl.ToStdString(wxConvUTF8), limits, [&](const char* pData, size_t nBytes) {
            if (std::fwrite(pData, 1, nBytes, file) == nBytes)
                return true;
            iWriteErrno = errno;
            return false;
        });
    if (std::fflush(file) != 0 && iWriteErrno == 0)
        iWriteErrno = errno;
    if (std::fclose(file) != 0 && iWriteErrno == 0)
        iWriteErrno = errno;
    if (result.iCurlCode != CURLE_OK || iWriteErrno != 0)
    {
        if (iWriteErrno != 0)
            download.wsErrorText = SavingError(iWriteErrno);
        else if (result.iCurlCode == CURLE_FILESIZE_EXCEEDED || result.iCurlCode == CURLE_WRITE_ERROR)
            download.wsErrorText = wxString::Format(_("File larger than %lld MB"), kMaxRegistryBytes >> 20);
        else
            download.wsErrorText = TransferErrorText(result.iCurlCode);
        // A cut transfer (size limit, dropped connection, full disk) leaves no part behind.
        std::remove(wsTargetPath.utf8_str());
        return download;
    }
    download.bFetched = true;
    download.bHttpError = result.lHttpStatus >= 400;
    return download;
}

bool ReadRegistryUpdated(const wxString& wsPath, wxString& wsUpdated)
{
    IanaRegistry registry;
    registry.Load(wsPath);
    wsUpdated = registry.GetUpdated();
    return registry.IsUsable();
}

bool IsRegistryDateEarlier(const wxString& wsCurrent, const wxString& wsLatest)
{
    wxDateTime latest;
    if (!IsDate(wsLatest, latest))
        return false;
    wxDateTime current;
    if (!IsDate(wsCurrent, current))
        return true;
    return current.IsEarlierThan(latest);
}

wxString DatedRegistryFileName(const wxString& wsDate)
{
    return wxString::Format("ipv4-address-space-%s.xml", wsDate);
}

wxString InstalledRegistryPath()
{
    return wxFileName(DataDir(), PrefText(IE_IANA_DATA_FILE)).GetFullPath();
}
