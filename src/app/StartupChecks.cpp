#include "app/Norvex.h"

#include "config/Preferences.h"

void MyApp::RunStartupChecks()
{
    if (g_iniPrefs.data[IE_IANA_STARTUP_CHECK].dataCurrent.bVal)
    {
        // quiet registry update check
    }
    if (g_iniPrefs.data[IE_NEW_VERSION_CHECK].dataCurrent.bVal)
    {
        // version check
    }
}
