#include "FuzzInputs.h"

namespace norvex_fuzz
{
const std::vector<NamedReader>& AllReaders()
{
    static const std::vector<NamedReader> readers = {
        {"settings_file", ReadSettingsFile},   {"route_table", ReadRouteTable},
        {"report_number", ReadReportNumber},   {"highlight", ReadHighlightText},
        {"munge", ReadMungeText},              {"smtp_reply", ReadSmtpReplies},
        {"whois_registry", ReadWhoIsRegistry}, {"whois_answer", ReadWhoIsAnswer},
        {"version_page", ReadVersionPage},     {"help_book", ReadHelpBook},
        {"received_chain", ReadReceivedChain}, {"encoded_parts", ReadEncodedParts},
    };
    return readers;
}

InputReader FindReader(std::string_view name)
{
    for (const NamedReader& reader : AllReaders())
        if (name == reader.name)
            return reader.read;
    return nullptr;
}

ToolkitAssertionsPassedOver::ToolkitAssertionsPassedOver()
    : m_previous(wxSetAssertHandler([](const wxString&, int, const wxString&, const wxString&, const wxString&) {}))
{
}

ToolkitAssertionsPassedOver::~ToolkitAssertionsPassedOver()
{
    wxSetAssertHandler(m_previous);
}

wxString TextOf(std::string_view bytes)
{
    const wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    if (!text.empty() || bytes.empty())
        return text;
    return wxString(bytes.data(), wxConvISO8859_1, bytes.size());
}
} // namespace norvex_fuzz
