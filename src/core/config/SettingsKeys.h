// Every key of the settings file, written once: the scalar settings with
// their type and default, and the groups and keys outside that table. The
// file's group and key names never change, so every existing settings file
// loads as before.
#pragma once

// The scalar settings, in the order the file holds them:
//   X(type, name, group, key, default)
// type is bool, int, wxString or an enum with its choices in Preferences.h;
// name is the code's (Pref::name, a typed key). A new setting is one line
// here, at the end.
#define NORVEX_SCALAR_SETTINGS(X) \
    X(bool, LogWanted, "LogFile", "Wanted", false) \
    X(wxString, LogName, "LogFile", "Name", "NorvexLog.log") \
    X(bool, IpLogWanted, "IpLogFile", "Wanted", true) \
    X(wxString, IpLogName, "IpLogFile", "Name", "NorvexIpLog.log") \
    X(bool, IpLogCsv, "IpLogFile", "CsvFormat", true) \
    X(bool, ShowHints, "ShowHints", "Wanted", true) \
    X(bool, AutoMungeOnSend, "AutoMungeOnSend", "Wanted", true) \
    X(bool, IncludeReportNmbr, "IncludeReportNmbr", "Wanted", true) \
    X(bool, DisplaySmtpMessages, "DisplaySmtpMessages", "Wanted", false) \
    X(bool, AddMsgHeaderDivider, "AddMsgHeaderDivider", "Wanted", true) \
    X(wxString, DividerText, "Divider", "Text", " - - - - - - Begin Attached Message - - - - - ") \
    X(int, LastSender, "LastSender", "Sender", -1) \
    X(int, LastSubject, "LastSubject", "Last", 0) \
    X(int, LastProxy, "LastProxy", "Last", 0) \
    X(bool, AutoPreambleWanted, "AutoPreamble", "Wanted", false) \
    X(int, AutoPreambleSel, "AutoPreamble", "Sel", -1) \
    X(wxString, AutoPreambleString, "AutoPreamble", "String", "") \
    X(wxString, UrlColour, "IE_URL_COLOR", "Color", "#0000FF") \
    X(wxString, EmailColour, "IE_EMAIL_COLOR", "Color", "#FF4500") \
    X(wxString, ReceivedColour, "IE_RECVD_COLOR", "Color", "#008000") \
    X(wxString, UnknownColour, "IE_UNKNOWN_COLOR", "Color", "#800080") \
    X(bool, OverwriteConfirm, "OverWriteConfirm", "Wanted", false) \
    X(bool, WordWrap, "WordWrap", "Wanted", true) \
    X(int, ConnectTimeout, "Timeout", "Connect", 10) \
    X(int, ReplyTimeout, "Timeout", "Reply", 20) \
    X(int, LastPreamble, "LastPreamble", "Last", 0) \
    X(wxString, AbuseColour, "IE_ABUSE_COLOR", "Color", "#FF0000") \
    X(wxString, IpAddressColour, "IE_IP_ADDRESS_COLOR", "Color", "#00FFFF") \
    X(wxString, PrivateIpColour, "IE_IP_PRIVATE_COLOR", "Color", "#FF00FF") \
    X(wxString, HostmasterColour, "IE_HOSTMASTER_COLOR", "Color", "#0000FF") \
    X(wxString, PostmasterColour, "IE_POSTMASTER_COLOR", "Color", "#0000FF") \
    X(wxString, WhoIsEmailColour, "IE_WHOIS_EMAIL_COLOR", "Color", "#008000") \
    X(wxString, WhoIsServerColour, "IE_WHOIS_WHOIS_COLOR", "Color", "#FFD700") \
    X(wxString, WhoIsReferralColour, "IE_WHOIS_REFERRAL_COLOR", "Color", "#A52A2A") \
    X(bool, IanaDefault, "IanaDefault", "Wanted", true) \
    X(bool, IanaStartupCheck, "IanaStartupCheck", "Wanted", false) \
    X(wxString, IanaUrl, "IANA", "URL",                                                                         \
      "https://www.iana.org/assignments/ipv4-address-space/ipv4-address-space.xml") \
    X(wxString, IanaDataFile, "IANA", "DataFile", "ipv4-address-space.xml") \
    X(int, OptionsLastPage, "Options", "LastPage", 0) \
    X(int, MainFrameX, "MainFrame", "x", 10) \
    X(int, MainFrameY, "MainFrame", "y", 20) \
    X(int, MainFrameWidth, "MainFrame", "w", 0) \
    X(int, MainFrameHeight, "MainFrame", "h", 0) \
    X(wxString, MessageFontName, "FONT_NORVEX", "Name", "Courier New") \
    X(int, MessageFontSize, "FONT_NORVEX", "Size", 8) \
    X(int, MessageFontWeight, "FONT_NORVEX", "Weight", 90) \
    X(int, MessageFontStyle, "FONT_NORVEX", "Style", 90) \
    X(wxString, WhoIsFontName, "FONT_WHOIS", "Name", "Courier New") \
    X(int, WhoIsFontSize, "FONT_WHOIS", "Size", 8) \
    X(int, WhoIsFontWeight, "FONT_WHOIS", "Weight", 90) \
    X(int, WhoIsFontStyle, "FONT_WHOIS", "Style", 90) \
    X(bool, DebugLog, "DebugLog", "Wanted", false) \
    X(bool, AutoRecdFrom, "AutoRecdFrom", "Wanted", false) \
    X(bool, AutoWhoIsAbuse, "AutoWhoisAbuse", "Wanted", false) \
    X(bool, MultipleRecipients, "MultipleRecipients", "Wanted", false) \
    X(bool, NewVersionCheck, "NewVersionCheck", "Wanted", true) \
    X(bool, UnknownIpSound, "UnknownIPSound", "Wanted", true) \
    X(bool, ColouringForeground, "Coloring", "Foreground", true) \
    X(wxString, TrustedRelays, "TrustedRelays", "Networks", "") \
    X(LookupProtocol, Lookup, "Lookup", "Protocol", LookupProtocol::RdapFirst) \
    X(wxString, RdapBootstrapUrl, "RDAP", "BootstrapURL", "https://data.iana.org/rdap/") \
    X(wxString, IanaIpv6Url, "IANA", "IPv6URL",                                                                 \
      "https://www.iana.org/assignments/ipv6-unicast-address-assignments/ipv6-unicast-address-assignments.xml") \
    X(wxString, AbuseZone, "Lookup", "AbuseZone", "") /* the abuse-contact DNS zone asked after RDAP; empty: not asked (a third party) */ \
    X(bool, DefangSiteUrls, "Parties", "DefangURLs", true) /* URLs in reports to hosts and registrars written so they cannot be followed */ \
    X(int, SitesPerMessage, "Parties", "SitesPerMessage", 20) /* advertised sites looked up per message at the most */ \
    X(int, LookupsPerServer, "Parties", "LookupsPerServer", 10) /* lookups of one message asked of one server at the most */ \
    X(int, ReportSizeCapKb, "ReportSize", "CapKB", 0) /* the reported message at the most, in KiB; 0: no cap */ \
    X(int, RepeatRelayDays, "ReportAgain", "RelayDays", 7) /* a relay reported to the same contact within these days asks first; 0: never */

