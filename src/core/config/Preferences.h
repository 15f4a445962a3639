// The program's scalar settings as typed values. The application owns one
// Preferences and hands it (or the values a piece of code needs) to the
// windows, the send, the lookups and the command line; a dialog edits a copy
// and copies it back on OK. Keys, types and defaults are the table in
// SettingsKeys.h.
#pragma once

#include "core/config/SettingsKeys.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <array>
#include <type_traits>
#include <variant>

class wxConfigBase;

// How an address is looked up (Pref::Lookup).
enum class LookupProtocol
{
    RdapFirst = 0,  // RDAP where the bootstrap file names a service, WHOIS when it fails
    WhoIsOnly = 1
};

// The choices of a setting whose type is an enum: a stored number that
// names none of them reads as the setting's default.
template <typename E>
struct SettingChoices;
template <>
struct SettingChoices<LookupProtocol>
{
    static constexpr LookupProtocol values[] = {LookupProtocol::RdapFirst, LookupProtocol::WhoIsOnly};
};

namespace pref_slot
{
// A setting's place in the table; only the typed keys below use it.
enum Slot : int
{
#define NORVEX_SETTING_SLOT(type, name, group, key, value) name,
    NORVEX_SCALAR_SETTINGS(NORVEX_SETTING_SLOT)
#undef NORVEX_SETTING_SLOT
        Count
};
} // namespace pref_slot

// A typed key: the value's type goes with the key, so no caller picks it.
template <typename T>
struct Setting
{
    pref_slot::Slot slot;
};

// The keys, one per line of the table: Pref::LogWanted is a Setting<bool>.
namespace Pref
{
#define NORVEX_SETTING_KEY(type, name, group, key, value) inline constexpr Setting<type> name{pref_slot::name};
NORVEX_SCALAR_SETTINGS(NORVEX_SETTING_KEY)
#undef NORVEX_SETTING_KEY
} // namespace Pref

// The four settings of one font, kept side by side in the file.
struct FontSettings
{
    Setting<wxString> name;
    Setting<int> size;
    Setting<int> weight;
    Setting<int> style;
};
inline constexpr FontSettings kMessageFont{Pref::MessageFontName, Pref::MessageFontSize, Pref::MessageFontWeight,
                                           Pref::MessageFontStyle};
inline constexpr FontSettings kWhoIsFont{Pref::WhoIsFontName, Pref::WhoIsFontSize, Pref::WhoIsFontWeight,
                                         Pref::WhoIsFontStyle};

// The settings file format this program writes.
constexpr int NORVEX_PREF_VERSION = 3;

class Preferences
{
public:
    // Every setting at its default.
    Preferences();

    bool Get(Setting<bool> s) const { return std::get<bool>(m_values[s.slot]); }
    int Get(Setting<int> s) const { return std::get<int>(m_values[s.slot]); }
    const wxString& Get(Setting<wxString> s) const { return std::get<wxString>(m_values[s.slot]); }
    template <typename E>
    E Get(Setting<E> s) const
    {
        static_assert(std::is_enum_v<E>, "a setting is bool, int, wxString or an enum");
        const int stored = std::get<int>(m_values[s.slot]);
        for (E choice : SettingChoices<E>::values)
            if (static_cast<int>(choice) == stored)
                return choice;
        return static_cast<E>(std::get<int>(DefaultOf(s.slot)));
    }

    void Set(Setting<bool> s, bool value) { m_values[s.slot] = value; }
    void Set(Setting<int> s, int value) { m_values[s.slot] = value; }
    void Set(Setting<wxString> s, const wxString& value) { m_values[s.slot] = value; }
    template <typename E>
    void Set(Setting<E> s, E value)
    {
        static_assert(std::is_enum_v<E>, "a setting is bool, int, wxString or an enum");
        m_values[s.slot] = static_cast<int>(value);
    }

    // Every value from the store; a missing or unreadable one is the default
    // (a stored enum number that names no choice is kept, and reads as the
    // default).
    void Read(wxConfigBase& config);
    // Every value to the store, under its group and key.
    void Write(wxConfigBase& config) const;
    // Every default to the store, and every value back to its default (first run).
    void WriteDefaults(wxConfigBase& config);

    // Every setting's "/group/key" in the file, in the table's order.
    static wxArrayString FullKeys();
    // The full key of the first setting whose value differs from other's;
    // empty when they all agree.
    wxString FirstDifference(const Preferences& other) const;

    // The version the settings file said it was written in (0: not read).
    int iFileVersion = 0;

private:
    using Value = std::variant<bool, int, wxString>;
    static const Value& DefaultOf(int slot);

    std::array<Value, pref_slot::Count> m_values;
};

// Makes a settings store give back texts as they were written: by default the
// toolkit replaces "$NAME" and "${NAME}" in every value it reads with the
// environment variable's value, so such a text would change at the next start.
void KeepValuesLiteral(wxConfigBase& config);

// Writes every value to the store and flushes it; nothing without a store.
void SavePreferences(const Preferences& prefs, wxConfigBase* config);
