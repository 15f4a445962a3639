#include "core/sites/UrlText.h"

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = LowerAscii(c);
    return out;
}

bool StartsWithNoCase(std::string_view text, size_t i, std::string_view word)
{
    if (i > text.size() || text.size() - i < word.size())
        return false;
    for (size_t k = 0; k < word.size(); ++k)
        if (LowerAscii(text[i + k]) != word[k])
            return false;
    return true;
}

std::string PercentDecoded(std::string_view text, bool bPlusIsSpace)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 && HexDigitValue(text[i + 2]) >= 0)
        {
            out += static_cast<char>(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]));
            i += 2;
        }
        else
            out += bPlusIsSpace && text[i] == '+' ? ' ' : text[i];
    }
    return out;
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = LowerAscii(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}
