// The WhoIs side: the registry file with the address looked up in it, and
// the answer of a WHOIS server arriving in chunks.
#include "FuzzInputs.h"

#include "core/text/TextDecoding.h"
#include "core/whois/AddressCheck.h"
#include "core/whois/IanaRegistry.h"
#include "core/whois/WhoIsWire.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <unistd.h>

namespace
{
using norvex_fuzz::Fail;

// The registry is read from a file: one scratch file per process.
class ScratchFile
{
public:
    ScratchFile()
        : m_wsPath(wxFileName(wxFileName::GetTempDir(), wxString::Format("norvex-fuzz-%d.xml", int(::getpid())))
                       .GetFullPath())
    {
    }
    ~ScratchFile() { wxRemoveFile(m_wsPath); }

    const wxString& Write(std::string_view bytes) const
    {
        wxFFile file(m_wsPath, "wb");
        if (!file.IsOpened() || file.Write(bytes.data(), bytes.size()) != bytes.size() || !file.Close())
            Fail("cannot write the scratch registry file");
        return m_wsPath;
    }

private:
    const wxString m_wsPath;
};

bool IsUtf8WithoutBomOrNul(std::string_view bytes)
{
    return bytes.find('\0') == std::string_view::npos && bytes.find("\xEF\xBB\xBF") == std::string_view::npos &&
           IsUtf8(bytes);
}
} // namespace

namespace norvex_fuzz
{
// The first line is the address, the rest the registry file.
void ReadWhoIsRegistry(std::string_view bytes)
{
    static const ScratchFile scratch;
    const size_t iBreak = bytes.find('\n');
    const wxString wsAddress = TextOf(bytes.substr(0, iBreak));
    const std::string_view xml = iBreak == std::string_view::npos ? std::string_view() : bytes.substr(iBreak + 1);

    wxString wsCanonical;
    if (CheckWhoIsAddress(wsAddress, &wsCanonical).empty() && wsCanonical.length() > 15)
        Fail("an accepted address whose canonical form is not dotted decimal");
    std::string query;
    if (ToWhoIsQueryBytes(wsAddress, query) &&
        (query.size() > kMaxWhoIsQueryBytes || query.find_first_of("\r\n") != std::string::npos ||
         MakeWhoIsQueryLine(wsAddress) != query + "\r\n"))
        Fail("a query line that is too long or holds a line break");

    IanaRegistry registry;
    registry.Load(scratch.Write(xml));
    registry.GetUpdated();
    const ServerResolution resolved = ResolveWhoIsServer(registry, wsAddress, "ipv4-address-space.xml");
    if (resolved.bOk == !resolved.wsError.empty())
        Fail("a server resolution that is both or neither usable and refused");
}

// The IPv6 unicast registry: the first line is the address, the rest the file.
void ReadIpv6Registry(std::string_view bytes)
{
    static const ScratchFile scratch;
    const size_t iBreak = bytes.find('\n');
    const wxString wsAddress = TextOf(bytes.substr(0, iBreak));
    const std::string_view xml = iBreak == std::string_view::npos ? std::string_view() : bytes.substr(iBreak + 1);

    IanaRegistry registry;
    registry.Load(scratch.Write(xml));
    RegistryEntry entry;
    const bool bFound = registry.Lookup(wsAddress, entry);
    // Hex digits are read without regard to case: the address written the other way finds the same block.
    RegistryEntry other;
    if (wsAddress.Contains(":") && (registry.Lookup(wsAddress.Upper(), other) != bFound ||
                                    other.wsWhois != entry.wsWhois || other.wsStatus != entry.wsStatus))
        Fail("an IPv6 address finds another block in capitals");
    const ServerResolution resolved = ResolveWhoIsServer(registry, wsAddress, kIanaIpv6RegistryFile);
    if (resolved.bOk == !resolved.wsError.empty())
        Fail("a server resolution that is both or neither usable and refused");
}

// The first byte sets the chunk size, the rest is the answer.
void ReadWhoIsAnswer(std::string_view bytes)
{
    if (bytes.empty())
        return;
    const size_t iChunk = 1 + static_cast<unsigned char>(bytes[0]) % kWhoIsReadBytes;
    const std::string_view answer = bytes.substr(1);
    WhoIsChunkDecoder decoder;
    wxString wsText;
    for (size_t at = 0; at < answer.size(); at += iChunk)
    {
        const std::string_view chunk = answer.substr(at, iChunk);
        wxString wsChunk;
        decoder.Decode(chunk.data(), chunk.size(), wsChunk);
        wsText += wsChunk;
    }
    wsText += decoder.Flush();
    // UTF-8 cut anywhere by the reads reads as if it had come in one piece.
    if (IsUtf8WithoutBomOrNul(answer) && wsText != wxString::FromUTF8(answer.data(), answer.size()))
        Fail("UTF-8 split across reads decodes differently");
}
} // namespace norvex_fuzz
