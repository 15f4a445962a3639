#include "core/whois/RdapText.h"

#include "core/whois/NetworkRange.h"

#include <wx/intl.h>

namespace
{
// One line per field: control characters in a value would break it up.
wxString Field(const std::string& value)
{
    wxString wsValue = wxString::FromUTF8(value);
    for (wxString::iterator it = wsValue.begin(); it != wsValue.end(); ++it)
        if (*it < 0x20 || *it == 0x7F)
            *it = ' ';
    return wsValue;
}

void AddLine(wxString& wsText, const char* szKey, const std::string& value)
{
    if (!value.empty())
        wsText += wxString::Format("%-16s%s\n", wxString(szKey) + ":", Field(value));
}

wxString JoinRoles(const std::vector<std::string>& roles)
{
    wxString wsRoles;
    for (const std::string& role : roles)
        wsRoles += (wsRoles.empty() ? "" : ", ") + Field(role);
    return wsRoles.empty() ? wxString(_("contact")) : wsRoles;
}

void AddContact(wxString& wsText, const RdapContact& contact)
{
    wxString wsWho = Field(contact.handle);
    if (!contact.name.empty())
        wsWho += (wsWho.empty() ? "" : " ") + ("(" + Field(contact.name) + ")");
    wsText += wxString::Format("%-16s%s\n", JoinRoles(contact.roles) + ":", wsWho);
    // The abuse mailbox is written as WHOIS answers write it.
    const char* szEmailKey = contact.HasRole("abuse") ? "abuse-mailbox:" : "e-mail:";
    for (const std::string& email : contact.emails)
        wsText += wxString::Format("%-16s%s\n", szEmailKey, Field(email));
    if (contact.nEmailsLeftOut > 0)
        wsText += wxString::Format(_("%% %zu more e-mail addresses left out\n"), contact.nEmailsLeftOut);
}
} // namespace

wxString RdapRangeText(const RdapNetwork& network)
{
    if (network.startAddress.empty() && network.endAddress.empty())
        return wxString();
    const wxString wsAsGiven = Field(network.startAddress) + " - " + Field(network.endAddress);
    // Shown plainly, however the registry pads or suffixes its addresses.
    const NetworkRange range = ParseNetworkRange(wsAsGiven);
    return range.bValid ? FormatIpBytes(range.first) + " - " + FormatIpBytes(range.last) : wsAsGiven;
}

wxString RenderRdapNetwork(const RdapNetwork& network)
{
    wxString wsText;
    const std::vector<std::string> abuse = network.AbuseEmails();
    // LACNIC names its abuse contact but may leave its address out.
    if (abuse.empty())
        wsText += (network.HasAbuseContact() ? _("% The abuse contact has no e-mail address in this answer")
                              : _("% No abuse contact registered")) +
                  "\n";
    else
        wsText += wxString::Format(_("%% Abuse contact for '%s' is '%s'\n"), RdapRangeText(network), Field(abuse.front()));
    wsText += "\n";

    AddLine(wsText, "network", network.name);
    AddLine(wsText, "handle", network.handle);
    AddLine(wsText, "range", RdapRangeText(network).ToStdString(wxConvUTF8));
    AddLine(wsText, "type", network.type);
    AddLine(wsText, "country", network.country);
    AddLine(wsText, "parent", network.parentHandle);

    // Abuse contacts first, then the others, each group in the answer's order.
    for (bool bAbuse : {true, false})
        for (const RdapContact& contact : network.contacts)
            if (contact.HasRole("abuse") == bAbuse)
            {
                wsText += "\n";
                AddContact(wsText, contact);
            }
    if (network.nContactsLeftOut > 0)
        wsText += wxString::Format(_("\n%% %zu more contacts left out\n"), network.nContactsLeftOut);

    for (const RdapRemark& remark : network.remarks)
    {
        wsText += "\n";
        AddLine(wsText, "remarks", remark.title);
        for (const std::string& line : remark.lines)
            AddLine(wsText, "remarks", line);
    }
    return wsText;
}
