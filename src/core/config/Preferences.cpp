#include "core/config/Preferences.h"

#include <wx/config.h>

#include <climits>
#include <type_traits>

namespace
{
struct Entry
{
    wxString group;
    wxString key;
};

// The file's side of the table: where each setting is kept.
const std::array<Entry, pref_slot::Count>& Entries()
{
    static const std::array<Entry, pref_slot::Count> entries = {{
#define NORVEX_SETTING_ENTRY(type, name, group, key, value) {group, key},
        NORVEX_SCALAR_SETTINGS(NORVEX_SETTING_ENTRY)
#undef NORVEX_SETTING_ENTRY
    }};
    return entries;
}

// A default as the value stores it: an enum as its number.
template <typename T, typename D>
auto Stored(D value)
{
    if constexpr (std::is_same_v<T, wxString>)
        return wxString::FromUTF8(value);
    else if constexpr (std::is_enum_v<T>)
        return static_cast<int>(static_cast<T>(value));
    else
        return static_cast<T>(value);
}

// A stored integer that is not a decimal number of 32 bits reads as the default.
int ReadInt32(wxConfigBase& config, const wxString& key, int fallback)
{
    wxString text;
    long value = 0;
    if (!config.Read(key, &text) || !text.Trim(true).Trim(false).ToLong(&value) ||
        value < INT_MIN || value > INT_MAX)
        return fallback;
    return static_cast<int>(value);
}

// Entries are read and written by their key inside their group: given a full
// key, the toolkit splits the path and changes the group twice for every
// value, which made reading the file several times slower than parsing it.
class GroupCursor
{
public:
    explicit GroupCursor(wxConfigBase& config) : m_config(config), m_wsPathBefore(config.GetPath()) {}
    ~GroupCursor() { m_config.SetPath(m_wsPathBefore); }
    GroupCursor(const GroupCursor&) = delete;
    GroupCursor& operator=(const GroupCursor&) = delete;

    // The entry's key, its group made the current one.
    const wxString& KeyOf(const Entry& e)
    {
        if (e.group != m_wsGroup)
        {
            m_config.SetPath("/" + e.group);
            m_wsGroup = e.group;
        }
        return e.key;
    }

private:
    wxConfigBase& m_config;
    const wxString m_wsPathBefore;
    wxString m_wsGroup;
};

template <typename Value>
void WriteValue(wxConfigBase& config, const wxString& key, const Value& value)
{
    std::visit(
        [&](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, int>)
                config.Write(key, static_cast<long>(v));
            else
                config.Write(key, v);
        },
        value);
}

} // namespace

Preferences::Preferences()
{
    for (int i = 0; i < pref_slot::Count; ++i)
        m_values[i] = DefaultOf(i);
}

const Preferences::Value& Preferences::DefaultOf(int slot)
{
    static const std::array<Value, pref_slot::Count> defaults = {{
#define NORVEX_SETTING_DEFAULT(type, name, group, key, value) Value(Stored<type>(value)),
        NORVEX_SCALAR_SETTINGS(NORVEX_SETTING_DEFAULT)
#undef NORVEX_SETTING_DEFAULT
    }};
    return defaults[slot];
}

void KeepValuesLiteral(wxConfigBase& config)
{
    config.SetExpandEnvVars(false);
}

void Preferences::WriteDefaults(wxConfigBase& config)
{
    m_values = Preferences().m_values;
    Write(config);
}

void Preferences::Read(wxConfigBase& config)
{
    config.SetPath("/");
    GroupCursor group(config);
    for (int i = 0; i < pref_slot::Count; ++i)
    {
        const wxString& key = group.KeyOf(Entries()[i]);
        const Value& fallback = DefaultOf(i);
        if (const bool* b = std::get_if<bool>(&fallback))
            m_values[i] = ReadInt32(config, key, *b ? 1 : 0) != 0;
        else if (const int* n = std::get_if<int>(&fallback))
            m_values[i] = ReadInt32(config, key, *n);
        else
            m_values[i] = config.Read(key, std::get<wxString>(fallback));
    }
}

void Preferences::Write(wxConfigBase& config) const
{
    config.SetPath("/");
    GroupCursor group(config);
    for (int i = 0; i < pref_slot::Count; ++i)
        WriteValue(config, group.KeyOf(Entries()[i]), m_values[i]);
}

wxArrayString Preferences::FullKeys()
{
    wxArrayString keys;
    for (const Entry& e : Entries())
        keys.Add("/" + e.group + "/" + e.key);
    return keys;
}

wxString Preferences::FirstDifference(const Preferences& other) const
{
    for (int i = 0; i < pref_slot::Count; ++i)
        if (m_values[i] != other.m_values[i])
            return FullKeys()[i];
    return wxString();
}

void SavePreferences(const Preferences& prefs, wxConfigBase* config)
{
    if (!config)
        return;
    prefs.Write(*config);
    config->Flush();
}
