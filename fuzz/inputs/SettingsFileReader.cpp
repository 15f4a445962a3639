// The settings file: loaded from bytes the way the program loads its file,
// then every preference, named list, WhoIs server and sender configuration read.
#include "FuzzInputs.h"

#include "core/config/NamedLists.h"
#include "core/config/Preferences.h"
#include "core/config/SettingsKeys.h"
#include "core/send/ReportNumber.h"
#include "core/send/SenderConfig.h"
#include "core/whois/WhoIsServerList.h"

#include <wx/convauto.h>
#include <wx/fileconf.h>
#include <wx/mstream.h>

#include <memory>

namespace
{
// The file as the toolkit's parser reads it at start-up.
std::unique_ptr<wxFileConfig> ParseSettingsFile(std::string_view bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    std::unique_ptr<wxFileConfig> config;
    {
        const norvex_fuzz::ToolkitAssertionsPassedOver parsing;
        config = std::make_unique<wxFileConfig>(in, wxConvAuto());
    }
    KeepValuesLiteral(*config);
    return config;
}

const char* const kLists[][2] = {{kSubjectList.group, kSubjectList.key}, {kPreambleList.group, kPreambleList.key}, {kAbuseStringList.group, kAbuseStringList.key}};

// What the program keeps of a settings file between starts.
struct KeptSettings
{
    Preferences prefs;
    std::vector<wxArrayString> lists; // as kLists
};

KeptSettings ReadKeptSettings(wxConfigBase& config)
{
    KeptSettings kept;
    kept.prefs.Read(config);
    for (const auto& list : kLists)
        kept.lists.push_back(ReadNumberedList(config, list[0], list[1]));
    return kept;
}

// A text on one line, its control characters as "\x0a" and the like.
wxString Visible(const wxString& wsText)
{
    wxString wsShown;
    for (wxUniChar ch : wsText)
        if (ch < 0x20 || ch == 0x7F)
            wsShown << wxString::Format("\\x%02x", static_cast<unsigned>(ch.GetValue()));
        else
            wsShown << ch;
    return wsShown;
}

// The name of the first entry or list whose value differs, or empty text.
wxString FirstDifference(const KeptSettings& a, const KeptSettings& b)
{
    const wxString wsKey = a.prefs.FirstDifference(b.prefs);
    if (!wsKey.empty())
        return wsKey;
    for (size_t i = 0; i < a.lists.size(); ++i)
    {
        if (a.lists[i].size() != b.lists[i].size())
            return wxString::Format("%s: %zu items, then %zu", kLists[i][0], a.lists[i].size(), b.lists[i].size());
        for (size_t j = 0; j < a.lists[i].size(); ++j)
            if (a.lists[i][j] != b.lists[i][j])
                return wxString::Format("%s: \"%s\", then \"%s\"", kLists[i][0], Visible(a.lists[i][j]),
                                        Visible(b.lists[i][j]));
    }
    return wxString();
}

// The settings written to a store of their own, saved as a file would be, and read back.
KeptSettings WrittenAndReadBack(const KeptSettings& kept)
{
    // Every run writes every value and list, so one store serves them all:
    // making its sixty-odd groups afresh took a third of the time of a run.
    static wxFileConfig& store = *[] {
        wxMemoryInputStream empty("", 0);
        return new wxFileConfig(empty, wxConvUTF8); // kept to the end of the process
    }();
    kept.prefs.Write(store);
    for (size_t i = 0; i < kept.lists.size(); ++i)
        WriteNumberedList(store, kLists[i][0], kLists[i][1], kept.lists[i]);
    wxMemoryOutputStream saved;
    if (!store.Save(saved, wxConvUTF8))
        norvex_fuzz::Fail("the settings could not be saved");

    wxMemoryInputStream file(saved);
    wxFileConfig reread(file, wxConvAuto());
    KeepValuesLiteral(reread);
    return ReadKeptSettings(reread);
}
} // namespace

namespace norvex_fuzz
{
void ReadSettingsFile(std::string_view bytes)
{
    const std::unique_ptr<wxFileConfig> parsed = ParseSettingsFile(bytes);
    wxFileConfig& config = *parsed;

    long lVersion = 0;
    config.Read("/PrefVersion", &lVersion);
    KeptSettings kept = ReadKeptSettings(config);
    ReadWhoIsServers(config);
    for (const wxString& wsName : ListSubgroups(config, kSenderGroup))
    {
        const SenderConfig sender = ReadSenderConfig(config, wsName);
        CheckSenderConfig(sender, true);
        wxString wsNext;
        AdvanceReportNumber(sender.wsReportNmbr, wsNext);
    }

    // Whatever was read, and the input itself as a subject the user typed (a
    // text control holds no NUL), is what the next start reads after the program saved it.
    kept.lists[0].Add(TextOf(bytes).BeforeFirst(wxUniChar(0)));
    const wxString wsLost = FirstDifference(kept, WrittenAndReadBack(kept));
    if (!wsLost.empty())
        Fail("a value of " + std::string(wsLost.utf8_str()) + " changed when saved and read again");
}
} // namespace norvex_fuzz
