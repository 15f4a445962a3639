#include "app/Norvex.h"

#include "core/config/Preferences.h"
#include "frame/MyFrame.h"
#include "update/NewVersionNotice.h"

void MyApp::RunStartupChecks()
{
    if (!pFrame)
        return;
    if (PrefBool(IE_IANA_STARTUP_CHECK))
        pFrame->CheckIanaUpdate(true);
    // Without a configured version host this stays silent and offline.
    if (PrefBool(IE_NEW_VERSION_CHECK))
        CheckForNewVersion(pFrame);
}
