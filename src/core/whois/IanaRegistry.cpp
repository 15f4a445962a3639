#include "core/whois/IanaRegistry.h"

#include "core/text/IpNetworks.h"

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace
{
// The lookup key: the first octet as typed, padded to three characters.
wxString BlockKey(const wxString& wsAddress)
{
    wxString wsKey = wsAddress.BeforeFirst('.');
    while (wsKey.length() < 3)
        wsKey.Prepend("0");
    return wsKey;
}

bool RecordHasPrefix(const wxXmlNode* record, const wxString& wsKey)
{
    for (const wxXmlNode* child = record->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == "prefix" &&
            child->GetNodeContent().BeforeFirst('/') == wsKey)
            return true;
    return false;
}

// IPv6 records hold networks of any length ("2001:200::/23"); the one that
// holds the address, if any.
std::optional<IpNetwork> NetworkHolding(const wxXmlNode* record, const IpAddress& address)
{
    for (const wxXmlNode* child = record->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE || child->GetName() != "prefix")
            continue;
        const std::optional<IpNetwork> prefix =
            ParseIpNetwork(child->GetNodeContent().Trim(true).Trim(false).utf8_string());
        if (prefix && prefix->Contains(address))
            return prefix;
    }
    return std::nullopt;
}
} // namespace

void IanaRegistry::Load(const wxString& wsPath)
{
    m_bUsable = false;
    if (!wxFileExists(wsPath))
        return;
    // The parser reports its own errors through the log; an unusable file is
    // reported only when a lookup needs it.
    wxLogNull quiet;
    // The toolkit's expat parser has no handler for external entities, so
    // a DOCTYPE that refers to other files never reads them.
    if (!m_doc.Load(wsPath, "UTF-8"))
        return;
    m_bUsable = m_doc.GetRoot() && m_doc.GetRoot()->GetName() == "registry";
}

wxString IanaRegistry::GetUpdated() const
{
    if (!m_bUsable)
        return wxString();
    for (const wxXmlNode* child = m_doc.GetRoot()->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == "updated")
            return child->GetNodeContent();
    return wxString();
}

bool IanaRegistry::Lookup(const wxString& wsAddress, RegistryEntry& entry) const
{
    entry = RegistryEntry();
    if (!m_bUsable)
        return false;
    const wxString wsKey = BlockKey(wsAddress);
    const std::optional<IpAddress> ipv6 = ParseIpAddress(wsAddress.utf8_string());
    const bool bIpv6 = ipv6 && ipv6->bV6;
    for (const wxXmlNode* record = m_doc.GetRoot()->GetChildren(); record; record = record->GetNext())
    {
        if (record->GetType() != wxXML_ELEMENT_NODE || record->GetName() != "record" ||
            !(bIpv6 ? NetworkHolding(record, *ipv6).has_value() : RecordHasPrefix(record, wsKey)))
            continue;
        for (const wxXmlNode* child = record->GetChildren(); child; child = child->GetNext())
        {
            if (child->GetType() != wxXML_ELEMENT_NODE)
                continue;
            if (child->GetName() == "status")
                entry.wsStatus = child->GetNodeContent();
            else if (child->GetName() == "whois")
                entry.wsWhois = child->GetNodeContent();
            // The IPv6 registry names the holder in "description".
            else if (child->GetName() == (bIpv6 ? "description" : "designation"))
                entry.wsDesignation = child->GetNodeContent();
        }
        return true;
    }
    return false;
}

NetworkRange IanaRegistry::Block(const IpBytes& address) const
{
    const wxString wsAddress = FormatIpBytes(address);
    const std::optional<IpAddress> parsed = ParseIpAddress(wsAddress.utf8_string());
    if (!parsed)
        return NetworkRange();
    if (!parsed->bV6)
        return ParseNetworkRange(wxString::Format("%u.0.0.0/8", static_cast<unsigned>(parsed->bytes[0])));
    if (!m_bUsable)
        return NetworkRange();
    for (const wxXmlNode* record = m_doc.GetRoot()->GetChildren(); record; record = record->GetNext())
        if (record->GetType() == wxXML_ELEMENT_NODE && record->GetName() == "record")
            if (const std::optional<IpNetwork> network = NetworkHolding(record, *parsed))
                return ParseNetworkRange(wxString::FromUTF8(network->ToString()));
    return NetworkRange();
}

ServerResolution ResolveWhoIsServer(const IanaRegistry& registry, const wxString& wsAddress,
                                    const wxString& wsDataFileName)
{
    ServerResolution result;
    if (!registry.IsUsable())
    {
        result.wsError =
            _("The IANA data file '") + wsDataFileName + _(" is not available\nPlease choose a different proxy");
        return result;
    }
    RegistryEntry entry;
    registry.Lookup(wsAddress, entry);
    const wxString& wsStatus = entry.wsStatus;
    if (!entry.wsWhois.empty())
    {
        result.bOk = true;
        if (wsStatus == "ALLOCATED" || wsStatus == "LEGACY")
            result.wsHost = entry.wsWhois;
        return result;
    }
    const wxString wsRegistryFile = wsAddress.Contains(":") ? kIanaIpv6RegistryFile : "ipv4-address-space.xml";
    const wxString wsNewFile = _("\nPlease check if a new file ") + wsRegistryFile + _(" is available");
    if (wsStatus == "LEGACY")
        result.wsError = _("The IANA entry points to a Legacy entry: ") + entry.wsDesignation +
                         _("\nPlease choose a different proxy");
    else if (wsStatus == "RESERVED")
        result.wsError =
            _("The IP address points to a Reserved block of addresses: ") + entry.wsDesignation + wsNewFile;
    else if (wsStatus == "UNALLOCATED")
        result.wsError = _("The IP address points to an UNALLOCATED block of addresses: ") + entry.wsDesignation +
                         wsNewFile;
    else
        result.wsError = _("No WhoIs server specified in ") + wsRegistryFile + _("\nDesignation: ") +
                         entry.wsDesignation;
    return result;
}