// A list kept as numbered subgroups: "<group>/<n>/<key>".
struct NumberedListKeys
{
    const char* group;
    const char* key;
};
inline constexpr NumberedListKeys kSubjectList{"/Subject", "Subject"};
inline constexpr NumberedListKeys kPreambleList{"/Preamble", "Preamble"};
inline constexpr NumberedListKeys kAbuseStringList{"/AbuseString", "AbuseString"};

// Sender configurations: "/Sender/<name>/<key>"; the keys read and written
// on their own (the whole set is the sender code's table).
inline constexpr char kSenderGroup[] = "/Sender";
inline constexpr char kSenderFromAddressKey[] = "FromAddress";
inline constexpr char kSenderReportNmbrKey[] = "ReportNmbr";
// WhoIs servers: "/Proxy/<name>/Proxy".
inline constexpr char kProxyGroup[] = "/Proxy";
inline constexpr char kProxyKey[] = "Proxy";

// The settings file format's version.
inline constexpr char kPrefVersionKey[] = "/PrefVersion";

// The WhoIs window's place and size: written when it closes, not with the
// scalar settings, so a file never has them before the window was opened.
inline constexpr char kWhoIsXKey[] = "/Whois/x";
inline constexpr char kWhoIsYKey[] = "/Whois/y";
inline constexpr char kWhoIsWidthKey[] = "/Whois/w";
inline constexpr char kWhoIsHeightKey[] = "/Whois/h";
