#include "FuzzInputs.h"

#include "core/text/TextDecoding.h"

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
        {"whois_referral", ReadWhoIsReferral}, {"abuse_contacts", ReadAbuseContacts},
        {"lookup_cache", ReadLookupCache},
        {"ipv6_text", ReadIpv6Text},           {"rdap_bootstrap", ReadRdapBootstrap},
        {"rdap_answer", ReadRdapAnswer},
        {"mailbox", ReadMailboxBytes},         {"spool", ReadSpoolFile},
        {"advertised_sites", ReadAdvertisedSites}, {"host_forms", ReadHostForms},
        {"domain_rdap", ReadDomainRdapAnswer},     {"domain_cache", ReadDomainCache},
        {"oauth_answer", ReadOAuthAnswer},
        {"ipv6_registry", ReadIpv6Registry},       {"ip_log", ReadIpLog},
        {"report_shapes", ReadReportShapes},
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
    return TextOfBytes(bytes);
}
} // namespace norvex_fuzz
