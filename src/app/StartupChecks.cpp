/*
 * Runs the optional checks after the window is up, each switched by a preference.
 */
#include "app/Norvex.h"

#include "core/config/Preferences.h"
#include "core/whois/RegistryUpdate.h"
#include "frame/MyFrame.h"
#include "update/NewVersionNotice.h"

#include <wx/filefn.h>

void MyApp::RunStartupChecks()
{
    if (!pFrame)
        return;
    // The offer to download a missing registry is made only when the update check is off.
    if (prefs.Get(Pref::IanaStartupCheck))
        pFrame->CheckIanaUpdate(true);
    else if (bOfferMissingRegistry && !wxFileExists(InstalledRegistryPath(prefs.Get(Pref::IanaDataFile))))
        pFrame->OfferRegistryDownload();
    // Without a configured version host this stays silent and offline.
    if (prefs.Get(Pref::NewVersionCheck))
        CheckForNewVersion(pFrame);
}
