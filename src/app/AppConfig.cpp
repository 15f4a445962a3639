#include "app/Norvex.h"
#include "core/config/NamedLists.h"
#include "core/config/Preferences.h"
#include "core/config/SettingsBackup.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsKeys.h"
#include "core/whois/WhoIsServerList.h"

#include <wx/fileconf.h>
#include <wx/msgdlg.h>

namespace
{
const char* const kDefaultProxies[][2] = {
    {"geektools", "whois.geektools.com"}, {"internic", "whois.internic.net"}, {"arin", "whois.arin.net"},
    {"lacnic", "whois.lacnic.net"},       {"ripe", "whois.ripe.net"},         {"apnic", "whois.apnic.net"},
    {"afrinic", "whois.afrinic.net"},
};

bool AskOverwriteIncompatible()
{
    return wxMessageBox(_("The configuration file version is incompatible\n") + _("with the current application.\n") +
                            _("OK to overwrite?"),
                        _("Confirm"), wxYES_NO) == wxYES;
}

// A file with settings in it but no version (written by hand, or damaged at
// its top): replaced only when the user agrees.
bool AskReplaceUnversioned(const wxString& wsPath, const wxString& wsBackup)
{
    return wxMessageBox(wxString::Format(_("The settings file\n%s\nhas no readable version number (it may be damaged "
                                           "or written by hand).\n\nOK to replace it with the default settings? "
                                           "A copy of it is kept as\n%s"),
                                         wsPath, wsBackup),
                        _("Confirm"), wxYES_NO) == wxYES;
}

// Keeps a copy of the settings file beside it before it is reset; false (after
// saying why) when a file worth keeping could not be copied, and then nothing
// may be reset.
bool KeepCopyBeforeReset(const wxString& wsPath, const wxString& wsBackup)
{
    if (!SettingsWorthKeeping(wsPath))
        return true;
    wxString wsReason;
    if (CopySettingsFile(wsPath, wsBackup, wsReason))
        return true;
    wxMessageBox(wxString::Format(_("The settings file\n%s\ncould not be copied to\n%s:\n%s\n\n"
                                    "It is left as it is."),
                                  wsPath, wsBackup, wsReason),
                 _("Error"), wxOK | wxICON_ERROR);
    return false;
}

// "/PrefVersion" as a long; false when it is missing or not a number.
bool ReadPrefVersion(wxConfigBase& config, int& version)
{
    long value = 0;
    if (!config.Exists(kPrefVersionKey) || !config.Read(kPrefVersionKey, &value))
        return false;
    version = static_cast<int>(value);
    return true;
}
} // namespace

void MyApp::createConfig()
{
    if (!pConfig)
    {
        pConfig = new SettingsFile(wsAppName, GetConfigPath(), [](const wxString& wsPath, const wxString& wsReason) {
            wxMessageBox(wxString::Format(_("The settings could not be saved to\n%s:\n%s\n\n"
                                            "They are kept while Norvex runs; free some disk space or make the "
                                            "file writable so that they are saved again."),
                                          wsPath, wsReason),
                         _("Error"), wxOK | wxICON_ERROR);
        });
        KeepValuesLiteral(*pConfig);
        wxConfigBase::Set(pConfig);
    }
    wxFileConfig& config = *pConfig;

    const wxString wsBackup = FreeBackupPath(GetConfigPath());
    int version = 0;
    bool bKeep = false;
    if (ReadPrefVersion(config, version))
    {
        prefs.iFileVersion = version;
        bKeep = version <= NORVEX_PREF_VERSION || !AskOverwriteIncompatible();
    }
    else if (config.GetNumberOfEntries(true) > 0) // groups alone may be ones the store made on reading
    {
        bKeep = !AskReplaceUnversioned(GetConfigPath(), wsBackup);
    }
    if (bKeep || !KeepCopyBeforeReset(GetConfigPath(), wsBackup))
        return;

    prefs.iFileVersion = NORVEX_PREF_VERSION;
    config.DeleteAll();
    config.Write(kPrefVersionKey, static_cast<long>(NORVEX_PREF_VERSION));
    prefs.WriteDefaults(config);

    config.Write(NumberedItemKey(kSubjectList, 0), wxString(_("SPAM from your network???")));
    for (const auto& proxy : kDefaultProxies)
        config.Write(WhoIsServerKey(proxy[0]), wxString(proxy[1]));
    config.Write(NumberedItemKey(kAbuseStringList, 0), wxString("abuse"));
    config.Flush();
}

void MyApp::restoreConfig()
{
    pConfig = static_cast<wxFileConfig*>(wxConfigBase::Get(false));
    if (!pConfig)
        return;

    int version = 0;
    if (ReadPrefVersion(*pConfig, version))
    {
        prefs.iFileVersion = version;
        if (version < NORVEX_PREF_VERSION && AskOverwriteIncompatible() &&
            KeepCopyBeforeReset(GetConfigPath(), FreeBackupPath(GetConfigPath())))
        {
            pConfig->DeleteAll();
            createConfig();
        }
    }
    prefs.Read(*pConfig);
}
