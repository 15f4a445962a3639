// Where the named groups live in the settings file: every path outside the
// preference table is written here once.
#pragma once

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

// The WhoIs window's place and size.
inline constexpr char kWhoIsXKey[] = "/Whois/x";
inline constexpr char kWhoIsYKey[] = "/Whois/y";
inline constexpr char kWhoIsWidthKey[] = "/Whois/w";
inline constexpr char kWhoIsHeightKey[] = "/Whois/h";
