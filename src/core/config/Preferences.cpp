#include "core/config/Preferences.h"

#include <wx/config.h>
#include <wx/debug.h>
#include <wx/intl.h>

#include <climits>

namespace
{
IniPrefEntry Bool(const char* group, const char* key, bool value)
{
    IniPrefEntry e;
    e.wsPathStr = group;
    e.wsKeyStr = key;
    e.iType = PREF_BOOL;
    e.dataDefault.bVal = value;
    return e;
}

IniPrefEntry Long(const char* group, const char* key, int value)
{
    IniPrefEntry e;
    e.wsPathStr = group;
    e.wsKeyStr = key;
    e.iType = PREF_LONG;
    e.dataDefault.lVal = value;
    return e;
}

IniPrefEntry Text(const char* group, const char* key, const char* value)
{
    IniPrefEntry e;
    e.wsPathStr = group;
    e.wsKeyStr = key;
    e.iType = PREF_TEXT;
    e.dataDefault.wsVal = wxString::FromUTF8(value);
    return e;
}

IniPrefs BuildTable()
{
    IniPrefs t;
    IniPrefEntry* d = t.data;
    d[IE_LOG_WANTED] = Bool("LogFile", "Wanted", false);
    d[IE_LOG_NAME] = Text("LogFile", "Name", "NorvexLog.log");
    d[IE_IPLOG_WANTED] = Bool("IpLogFile", "Wanted", true);
    d[IE_IPLOG_NAME] = Text("IpLogFile", "Name", "NorvexIpLog.log");
    d[IE_IPLOG_CSV] = Bool("IpLogFile", "CsvFormat", true);
    d[IE_SHOW_HINTS] = Bool("ShowHints", "Wanted", true);
    d[IE_AUTO_MUNGE_ON_SEND] = Bool("AutoMungeOnSend", "Wanted", true);
    d[IE_INCLUDE_REPORT_NMBR] = Bool("IncludeReportNmbr", "Wanted", true);
    d[IE_DISPLAY_SMTP_MESSAGES] = Bool("DisplaySmtpMessages", "Wanted", false);
    d[IE_ADD_MSG_HEADER_DIVIDER] = Bool("AddMsgHeaderDivider", "Wanted", true);
    d[IE_DIVIDER_TEXT] = Text("Divider", "Text", " - - - - - - Begin Attached Message - - - - - ");
    d[IE_LAST_SENDER] = Long("LastSender", "Sender", -1);
    d[IE_LAST_SUBJECT] = Long("LastSubject", "Last", 0);
    d[IE_LAST_PROXY] = Long("LastProxy", "Last", 0);
    d[IE_AUTO_PREAMBLE_WANTED] = Bool("AutoPreamble", "Wanted", false);
    d[IE_AUTO_PREAMBLE_SEL] = Long("AutoPreamble", "Sel", -1);
    d[IE_AUTO_PREAMBLE_STRING] = Text("AutoPreamble", "String", "");
    d[IE_URL_COLOR] = Text("IE_URL_COLOR", "Color", "#0000FF");
    d[IE_EMAIL_COLOR] = Text("IE_EMAIL_COLOR", "Color", "#FF4500");
    d[IE_RECVD_COLOR] = Text("IE_RECVD_COLOR", "Color", "#008000");
    d[IE_UNKNOWN_COLOR] = Text("IE_UNKNOWN_COLOR", "Color", "#800080");
    d[IE_OVERWRITE_CONFIRM] = Bool("OverWriteConfirm", "Wanted", false);
    d[IE_WORD_WRAP] = Bool("WordWrap", "Wanted", true);
    d[IE_TIMEOUT_CONNECT] = Long("Timeout", "Connect", 10);
    d[IE_TIMEOUT_REPLY] = Long("Timeout", "Reply", 20);
    d[IE_LAST_PREAMBLE] = Long("LastPreamble", "Last", 0);
    d[IE_ABUSE_COLOR] = Text("IE_ABUSE_COLOR", "Color", "#FF0000");
    d[IE_IP_ADDRESS_COLOR] = Text("IE_IP_ADDRESS_COLOR", "Color", "#00FFFF");
    d[IE_IP_PRIVATE_COLOR] = Text("IE_IP_PRIVATE_COLOR", "Color", "#FF00FF");
    d[IE_HOSTMASTER_COLOR] = Text("IE_HOSTMASTER_COLOR", "Color", "#0000FF");
    d[IE_POSTMASTER_COLOR] = Text("IE_POSTMASTER_COLOR", "Color", "#0000FF");
    d[IE_WHOIS_EMAIL_COLOR] = Text("IE_WHOIS_EMAIL_COLOR", "Color", "#008000");
    d[IE_WHOIS_WHOIS_COLOR] = Text("IE_WHOIS_WHOIS_COLOR", "Color", "#FFD700");
    d[IE_WHOIS_REFERRAL_COLOR] = Text("IE_WHOIS_REFERRAL_COLOR", "Color", "#A52A2A");
    d[IE_IANA_DEFAULT] = Bool("IanaDefault", "Wanted", true);
    d[IE_IANA_STARTUP_CHECK] = Bool("IanaStartupCheck", "Wanted", false);
    d[IE_IANA_URL] = Text("IANA", "URL",
                          "https://www.iana.org/assignments/ipv4-address-space/ipv4-address-space.xml");
    d[IE_IANA_DATA_FILE] = Text("IANA", "DataFile", "ipv4-address-space.xml");
    d[IE_OPTIONS_LAST_PAGE] = Long("Options", "LastPage", 0);
    d[IE_MAINFRAME_X] = Long("MainFrame", "x", 10);
    d[IE_MAINFRAME_Y] = Long("MainFrame", "y", 20);
    d[IE_MAINFRAME_W] = Long("MainFrame", "w", 0);
    d[IE_MAINFRAME_H] = Long("MainFrame", "h", 0);
    d[IE_FONT_NORVEX_NAME] = Text("FONT_NORVEX", "Name", "Courier New");
    d[IE_FONT_NORVEX_SIZE] = Long("FONT_NORVEX", "Size", 8);
    d[IE_FONT_NORVEX_WEIGHT] = Long("FONT_NORVEX", "Weight", 90);
    d[IE_FONT_NORVEX_STYLE] = Long("FONT_NORVEX", "Style", 90);
    d[IE_FONT_WHOIS_NAME] = Text("FONT_WHOIS", "Name", "Courier New");
    d[IE_FONT_WHOIS_SIZE] = Long("FONT_WHOIS", "Size", 8);
    d[IE_FONT_WHOIS_WEIGHT] = Long("FONT_WHOIS", "Weight", 90);
    d[IE_FONT_WHOIS_STYLE] = Long("FONT_WHOIS", "Style", 90);
    d[IE_DEBUG_LOG] = Bool("DebugLog", "Wanted", false);
    d[IE_AUTO_RECD_FROM] = Bool("AutoRecdFrom", "Wanted", false);
    d[IE_AUTO_WHOIS_ABUSE] = Bool("AutoWhoisAbuse", "Wanted", false);
    d[IE_MULTIPLE_RECIPIENTS] = Bool("MultipleRecipients", "Wanted", false);
    d[IE_NEW_VERSION_CHECK] = Bool("NewVersionCheck", "Wanted", true);
    d[IE_UNKNOWN_IP_SOUND] = Bool("UnknownIPSound", "Wanted", true);
    d[IE_COLORING_FOREGROUND] = Bool("Coloring", "Foreground", true);
    d[IE_TRUSTED_RELAYS] = Text("TrustedRelays", "Networks", "");
    d[IE_LOOKUP_PROTOCOL] = Long("Lookup", "Protocol", static_cast<int>(LookupProtocol::RdapFirst));
    d[IE_RDAP_BOOTSTRAP_URL] = Text("RDAP", "BootstrapURL", "https://data.iana.org/rdap/");
    d[IE_IANA_IPV6_URL] = Text("IANA", "IPv6URL",
                               "https://www.iana.org/assignments/ipv6-unicast-address-assignments/"
                               "ipv6-unicast-address-assignments.xml");
    d[IE_REPORT_SIZE_CAP_KB] = Long("ReportSize", "CapKB", 0);
    return t;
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
    const wxString& KeyOf(const IniPrefEntry& e)
    {
        if (e.wsPathStr != m_wsGroup)
        {
            m_config.SetPath("/" + e.wsPathStr);
            m_wsGroup = e.wsPathStr;
        }
        return e.wsKeyStr;
    }

private:
    wxConfigBase& m_config;
    const wxString m_wsPathBefore;
    wxString m_wsGroup;
};

void WriteValue(wxConfigBase& config, const wxString& key, const IniPrefEntry& e, const IniPrefValue& v)
{
    switch (e.iType)
    {
    case PREF_BOOL: config.Write(key, v.bVal); break;
    case PREF_LONG: config.Write(key, static_cast<long>(v.lVal)); break;
    case PREF_TEXT: config.Write(key, v.wsVal); break;
    case PREF_FLOAT: config.Write(key, static_cast<double>(v.fVal)); break;
    default: wxFAIL_MSG(wxString::Format("for i = %d", e.iType));
    }
}

} // namespace

