// The local copies of IANA's IPv4 address-space registry and IPv6 unicast
// registry: which WHOIS server answers for the block of an address.
#pragma once

#include "core/whois/NetworkRange.h"

#include <wx/string.h>
#include <wx/xml/xml.h>

// The IPv6 registry's file name in the data directory and at IANA.
constexpr const char* kIanaIpv6RegistryFile = "ipv6-unicast-address-assignments.xml";

// What the registry says about one block.
struct RegistryEntry
{
    wxString wsWhois;
    wxString wsStatus;
    wxString wsDesignation;
};

class IanaRegistry
{
public:
    // Reads the file as UTF-8; a missing file, bad XML or a root other than
    // "registry" leaves the registry unusable. External entities are never
    // loaded.
    void Load(const wxString& wsPath);
    bool IsUsable() const { return m_bUsable; }

    // The text of the registry's first "updated" element (empty when it has none).
    wxString GetUpdated() const;

    // Looks up the block of an address (already trimmed); fills the entry
    // from the first record whose prefix matches and returns whether one did.
    // An IPv4 address matches the /8 prefix of its first part as typed, an
    // IPv6 address the first network prefix that holds it.
    bool Lookup(const wxString& wsAddress, RegistryEntry& entry) const;

    // The block IANA gives the registry that answers for an address: the /8
    // of an IPv4 address (whether or not the file is usable: every IPv4
    // record is one), the network of the IPv6 record that holds an IPv6
    // address; invalid when there is none.
    NetworkRange Block(const IpBytes& address) const;

private:
    wxXmlDocument m_doc;
    bool m_bUsable = false;
};

// The server a "Default - IANA" query should use, or the message that refuses it.
struct ServerResolution
{
    bool bOk = false;
    // The registry's host; empty when the registry names a server whose
    // block is neither allocated nor legacy, so the query goes on with the
    // choice's own text.
    wxString wsHost;
    wxString wsError;
};

// wsDataFileName is the registry's file name as configured, shown when the
// registry cannot be used.
ServerResolution ResolveWhoIsServer(const IanaRegistry& registry, const wxString& wsAddress,
                                    const wxString& wsDataFileName);
