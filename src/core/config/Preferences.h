// The preference table: every scalar setting of the program, its place in
// the settings file, its default and its current value.
#pragma once

#include <wx/string.h>

class wxConfigBase;

enum IniPrefIndex
{
    IE_LOG_WANTED,
    IE_LOG_NAME,
    IE_IPLOG_WANTED,
    IE_IPLOG_NAME,
    IE_IPLOG_CSV,
    IE_SHOW_HINTS,
    IE_AUTO_MUNGE_ON_SEND,
    IE_INCLUDE_REPORT_NMBR,
    IE_DISPLAY_SMTP_MESSAGES,
    IE_ADD_MSG_HEADER_DIVIDER,
    IE_DIVIDER_TEXT,
    IE_LAST_SENDER,
    IE_LAST_SUBJECT,
    IE_LAST_PROXY,
    IE_AUTO_PREAMBLE_WANTED,
    IE_AUTO_PREAMBLE_SEL,
    IE_AUTO_PREAMBLE_STRING,
    IE_URL_COLOR,
    IE_EMAIL_COLOR,
    IE_RECVD_COLOR,
    IE_UNKNOWN_COLOR,
    IE_OVERWRITE_CONFIRM,
    IE_WORD_WRAP,
    IE_TIMEOUT_CONNECT,
    IE_TIMEOUT_REPLY,
    IE_LAST_PREAMBLE,
    IE_ABUSE_COLOR,
    IE_IP_ADDRESS_COLOR,
    IE_IP_PRIVATE_COLOR,
    IE_HOSTMASTER_COLOR,
    IE_POSTMASTER_COLOR,
    IE_WHOIS_EMAIL_COLOR,
    IE_WHOIS_WHOIS_COLOR,
    IE_WHOIS_REFERRAL_COLOR,
    IE_IANA_DEFAULT,
    IE_IANA_STARTUP_CHECK,
    IE_IANA_URL,
    IE_IANA_DATA_FILE,
    IE_OPTIONS_LAST_PAGE,
    IE_MAINFRAME_X,
    IE_MAINFRAME_Y,
    IE_MAINFRAME_W,
    IE_MAINFRAME_H,
    IE_FONT_NORVEX_NAME,
    IE_FONT_NORVEX_SIZE,
    IE_FONT_NORVEX_WEIGHT,
    IE_FONT_NORVEX_STYLE,
    IE_FONT_WHOIS_NAME,
    IE_FONT_WHOIS_SIZE,
    IE_FONT_WHOIS_WEIGHT,
    IE_FONT_WHOIS_STYLE,
    IE_DEBUG_LOG,
    IE_AUTO_RECD_FROM,
    IE_AUTO_WHOIS_ABUSE,
    IE_MULTIPLE_RECIPIENTS,
    IE_NEW_VERSION_CHECK,
    IE_UNKNOWN_IP_SOUND,
    IE_COLORING_FOREGROUND,
    IE_TRUSTED_RELAYS, // networks the Received-chain walk trusts, separated by blanks
    IE_LOOKUP_PROTOCOL,
    IE_RDAP_BOOTSTRAP_URL,
    IE_IANA_IPV6_URL,
    IE_REPORT_SIZE_CAP_KB, // the reported message's size at the most, in KiB; 0: no cap
    IE_COUNT
};

enum IniPrefType
{
    PREF_BOOL = 0,
    PREF_LONG = 1,
    PREF_TEXT = 2,
    PREF_FLOAT = 3
};

struct IniPrefValue
{
    bool bVal = false;
    int lVal = 0;  // signed 32-bit on every platform we build for
    wxString wsVal;
    float fVal = 0.0f;
};

struct IniPrefEntry
{
    wxString wsPathStr;
    wxString wsKeyStr;
    int iType = PREF_BOOL;
    IniPrefValue dataDefault;
    IniPrefValue dataCurrent;

    // "/" + group + "/" + key, the entry's full key in the settings file.
    wxString FullKey() const { return "/" + wsPathStr + "/" + wsKeyStr; }
};

struct IniPrefs
{
    int lVersion = 0;
    IniPrefEntry data[IE_COUNT];

    // Typed access to the current values, so callers never pick a member of
    // the value themselves.
    bool Bool(int i) const { return data[i].dataCurrent.bVal; }
    int Long(int i) const { return data[i].dataCurrent.lVal; }
    const wxString& Text(int i) const { return data[i].dataCurrent.wsVal; }
    float Float(int i) const { return data[i].dataCurrent.fVal; }
    void SetBool(int i, bool b) { data[i].dataCurrent.bVal = b; }
    void SetLong(int i, int l) { data[i].dataCurrent.lVal = l; }
    void SetText(int i, const wxString& ws) { data[i].dataCurrent.wsVal = ws; }
    void SetFloat(int i, float f) { data[i].dataCurrent.fVal = f; }
};

// The settings file format this program writes.
constexpr int NORVEX_PREF_VERSION = 3;

extern IniPrefs g_iniPrefs;

// The program's current preferences.
inline bool PrefBool(int i) { return g_iniPrefs.Bool(i); }
inline int PrefLong(int i) { return g_iniPrefs.Long(i); }
inline const wxString& PrefText(int i) { return g_iniPrefs.Text(i); }
inline void SetPrefBool(int i, bool b) { g_iniPrefs.SetBool(i, b); }
inline void SetPrefLong(int i, int l) { g_iniPrefs.SetLong(i, l); }
inline void SetPrefText(int i, const wxString& ws) { g_iniPrefs.SetText(i, ws); }

// How the WhoIs window looks an address up (IE_LOOKUP_PROTOCOL).
enum class LookupProtocol
{
    RdapFirst = 0,  // RDAP where the bootstrap file names a service, WHOIS when it fails
    WhoIsOnly = 1
};
// A stored value that names no protocol reads as the default.
inline LookupProtocol PrefLookupProtocol(const IniPrefs& prefs = g_iniPrefs)
{
    return prefs.Long(IE_LOOKUP_PROTOCOL) == static_cast<int>(LookupProtocol::WhoIsOnly) ? LookupProtocol::WhoIsOnly
                                                                                         : LookupProtocol::RdapFirst;
}

// Makes a settings store give back texts as they were written: by default the
// toolkit replaces "$NAME" and "${NAME}" in every value it reads with the
// environment variable's value, so such a text would change at the next start.
void KeepValuesLiteral(wxConfigBase& config);

// Writes every current value to the store and flushes it; with bDelete the
// store is then closed and unset as the global configuration object.
void saveConfig(bool bDelete);

// Copies the layout and the current values (not the defaults) of one table
// into another: dialogs edit a private copy and copy it back on OK.
void CopyPreferences(const IniPrefs& source, IniPrefs& target);

// Writes every entry's default under its full key (first-run initialisation).
void WritePreferenceDefaults(wxConfigBase& config);

// Reads every entry's current value from the store, defaults for missing keys.
void ReadPreferences(wxConfigBase& config);

// Writes every entry's current value to the store.
void WritePreferences(wxConfigBase& config);

// Sets every current value to its default (used by tests and first run).
void ResetPreferencesToDefaults();