IniPrefs g_iniPrefs = BuildTable();

void KeepValuesLiteral(wxConfigBase& config)
{
    config.SetExpandEnvVars(false);
}

void ResetPreferencesToDefaults()
{
    for (IniPrefEntry& e : g_iniPrefs.data)
        e.dataCurrent = e.dataDefault;
}

void WritePreferenceDefaults(wxConfigBase& config)
{
    GroupCursor group(config);
    for (IniPrefEntry& e : g_iniPrefs.data)
    {
        wxASSERT_MSG(!e.wsPathStr.empty() && !e.wsKeyStr.empty(), "NULL entries in iniPrefs.data[]");
        WriteValue(config, group.KeyOf(e), e, e.dataDefault);
        if (e.iType == PREF_TEXT)
            e.dataCurrent.wsVal = e.dataDefault.wsVal;
    }
}

void ReadPreferences(wxConfigBase& config)
{
    config.SetPath("/");
    GroupCursor group(config);
    for (int i = 0; i < IE_COUNT; ++i)
    {
        IniPrefEntry& e = g_iniPrefs.data[i];
        wxASSERT_MSG(!e.wsPathStr.empty() && !e.wsKeyStr.empty(), wxString::Format("for i = %d", i));
        const wxString& key = group.KeyOf(e);
        switch (e.iType)
        {
        case PREF_BOOL:
            e.dataCurrent.bVal = ReadInt32(config, key, e.dataDefault.bVal ? 1 : 0) != 0;
            break;
        case PREF_LONG:
            e.dataCurrent.lVal = ReadInt32(config, key, e.dataDefault.lVal);
            break;
        case PREF_TEXT:
            e.dataCurrent.wsVal = config.Read(key, e.dataDefault.wsVal);
            break;
        case PREF_FLOAT:
        {
            double value = 0;
            if (config.Read(key, &value, static_cast<double>(e.dataDefault.fVal)))
                e.dataCurrent.fVal = static_cast<float>(value);
            break;
        }
        }
    }
}

