#include "core/whois/WhoIsWire.h"

#include <wx/convauto.h>
#include <wx/intl.h>

#include <cstring>

namespace
{
unsigned short g_uWhoIsPort = 43;

// Length of the UTF-8 sequence that a lead byte opens, 0 for other bytes.
size_t Utf8SequenceLength(unsigned char c)
{
    if (c >= 0xC2 && c <= 0xDF)
        return 2;
    if (c >= 0xE0 && c <= 0xEF)
        return 3;
    if (c >= 0xF0 && c <= 0xF4)
        return 4;
    return 0;
}

// How many bytes at the end of data form the start of an unfinished UTF-8 sequence.
size_t CutSequenceLength(const std::string& data)
{
    const size_t n = data.size();
    for (size_t back = 1; back <= 3 && back <= n; ++back)
    {
        const auto c = static_cast<unsigned char>(data[n - back]);
        if ((c & 0xC0) == 0x80)
            continue; // a continuation byte: look further back for the lead
        const size_t need = Utf8SequenceLength(c);
        return need > back ? back : 0;
    }
    return 0;
}

wxString DecodeAuto(const std::string& bytes)
{
    if (bytes.empty())
        return wxString();
    wxConvAuto conv(wxFONTENCODING_ISO8859_1);
    return wxString(bytes.data(), conv, bytes.size());
}
} // namespace

bool ToWhoIsQueryBytes(const wxString& wsAddress, std::string& bytes)
{
    bytes.clear();
    if (wsAddress.length() > kMaxWhoIsQueryBytes)
        return false;
    for (wxUniChar ch : wsAddress)
    {
        const wxUint32 code = ch.GetValue();
        // Control characters would end or split the query line.
        if (code < 0x20 || code == 0x7F || code > 0xFF)
            return false;
        bytes += static_cast<char>(code);
    }
    return true;
}

std::string MakeWhoIsQueryLine(const wxString& wsAddress)
{
    std::string line;
    ToWhoIsQueryBytes(wsAddress, line);
    return line + "\r\n";
}

bool WhoIsChunkDecoder::Decode(const char* data, size_t length, wxString& text)
{
    const size_t used = strnlen(data, length);
    std::string bytes = m_pending + std::string(data, used);
    m_pending = bytes.substr(bytes.size() - CutSequenceLength(bytes));
    bytes.resize(bytes.size() - m_pending.size());
    text = DecodeAuto(bytes);
    return !text.empty() || bytes.empty();
}

wxString WhoIsChunkDecoder::Flush()
{
    // An unfinished UTF-8 sequence is not UTF-8: one character per byte.
    wxString text(m_pending.data(), wxConvISO8859_1, m_pending.size());
    m_pending.clear();
    return text;
}

wxString WhoIsSocketErrorName(int iCode)
{
    static const char* const names[] = {
        "",
        "wxSOCKET_INVOP ",
        "wxSOCKET_IOERR ",
        "wxSOCKET_INVADDR ",
        "wxSOCKET_INVSOCK ",
        "wxSOCKET_NOHOST ",
        "wxSOCKET_INVPORT  ",
        "wxSOCKET_WOULDBLOCK  ",
        "wxSOCKET_TIMEDOUT  ",
        "wxSOCKET_MEMERR  ",
    };
    if (iCode < 1 || iCode >= static_cast<int>(WXSIZEOF(names)))
        return wxString();
    return wxGetTranslation(names[iCode]);
}

unsigned short WhoIsPort()
{
    return g_uWhoIsPort;
}

void SetWhoIsPortForTests(unsigned short uPort)
{
    g_uWhoIsPort = uPort;
}
