// The RDAP side: IANA's bootstrap file with an address looked up in it, and a
// server's answer read and turned into the pane's text.
#include "FuzzInputs.h"

#include "core/text/IpNetworks.h"
#include "core/whois/RdapBootstrap.h"
#include "core/whois/RdapNetwork.h"
#include "core/whois/RdapText.h"

namespace norvex_fuzz
{
// The first line is the address, the rest the bootstrap file.
void ReadRdapBootstrap(std::string_view bytes)
{
    const size_t iBreak = bytes.find('\n');
    const std::string_view json = iBreak == std::string_view::npos ? std::string_view() : bytes.substr(iBreak + 1);
    const std::optional<IpAddress> address = ParseIpAddress(bytes.substr(0, iBreak));

    RdapBootstrap bootstrap;
    wxString wsError;
    const bool bRead = bootstrap.Read(json, wsError);
    if (bRead == !wsError.empty())
        Fail("a bootstrap file both read and refused, or neither");
    if (bRead && address)
    {
        const RdapBootstrap::Service service = bootstrap.Find(*address);
        if (!service.url.empty() && (!service.bFound || service.url.compare(0, 8, "https://") != 0))
            Fail("a service URL that is not an HTTPS URL of a prefix holding the address: " + service.url);
    }
}

void ReadRdapAnswer(std::string_view bytes)
{
    RdapNetwork network;
    wxString wsError;
    if (!ReadRdapNetwork(bytes, network, wsError))
    {
        if (wsError.empty())
            Fail("an answer refused without a reason");
        return;
    }
    if (network.contacts.size() > kMaxRdapContacts)
        Fail("more contacts than the limit");
    for (const RdapContact& contact : network.contacts)
        if (contact.emails.size() > kMaxRdapEmailsPerContact)
            Fail("more e-mail addresses than the limit");
    const wxString wsText = RenderRdapNetwork(network);
    const bool bAbuseLine = wsText.StartsWith("% Abuse contact for '");
    if (bAbuseLine == network.AbuseEmails().empty())
        Fail("the first line does not say whether there is an abuse contact");
}
} // namespace norvex_fuzz
