#include "core/text/TextDecoding.h"

#include <wx/strconv.h>
#include <wx/string.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

namespace
{
// The converter for a character set, or null when it cannot be read. Opening
// one costs far more than converting the few bytes of a header word, and a
// header block may hold thousands, so the last ones opened are kept.
const wxCSConv* Converter(const std::string& name)
{
    thread_local std::map<std::string, std::unique_ptr<wxCSConv>> open;
    auto found = open.find(name);
    if (found == open.end())
    {
        if (open.size() >= 16)
            open.clear();
        found = open.emplace(name, std::make_unique<wxCSConv>(wxString::FromUTF8(name.data(), name.size()))).first;
    }
    return found->second->IsOk() ? found->second.get() : nullptr;
}

bool IsValidCharacter(wxUint32 code)
{
    return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}
} // namespace

bool IsUtf8(std::string_view bytes)
{
    size_t i = 0;
    while (i < bytes.size())
    {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80)
        {
            ++i;
            continue;
        }
        size_t length = 0;
        wxUint32 code = 0;
        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2, code = lead & 0x1F;
        else if (lead >= 0xE0 && lead <= 0xEF)
            length = 3, code = lead & 0x0F;
        else if (lead >= 0xF0 && lead <= 0xF4)
            length = 4, code = lead & 0x07;
        else
            return false;
        if (bytes.size() - i < length)
            return false;
        for (size_t k = 1; k < length; ++k)
        {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        const wxUint32 shortest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (code < shortest || !IsValidCharacter(code))
            return false;
        i += length;
    }
    return true;
}

std::string Utf8OrLatin1(std::string_view bytes)
{
    if (IsUtf8(bytes))
        return std::string(bytes);
    std::string utf8;
    utf8.reserve(bytes.size() * 2);
    for (const char c : bytes)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
        {
            utf8 += c;
            continue;
        }
        utf8 += static_cast<char>(0xC0 | (byte >> 6));
        utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
    return utf8;
}

wxString TextOfBytes(std::string_view bytes)
{
    const std::string utf8 = Utf8OrLatin1(bytes);
    return wxString::FromUTF8(utf8.data(), utf8.size());
}

wxString WithValidCharacters(const wxString& text)
{
    for (wxUniChar ch : text)
        if (!IsValidCharacter(ch.GetValue()))
        {
            wxString valid;
            valid.reserve(text.length());
            for (wxUniChar c : text)
                valid += IsValidCharacter(c.GetValue()) ? c : wxUniChar(0xFFFD);
            return valid;
        }
    return text;
}

bool ToUtf8(std::string_view bytes, std::string_view charset, std::string* utf8)
{
    std::string name(charset);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name.empty() || name == "us-ascii")
    {
        *utf8 = Utf8OrLatin1(bytes);
        return true;
    }
    if (name == "utf-8" || name == "utf8")
    {
        if (!IsUtf8(bytes))
            return false;
        utf8->assign(bytes);
        return true;
    }
    const wxCSConv* conv = Converter(name);
    if (!conv)
        return false;
    const wxString text = WithValidCharacters(wxString(bytes.data(), *conv, bytes.size()));
    if (text.empty() && !bytes.empty())
        return false;
    const wxScopedCharBuffer buffer = text.utf8_str();
    utf8->assign(buffer.data(), buffer.length());
    return true;
}
