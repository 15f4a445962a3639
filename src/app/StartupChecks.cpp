#include "app/Norvex.h"

#include "config/Preferences.h"
#include "frame/MyFrame.h"
#include "update/VersionCheck.h"

void MyApp::RunStartupChecks()
{
    if (!pFrame)
        return;
    if (g_iniPrefs.data[IE_IANA_STARTUP_CHECK].dataCurrent.bVal)
        pFrame->CheckIanaUpdate(true);
    // Without a configured version host this stays silent and offline.
    if (g_iniPrefs.data[IE_NEW_VERSION_CHECK].dataCurrent.bVal)
        CheckForNewVersion(pFrame);
}
