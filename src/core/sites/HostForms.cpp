#include "core/sites/HostForms.h"

#include "core/sites/UrlText.h"

#include <idn2.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace
{
// A scheme written with its "tt" hidden: hxxp, h**p, hXXp (and the s form).
size_t DefangedSchemeLength(std::string_view text, size_t i)
{
    static const std::array<std::string_view, 4> kForms = {"hxxp", "h**p", "hxxps", "h**ps"};
    if (i > 0 && std::isalnum(static_cast<unsigned char>(text[i - 1])))
        return 0;
    for (auto it = kForms.rbegin(); it != kForms.rend(); ++it)
        if (StartsWithNoCase(text, i, *it) && StartsWithNoCase(text, i + it->size(), "://"))
            return it->size();
    return 0;
}

bool IsAsciiName(std::string_view host)
{
    return std::all_of(host.begin(), host.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
    });
}

// One part of a numeric host; nothing when it is not a number or too large.
std::optional<unsigned long long> NumberPart(std::string_view part)
{
    if (part.empty() || part.size() > 40)
        return std::nullopt;
    unsigned base = 10;
    if (part.size() > 1 && part[0] == '0' && LowerAscii(part[1]) == 'x')
    {
        base = 16;
        part.remove_prefix(2);
        if (part.empty())
            return std::nullopt;
    }
    else if (part.size() > 1 && part[0] == '0')
    {
        base = 8;
        part.remove_prefix(1);
    }
    unsigned long long value = 0;
    for (char c : part)
    {
        const int digit = HexDigitValue(c);
        if (digit < 0 || static_cast<unsigned>(digit) >= base)
            return std::nullopt;
        value = value * base + static_cast<unsigned>(digit);
        if (value > 0xffffffffULL)
            return std::nullopt;
    }
    return value;
}
} // namespace

const std::array<std::string_view, 5> kDefangedDots = {"[.]", "(.)", "{.}", "[dot]", "(dot)"};

size_t DefangedDotAt(std::string_view text, size_t i)
{
    for (std::string_view form : kDefangedDots)
        if (StartsWithNoCase(text, i, form))
            return form.size();
    return 0;
}

std::string RefangText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();)
    {
        const char c = text[i];
        if ((c == 'h' || c == 'H') && DefangedSchemeLength(text, i) > 0)
        {
            const size_t n = DefangedSchemeLength(text, i);
            out += n == 5 ? "https" : "http";
            i += n;
        }
        else if ((c == '[' || c == '(' || c == '{') && DefangedDotAt(text, i) > 0)
        {
            out += '.';
            i += DefangedDotAt(text, i);
        }
        else
        {
            out += c;
            ++i;
        }
    }
    return out;
}

std::optional<std::string> NumericHostToIpv4(std::string_view host)
{
    unsigned long long parts[4] = {};
    size_t nParts = 0;
    size_t start = 0;
    while (true)
    {
        const size_t dot = host.find('.', start);
        const std::string_view part = host.substr(start, dot == std::string_view::npos ? dot : dot - start);
        if (nParts == 4)
            return std::nullopt;
        const std::optional<unsigned long long> value = NumberPart(part);
        if (!value)
            return std::nullopt;
        parts[nParts++] = *value;
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    // The last part fills the bytes the others leave, as inet_aton reads it.
    unsigned long long address = 0;
    for (size_t i = 0; i + 1 < nParts; ++i)
    {
        if (parts[i] > 0xff)
            return std::nullopt;
        address |= parts[i] << (8 * (3 - i));
    }
    const unsigned long long last = parts[nParts - 1];
    if (last >= (1ULL << (8 * (5 - nParts))))
        return std::nullopt;
    address |= last;
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xff) + "." +
           std::to_string((address >> 8) & 0xff) + "." + std::to_string(address & 0xff);
}

HostNames NormaliseHost(std::string_view hostText)
{
    HostNames names;
    std::string host = PercentDecoded(hostText);
    if (!host.empty() && host.back() == '.')
        host.pop_back();
    if (host.empty())
    {
        names.error = "no host name";
        return names;
    }
    if (host.size() > kMaxHostChars)
    {
        names.error = "a host name of " + std::to_string(host.size()) + " characters (at most " +
                      std::to_string(kMaxHostChars) + " are a name)";
        return names;
    }
    if (std::any_of(host.begin(), host.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
    {
        names.error = "a host name with control characters";
        return names;
    }
    if (host.front() == '[')
    {
        host = LowerAscii(host);
        names.ascii = names.unicode = host;
        return names;
    }
    if (const std::optional<std::string> ipv4 = NumericHostToIpv4(host))
    {
        names.ascii = names.unicode = *ipv4;
        return names;
    }
    char* ascii = nullptr;
    int rc = idn2_to_ascii_8z(host.c_str(), &ascii, IDN2_NONTRANSITIONAL | IDN2_NFC_INPUT);
    if (rc != IDN2_OK)
        rc = idn2_to_ascii_8z(host.c_str(), &ascii, IDN2_TRANSITIONAL | IDN2_NFC_INPUT);
    if (rc != IDN2_OK && IsAsciiName(host))
    {
        // DNS serves such a name (an "xn--" label that is no valid punycode, an
        // underscore) even though it is no valid international name.
        names.ascii = names.unicode = LowerAscii(host);
        return names;
    }
    if (rc != IDN2_OK)
    {
        names.error = std::string("not a valid international host name (") + idn2_strerror(rc) + ")";
        return names;
    }
    names.ascii = LowerAscii(ascii);
    idn2_free(ascii);
    if (names.ascii.empty() || names.ascii == ".")
    {
        // Characters that international names map to nothing, such as soft hyphens.
        names.ascii.clear();
        names.error = "a host name of characters that stand for nothing";
        return names;
    }
    char* unicode = nullptr;
    if (idn2_to_unicode_8z8z(names.ascii.c_str(), &unicode, 0) == IDN2_OK)
    {
        names.unicode = unicode;
        idn2_free(unicode);
    }
    else
        names.unicode = names.ascii;
    return names;
}
