#include "core/whois/SelectionTrim.h"

namespace
{
bool IsDigit(wxUniChar ch)
{
    return ch >= '0' && ch <= '9';
}

bool IsIpv6Char(wxUniChar ch)
{
    return IsDigit(ch) || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F') || ch == ':';
}

bool IsAsciiAlnum(wxUniChar ch)
{
    return IsDigit(ch) || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

template <typename Keep>
wxString TrimUnless(const wxString& text, Keep keep)
{
    size_t end = text.length();
    while (end > 0 && !keep(text[end - 1]))
        --end;
    size_t start = 0;
    while (start < end && !keep(text[start]))
        ++start;
    return text.substr(start, end - start);
}
} // namespace

wxString TrimToDigits(const wxString& text)
{
    return TrimUnless(text, IsDigit);
}

wxString TrimToAsciiAlnum(const wxString& text)
{
    return TrimUnless(text, IsAsciiAlnum);
}

wxString TrimToAddress(const wxString& text)
{
    if (!text.Contains(":"))
        return TrimToDigits(text);
    // "[IPv6:2001:db8::1]" of a Received line.
    const int iLiteral = text.Lower().Find("ipv6:");
    const wxString wsAddress = TrimUnless(iLiteral == wxNOT_FOUND ? text : text.Mid(iLiteral + 5), IsIpv6Char);
    // An IPv4 address written as IPv6 ("::ffff:192.0.2.1") is looked up as IPv4.
    const wxString wsMapped = "::ffff:";
    if (wsAddress.Lower().StartsWith(wsMapped) && wsAddress.Contains("."))
        return wsAddress.Mid(wsMapped.length());
    return wsAddress;
}
