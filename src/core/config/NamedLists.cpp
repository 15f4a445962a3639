#include "core/config/NamedLists.h"

#include "core/config/ConfigPath.h"


#include <algorithm>
#include <vector>

wxArrayString ListSubgroups(wxConfigBase& config, const wxString& group)
{
    ConfigPathKeeper keep(config);
    wxArrayString names;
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
    std::stable_sort(numbered.begin(), numbered.end());

    wxArrayString items;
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
        config.DeleteGroup(group);
        for (size_t i = 0; i < items.size(); ++i)
            config.Write(wxString::Format("%s/%zu/%s", group, i, key), items[i]);
    }
    config.Flush();
}

wxString NumberedItemKey(const NumberedListKeys& list, size_t n)
{
    return wxString::Format("%s/%zu/%s", list.group, n, list.key);
}
