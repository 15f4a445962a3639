#include "core/send/MimeText.h"

#include "core/send/SmtpAuth.h"

#include <algorithm>

namespace
{
const size_t kMaxQpLine = 76;
// 45 bytes make 60 base64 characters: a word stays within 75 with its frame.
const size_t kWordBytes = 45;

bool IsContinuationByte(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}
} // namespace

bool IsAscii(const std::string& s)
{
    for (const char c : s)
        if (static_cast<unsigned char>(c) > 0x7F)
            return false;
    return true;
}

std::vector<std::string> QuotedPrintableLines(const std::string& sLine)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < sLine.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(sLine[i]);
        const bool bLast = i + 1 == sLine.size();
        // Blanks at the end of a line would be lost in transit, so they are encoded too.
        const bool bPlain = (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !bLast);
        std::string sPiece = bPlain ? std::string(1, static_cast<char>(c))
                                    : std::string{'=', kHex[c >> 4], kHex[c & 0x0F]};
        // Room for a soft break unless this is the end of the line.
        const size_t limit = bLast ? kMaxQpLine : kMaxQpLine - 1;
        if (lines.back().size() + sPiece.size() > limit)
        {
            lines.back() += '=';
            lines.emplace_back();
        }
        lines.back() += sPiece;
    }
    return lines;
}

std::string EncodedHeaderValue(const std::string& sValue)
{
    if (IsAscii(sValue))
        return sValue;
    std::string sOut;
    size_t start = 0;
    while (start < sValue.size())
    {
        size_t end = std::min(sValue.size(), start + kWordBytes);
        while (end < sValue.size() && end > start + 1 && IsContinuationByte(static_cast<unsigned char>(sValue[end])))
            --end;
        if (!sOut.empty())
            sOut += ' ';
        sOut += "=?UTF-8?B?" + Base64(sValue.substr(start, end - start)) + "?=";
        start = end;
    }
    return sOut;
}

std::string DisplayName(const std::string& sName)
{
    if (!IsAscii(sName))
        return EncodedHeaderValue(sName);
    if (sName.find_first_of("()<>[]:;@\\,.\"") == std::string::npos)
        return sName;
    std::string sQuoted = "\"";
    for (char c : sName)
    {
        if (c == '\\' || c == '"')
            sQuoted += '\\';
        sQuoted += c;
    }
    return sQuoted + '"';
}
