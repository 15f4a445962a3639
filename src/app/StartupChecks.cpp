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
    if (PrefBool(IE_IANA_STARTUP_CHECK))
        pFrame->CheckIanaUpdate(true);
    else if (bOfferMissingRegistry && !wxFileExists(InstalledRegistryPath(PrefText(IE_IANA_DATA_FILE))))
        pFrame->OfferRegistryDownload();
    // Without a configured version host this stays silent and offline.
    if (PrefBool(IE_NEW_VERSION_CHECK))
        CheckForNewVersion(pFrame);
}
