#include "core/whois/JsonText.h"

#include <wx/ffile.h>
#include <wx/intl.h>

#include <nlohmann/json.hpp>

bool ParseJsonText(std::string_view text, nlohmann::json& doc, wxString& wsError)
{
    try
    {
        doc = nlohmann::json::parse(text.begin(), text.end());
        return true;
    }
    catch (const nlohmann::json::exception& e)
    {
        // The reason quotes the bytes last read, which need not be UTF-8 (nor printable).
        wxString wsWhat = wxString::FromUTF8(e.what());
        if (wsWhat.empty())
            wsWhat = wxString(e.what(), wxConvISO8859_1);
        for (wxString::iterator ch = wsWhat.begin(); ch != wsWhat.end(); ++ch)
            if (*ch < ' ' || *ch == 0x7F)
                *ch = '?';
        // Drops the library's "[json.exception.parse_error.101] " tag.
        wsError = _("it is not valid JSON: ") + (wsWhat.StartsWith("[") ? wsWhat.AfterFirst(']').Trim(false) : wsWhat);
        return false;
    }
}

bool ReadJsonFile(const wxString& wsPath, long long llMaxBytes, nlohmann::json& doc, wxString& wsError)
{
    wxFFile file;
    if (!wxFileExists(wsPath) || !file.Open(wsPath, "rb"))
    {
        wsError = _("the file cannot be opened");
        return false;
    }
    const wxFileOffset length = file.Length();
    if (length < 0 || length > llMaxBytes)
    {
        wsError = _("the file is too large");
        return false;
    }
    std::string text(static_cast<size_t>(length), '\0');
    if (file.Read(text.data(), text.size()) != text.size())
    {
        wsError = _("the file cannot be read");
        return false;
    }
    return ParseJsonText(text, doc, wsError);
}

std::string JsonString(const nlohmann::json& object, const char* szKey)
{
    if (!object.is_object())
        return std::string();
    const auto it = object.find(szKey);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}
