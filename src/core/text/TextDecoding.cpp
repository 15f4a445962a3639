#include "core/text/TextDecoding.h"

#include <wx/strconv.h>
#include <wx/string.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

namespace
{
// Counting the characters checks the bytes without converting them.
bool IsUtf8(std::string_view bytes)
{
    return wxConvUTF8.ToWChar(nullptr, 0, bytes.data(), bytes.size()) != wxCONV_FAILED;
}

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
} // namespace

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
    const wxString text(bytes.data(), *conv, bytes.size());
    if (text.empty() && !bytes.empty())
        return false;
    const wxScopedCharBuffer buffer = text.utf8_str();
    utf8->assign(buffer.data(), buffer.length());
    return true;
}
