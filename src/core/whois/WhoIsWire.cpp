#include "core/whois/WhoIsWire.h"

#include "core/text/TextDecoding.h"
#include "core/whois/NetworkRange.h"

#include <wx/convauto.h>
#include <wx/intl.h>

#include <cstring>

namespace
{
unsigned short g_uWhoIsPort = kWhoIsPort;
const char* const kUtf8Bom = "\xEF\xBB\xBF";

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
    return WithValidCharacters(wxString(bytes.data(), conv, bytes.size()));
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
    std::string bytes = m_pending + std::string(data, length);
    m_pending = bytes.substr(bytes.size() - CutSequenceLength(bytes));
    bytes.resize(bytes.size() - m_pending.size());
    // A byte-order mark alone is a chunk with nothing to show, not a failure.
    if (bytes.compare(0, 3, kUtf8Bom) == 0)
        bytes.erase(0, 3);
    text = DecodeAuto(bytes);
    // A zero byte would end the text for every control that shows it.
    text.Replace(wxUniChar(0), wxUniChar(0xFFFD));
    return !text.empty() || bytes.empty();
}

wxString WhoIsChunkDecoder::Flush()
{
    // An unfinished UTF-8 sequence is not UTF-8: one character per byte.
    wxString text(m_pending.data(), wxConvISO8859_1, m_pending.size());
    m_pending.clear();
    return text;
}

bool IsWhoIsHostName(const wxString& wsHost)
{
    if (wsHost.empty() || wsHost.length() > 253)
        return false;
    IpBytes literal;
    if (ParseIpBytes(wsHost, literal) && wsHost == wsHost.Strip(wxString::both))
        return true;
    for (wxUniChar ch : wsHost)
        if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-' || ch == '.'))
            return false;
    return wsHost[0] != '-' && wsHost[0] != '.';
}

unsigned short WhoIsPort()
{
    return g_uWhoIsPort;
}

void SetWhoIsPortForTests(unsigned short uPort)
{
    g_uWhoIsPort = uPort;
}
