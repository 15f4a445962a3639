/*
 * Runs the update check on the user's command and speaks up only where the check itself has shown
 * nothing.
 */
#include "frame/MyFrame.h"

#include "core/update/VersionCheck.h"
#include "update/NewVersionNotice.h"

#include <wx/msgdlg.h>

void MyFrame::OnCheckForUpdates(wxCommandEvent& WXUNUSED(event))
{
    // Asked first because CheckForNewVersion answers NoNewer for an empty host too, and the user
    // would then be told that this version is the latest.
    if (VersionPageHost().empty())
    {
        wxMessageBox(_("No update server is configured."), _("Notice"), wxOK, this);
        return;
    }
    // After an error, only the error.
    if (CheckForNewVersion(this) == VersionCheckEnd::NoNewer)
        wxMessageBox(_("No newer version found!\n") + _("You are using the latest version available.") +
                         _("\n\nPlease note:\n") + _("Automatic checking for updates at startup can be\n") +
                         _("enabled or disabled in the 'Options' dialog"),
                     _("Notice"), wxOK, this);
}