void WritePreferences(wxConfigBase& config)
{
    config.SetPath("/");
    GroupCursor group(config);
    for (const IniPrefEntry& e : g_iniPrefs.data)
        WriteValue(config, group.KeyOf(e), e, e.dataCurrent);
}

void saveConfig(bool bDelete)
{
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config)
        return;
    WritePreferences(*config);
    config->Flush();
    if (bDelete)
    {
        wxConfigBase::Set(nullptr);
        delete config;
    }
}

void CopyPreferences(const IniPrefs& source, IniPrefs& target)
{
    target.lVersion = source.lVersion;
    for (int i = 0; i < IE_COUNT; ++i)
    {
        const IniPrefEntry& from = source.data[i];
        IniPrefEntry& to = target.data[i];
        to.wsPathStr = from.wsPathStr;
        to.wsKeyStr = from.wsKeyStr;
        to.iType = from.iType;
        switch (from.iType)
        {
        case PREF_BOOL: to.dataCurrent.bVal = from.dataCurrent.bVal; break;
        case PREF_LONG: to.dataCurrent.lVal = from.dataCurrent.lVal; break;
        case PREF_TEXT: to.dataCurrent.wsVal = from.dataCurrent.wsVal; break;
        case PREF_FLOAT: to.dataCurrent.fVal = from.dataCurrent.fVal; break;
        }
    }
}
