// The forms a web address takes in spam to slip past filters, turned back into
// what a browser would open: "hxxp", "[.]", hosts written as one decimal, hex
// or octal number, percent-encoded hosts, and international names shown both
// as punycode and as Unicode.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// Host names longer than this are not names (253 is the DNS limit).
constexpr size_t kMaxHostChars = 253;

// Dots written so that a name is not a link: "[.]", "(.)", "{.}", "[dot]", "(dot)".
extern const std::array<std::string_view, 5> kDefangedDots;
// The length of the defanged dot at text[i], or 0.
size_t DefangedDotAt(std::string_view text, size_t i);

// The text with defanged schemes ("hxxp://", "hXXps://", "h**p://") and
// dots ("[.]", "(.)", "{.}", "[dot]") written plainly again.
std::string RefangText(std::string_view text);

// A host written as an IPv4 address in any form inet_aton takes (one to four
// parts, each decimal, 0x-hex or 0-octal): its dotted-quad form, else nothing.
std::optional<std::string> NumericHostToIpv4(std::string_view host);

struct HostNames
{
    std::string ascii;    // lower case, punycode labels ("xn--..."); what DNS and RDAP are asked
    std::string unicode;  // as a reader sees it; the same as ascii for plain names
    std::string error;    // why the host is not a usable name (empty when it is)
};

// The host of a URL in both forms: percent-escapes decoded, a trailing dot
// dropped, numeric IPv4 forms made dotted quads, international names
// converted with IDNA 2008 (and the compatible IDNA 2003 rules as a fallback).
HostNames NormaliseHost(std::string_view host);
