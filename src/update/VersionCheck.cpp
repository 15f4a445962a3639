/*
 * Fetches a page from the configured host, reads a version from it and compares that with the
 * program's own. The fetch runs within the call, so the caller waits for it, up to the time
 * limits. False covers no host, a failed fetch and no newer version alike; of these only the
 * failed fetch shows a message.
 */
#include "update/VersionCheck.h"

#include "app/Norvex.h"
#include "config/ConfigPath.h"
#include "update/HttpFetch.h"
#include "update/MyDialogUpdate.h"
#include "update/VersionPage.h"
#include "version.h"

#include <wx/config.h>
#include <wx/msgdlg.h>

const char* const kVersionHostKey = "/Update/VersionHost";

namespace
{
// A silent server must not freeze the window for long.
HttpFetchLimits VersionPageLimits()
{
    // Ten seconds to connect, thirty for the whole transfer.
    HttpFetchLimits limits;
    limits.lConnectTimeoutSec = 10;
    limits.lTotalTimeoutSec = 30;
    return limits;
}
} // namespace

wxString VersionPageHost()
{
    wxString wsHost = NORVEX_VERSION_HOST;
    // The built-in host is the fallback for a missing key only. A key that is present but blank
    // replaces it and so turns the check off.
    if (wxConfigBase* config = wxConfigBase::Get(false))
        wsHost = config->Read(kVersionHostKey, wsHost);
    return wsHost.Trim(true).Trim(false);
}

bool CheckForNewVersion(wxWindow* parent)
{
    const wxString wsHost = VersionPageHost();
    if (wsHost.empty())
        return false;

    std::string body;
    const HttpFetchResult result =
        HttpGet(VersionPageUrl(wsHost).ToStdString(), VersionPageLimits(), [&body](const char* pData, size_t nBytes) {
            // The page may arrive in several pieces; it is parsed only after HttpGet has returned.
            body.append(pData, nBytes);
            return true;
        });
    if (result.iCurlCode != 0)
    {
        wxMessageBox(wxString::Format(_("Got error %d from libcurl interface!\n%s"), result.iCurlCode, result.wsError),
                     _("Error"), wxOK, parent);
        return false;
    }

    // ISO 8859-1 has a character for every byte, so odd bytes in the page can't make the
    // conversion fail and lose the text.
    const ProgramVersion published = ParseVersionPage(wxString(body.data(), wxConvISO8859_1, body.size()));
    const ProgramVersion own{g_iVersionMajor, g_iVersionMinor, g_iVersionBuild};

    if (!IsNewerVersion(published, own))
        return false;

    MyDialogUpdate dialog(parent, "http://" + wsHost + "/");
    dialog.SetHeadline(wxString::Format(_("Version %d.%d.%d is available for download!"),
                                        static_cast<int>(published.lMajor), static_cast<int>(published.lMinor),
                                        static_cast<int>(published.lBuild)));
    dialog.ShowModal();
    return true;
}
