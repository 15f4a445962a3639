/*
 * Asks the version page for the published version and turns the answer into one of three ends, so
 * the caller can tell an error already shown from a plain "nothing newer". An empty host ends the
 * check before any network access.
 */
#include "update/NewVersionNotice.h"

#include "app/Norvex.h"
#include "core/update/VersionCheck.h"
#include "update/MyDialogUpdate.h"

#include <wx/msgdlg.h>

VersionCheckEnd CheckForNewVersion(wxWindow* parent)
{
    const wxString wsHost = VersionPageHost();
    if (wsHost.empty())
        return VersionCheckEnd::NoNewer;

    const PublishedVersion published =
        FetchPublishedVersion(wsHost, ProgramVersion{g_iVersionMajor, g_iVersionMinor, g_iVersionBuild});
    // Tested before bNewer, so a failed fetch is not passed off as "no newer version".
    if (published.iCurlCode != 0)
    {
        wxMessageBox(wxString::Format(_("Got error %d from libcurl interface!\n%s"), published.iCurlCode,
                                      published.wsError),
                     _("Error"), wxOK, parent);
        return VersionCheckEnd::ErrorShown;
    }
    if (!published.bNewer)
        return VersionCheckEnd::NoNewer;

    MyDialogUpdate dialog(parent, "http://" + wsHost + "/");
    // The casts give %d the int it expects. The text is set before ShowModal, which returns only
    // when the user closes the dialog.
    dialog.SetHeadline(wxString::Format(_("Version %d.%d.%d is available for download!"),
                                        static_cast<int>(published.version.lMajor),
                                        static_cast<int>(published.version.lMinor),
                                        static_cast<int>(published.version.lBuild)));
    dialog.ShowModal();
    return VersionCheckEnd::NewerShown;
}
