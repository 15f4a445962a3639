#include "core/whois/SelectionTrim.h"

namespace
{
bool IsDigit(wxUniChar ch)
{
    return ch >= '0' && ch <= '9';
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
