#include "core/whois/IanaLookupFiles.h"

#include "core/whois/DomainBootstrap.h"
#include "core/whois/RdapBootstrap.h"
#include "core/whois/IanaRegistry.h"
#include "core/whois/RegistryUpdate.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>

namespace
{
bool ReadsAsBootstrap(const wxString& wsPath, wxString& wsError)
{
    RdapBootstrap bootstrap;
    return bootstrap.ReadFile(wsPath, wsError);
}

bool ReadsAsDomainBootstrap(const wxString& wsPath, wxString& wsError)
{
    DomainBootstrap bootstrap;
    return bootstrap.ReadFile(wsPath, wsError);
}

bool ReadsAsRegistry(const wxString& wsPath, wxString& wsError)
{
    IanaRegistry registry;
    registry.Load(wsPath);
    if (!registry.IsUsable())
        wsError = _("it is not an IANA registry file");
    return registry.IsUsable();
}

LookupFileRefresh Refresh(const wxString& wsDataDir, const wxString& wsFileName, const wxString& wsUrl,
                          bool (*readsAsExpected)(const wxString&, wxString&), const StopSignal* stop)
{
    LookupFileRefresh refresh;
    refresh.wsFileName = wsFileName;
    const wxString wsTarget = wxFileName(wsDataDir, wsFileName).GetFullPath();
    const wxString wsDownload = wsTarget + ".download";
    const RegistryDownload download = DownloadRegistry(wsUrl, wsDownload, stop);
    if (!download.bFetched)
        refresh.wsError = download.wsErrorText;
    else if (download.bHttpError)
        refresh.wsError = _("the server answered with an error");
    else if (readsAsExpected(wsDownload, refresh.wsError))
        refresh.bInstalled = wxRenameFile(wsDownload, wsTarget, true);
    if (!refresh.bInstalled && refresh.wsError.empty())
        refresh.wsError = _("it cannot be put in the data directory");
    if (wxFileExists(wsDownload))
        wxRemoveFile(wsDownload);
    return refresh;
}

wxString InFolder(wxString wsFolderUrl, const char* szFileName)
{
    if (!wsFolderUrl.EndsWith("/"))
        wsFolderUrl += "/";
    return wsFolderUrl + szFileName;
}
} // namespace

std::vector<LookupFileRefresh> RefreshLookupFiles(const wxString& wsDataDir, const wxString& wsBootstrapBaseUrl,
                                                  const wxString& wsIpv6RegistryUrl, const StopSignal* stop)
{
    return {
        Refresh(wsDataDir, kRdapBootstrapIpv4, InFolder(wsBootstrapBaseUrl, kRdapBootstrapIpv4), ReadsAsBootstrap,
                stop),
        Refresh(wsDataDir, kRdapBootstrapIpv6, InFolder(wsBootstrapBaseUrl, kRdapBootstrapIpv6), ReadsAsBootstrap,
                stop),
        Refresh(wsDataDir, kIanaIpv6RegistryFile, wsIpv6RegistryUrl, ReadsAsRegistry, stop),
        Refresh(wsDataDir, kRdapBootstrapDomains, InFolder(wsBootstrapBaseUrl, kRdapBootstrapDomains),
                ReadsAsDomainBootstrap, stop),
    };
}
