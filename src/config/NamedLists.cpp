/*
 * Reads and writes lists kept as numbered subgroups of a settings group, and moves them between
 * the store and the window's choices. An item lies at group/number/key, for example
 * /Subject/0/Subject. Reading orders the subgroups by number, and writing replaces the whole group
 * with numbers counted from 0, so gaps and odd names vanish at the next save.
 */
#include "config/NamedLists.h"

#include "app/Norvex.h"
#include "config/ConfigPath.h"
#include "config/Preferences.h"
#include "frame/MyFrame.h"

#include <wx/msgdlg.h>

#include <algorithm>
#include <vector>

wxArrayString ListSubgroups(wxConfigBase& config, const wxString& group)
{
    // SetPath below moves the store's current path, which other code shares, so the keeper is set
    // up first.
    ConfigPathKeeper keep(config);
    wxArrayString names;
    // SetPath creates a group that does not exist, so without this test a mere read would change
    // the settings.
    if (!config.HasGroup(group))
        return names;
    config.SetPath(group);
    wxString name;
    long cookie = 0;
    for (bool more = config.GetFirstGroup(name, cookie); more; more = config.GetNextGroup(name, cookie))
        names.Add(name);
    return names;
}

namespace
{
// Plain decimal digits only: "-1", " 3" or "+3" are names, not numbers.
bool IsGroupNumber(const wxString& name)
{
    return !name.empty() && name.find_first_not_of("0123456789") == wxString::npos;
}
} // namespace

// Numbers are compared as numbers: subgroups "1", "10" and "2" are read as 1, 2, 10. Other names
// follow in enumeration order, and so does a string of digits too large for an unsigned long,
// since ToULong fails on it.
wxArrayString ReadNumberedList(wxConfigBase& config, const wxString& group, const wxString& key)
{
    const wxArrayString names = ListSubgroups(config, group);
    std::vector<std::pair<unsigned long, size_t>> numbered;  // number, enumeration index
    std::vector<size_t> others;
    for (size_t i = 0; i < names.size(); ++i)
    {
        unsigned long number = 0;
        if (IsGroupNumber(names[i]) && names[i].ToULong(&number))
            numbered.emplace_back(number, i);
        else
            others.push_back(i);
    }
    // Pairs compare by number and then by index, so "1" and "01" keep their enumeration order.
    std::stable_sort(numbered.begin(), numbered.end());

    wxArrayString items;
    // A subgroup without the key still adds an empty item, so the positions of the later items do
    // not shift.
    auto read = [&](size_t i) { items.Add(config.Read(group + "/" + names[i] + "/" + key, wxString())); };
    for (const auto& n : numbered)
        read(n.second);
    for (size_t i : others)
        read(i);
    return items;
}

void WriteNumberedList(wxConfigBase& config, const wxString& group, const wxString& key, const wxArrayString& items)
{
    {
        ConfigPathKeeper keep(config);
        // The old group goes first; otherwise saving two items over five would leave numbers 2 to
        // 4 behind.
        config.DeleteGroup(group);
        for (size_t i = 0; i < items.size(); ++i)
            config.Write(wxString::Format("%s/%zu/%s", group, i, key), items[i]);
    }
    config.Flush();
}

namespace
{
// A selection outside the filled choice is ignored: with three items, 2 is selected, while 3 and
// -1 are not.
void FillChoice(wxChoice* choice, const wxArrayString& items, int selection)
{
    choice->Append(items);
    if (selection >= 0 && selection < static_cast<int>(choice->GetCount()))
        choice->SetSelection(selection);
}
} // namespace

void MyApp::RestoreSenders()
{
    if (!pConfig || !pFrame)
        return;
    const wxArrayString names = ListSubgroups(*pConfig, "/Sender");
    if (names.empty())
        return;
    // The remembered value is a position in the From choice, which sorts its
    // items itself; so the position, not the enumeration index, is selected.
    wxChoice* from = pFrame->GetFromChoice();
    from->Append(names);
    long i = -1;
    // A missing value reads as an empty string, which ToLong rejects, so nothing is selected on a
    // first run.
    if (pConfig->Read("/LastSender/Sender", wxString()).ToLong(&i) && i >= 0 && i < static_cast<long>(names.size()))
    {
        wxASSERT(i == g_iniPrefs.data[IE_LAST_SENDER].dataCurrent.lVal);
        from->SetSelection(static_cast<int>(i));
        pFrame->MarkSenderChanged();
    }
}

void MyApp::RestoreSubjects()
{
    if (!pConfig || !pFrame)
        return;
    FillChoice(pFrame->GetSubjectChoice(), ReadNumberedList(*pConfig, "/Subject", "Subject"),
               g_iniPrefs.data[IE_LAST_SUBJECT].dataCurrent.lVal);
}

void MyApp::RestorePreambles()
{
    if (!pConfig || !pFrame)
        return;
    FillChoice(pFrame->GetPreambleChoice(), ReadNumberedList(*pConfig, "/Preamble", "Preamble"),
               g_iniPrefs.data[IE_LAST_PREAMBLE].dataCurrent.lVal);
}

void MyApp::RestoreAbuseStrings()
{
    // Cleared before the store is tested, so a missing store also leads to the notice.
    asAbuseStrings.clear();
    if (pConfig)
        asAbuseStrings = ReadNumberedList(*pConfig, "/AbuseString", "AbuseString");
    if (asAbuseStrings.empty())
        wxMessageBox(_("No 'abuse' strings have been specified for highlighting.\n") +
                         _("You can add or edit these strings from the menu 'Options' -> 'Vardel'"),
                     _("Notice"), wxOK | wxICON_EXCLAMATION);
}

void MyApp::SaveSubjects()
{
    if (pConfig && pFrame)
        WriteNumberedList(*pConfig, "/Subject", "Subject", pFrame->GetSubjectChoice()->GetStrings());
}

void MyApp::SavePreambles()
{
    if (pConfig && pFrame)
        WriteNumberedList(*pConfig, "/Preamble", "Preamble", pFrame->GetPreambleChoice()->GetStrings());
}

void MyApp::SaveAbuseStrings()
{
    if (pConfig)
        WriteNumberedList(*pConfig, "/AbuseString", "AbuseString", asAbuseStrings);
}
