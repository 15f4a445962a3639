// The settings file: loaded from bytes the way the program loads its file,
// then every preference, named list, WhoIs server and sender configuration read.
#include "FuzzInputs.h"

#include "config/NamedLists.h"
#include "config/Preferences.h"
#include "send/ReportNumber.h"
#include "send/SenderConfig.h"
#include "whois/WhoIsServerList.h"

#include <wx/convauto.h>
#include <wx/fileconf.h>
#include <wx/mstream.h>

#include <memory>

namespace
{
// The preference table is global; the test program shares it with other tests.
class PreferencesKeeper
{
public:
    PreferencesKeeper() : m_saved(g_iniPrefs) {}
    ~PreferencesKeeper() { g_iniPrefs = m_saved; }

private:
    const IniPrefs m_saved;
};

// The file as the toolkit's parser reads it at start-up.
std::unique_ptr<wxFileConfig> ParseSettingsFile(std::string_view bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    const norvex_fuzz::ToolkitAssertionsPassedOver parsing;
    return std::make_unique<wxFileConfig>(in, wxConvAuto());
}

// The name of the first entry whose current value differs, or empty text.
wxString FirstDifference(const IniPrefs& a, const IniPrefs& b)
{
    for (int i = 0; i < IE_COUNT; ++i)
    {
        const IniPrefValue& x = a.data[i].dataCurrent;
        const IniPrefValue& y = b.data[i].dataCurrent;
        if (x.bVal != y.bVal || x.lVal != y.lVal || x.wsVal != y.wsVal || x.fVal != y.fVal)
            return a.data[i].FullKey();
    }
    return wxString();
}

// The preferences written to a store of their own, saved as a file would be, and read back.
IniPrefs WrittenAndReadBack()
{
    wxMemoryInputStream empty("", 0);
    wxFileConfig store(empty, wxConvUTF8);
    WritePreferences(store);
    wxMemoryOutputStream saved;
    if (!store.Save(saved, wxConvUTF8))
        norvex_fuzz::Fail("the preferences could not be saved");

    wxMemoryInputStream file(saved);
    wxFileConfig reread(file, wxConvAuto());
    ReadPreferences(reread);
    return g_iniPrefs;
}
} // namespace

namespace norvex_fuzz
{
void ReadSettingsFile(std::string_view bytes)
{
    PreferencesKeeper keep;
    const std::unique_ptr<wxFileConfig> parsed = ParseSettingsFile(bytes);
    wxFileConfig& config = *parsed;

    long lVersion = 0;
    config.Read("/PrefVersion", &lVersion);
    ReadPreferences(config);
    ReadNumberedList(config, "/Subject", "Subject");
    ReadNumberedList(config, "/Preamble", "Preamble");
    ReadNumberedList(config, "/AbuseString", "AbuseString");
    ReadWhoIsServers(config);
    for (const wxString& wsName : ListSubgroups(config, "/Sender"))
    {
        const SenderConfig sender = ReadSenderConfig(config, wsName);
        CheckSenderConfig(sender, true);
        wxString wsNext;
        AdvanceReportNumber(sender.wsReportNmbr, wsNext);
    }

    // Whatever was read is what the next start reads after the program saved it.
    const IniPrefs loaded = g_iniPrefs;
    const wxString wsLost = FirstDifference(loaded, WrittenAndReadBack());
    if (!wsLost.empty())
        Fail("the value of " + std::string(wsLost.utf8_str()) + " changed when saved and read again");
}
} // namespace norvex_fuzz
