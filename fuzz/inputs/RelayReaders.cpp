// The passes that read a pasted message for a report: the Received-chain walk,
// and the decoding of encoded text parts that munging searches.
#include "FuzzInputs.h"

#include "core/text/EncodedParts.h"
#include "core/text/OwnAddresses.h"
#include "core/text/ReceivedChain.h"

namespace
{
using norvex_fuzz::Fail;

bool Inside(std::string_view text, const ByteRange& r)
{
    return r.start <= text.size() && r.length <= text.size() - r.start;
}
} // namespace

namespace norvex_fuzz
{
// The first line is the trusted list, the rest the message.
void ReadReceivedChain(std::string_view bytes)
{
    const size_t lineEnd = bytes.find('\n');
    const std::string_view list = bytes.substr(0, lineEnd);
    const std::string_view message = lineEnd == std::string_view::npos ? std::string_view() : bytes.substr(lineEnd + 1);
    const NetworkList networks = ParseNetworkList(list);
    const TrustedNetworks trusted(networks.networks);

    const std::vector<ReceivedHop> hops = ReadReceivedHops(message);
    size_t previousEnd = 0;
    for (const ReceivedHop& hop : hops)
    {
        if (!Inside(message, hop.header) || hop.header.start < previousEnd)
            Fail("a Received header lies outside the text or overlaps the one before");
        previousEnd = hop.header.End();
        if (hop.address)
        {
            if (!Inside(message, hop.addressText) || hop.addressText.start < hop.header.start ||
                hop.addressText.End() > hop.header.End())
                Fail("an address lies outside its Received header");
            else if (ParseIpAddress(message.substr(hop.addressText.start, hop.addressText.length)) != hop.address)
                Fail("the text selected for an address does not read as that address");
        }
        const std::string_view header = message.substr(hop.header.start, hop.header.length);
        if (ReceivedDate(header).find_first_of("\r\n") != std::string::npos)
            Fail("a Received date spans lines");
        ReceivedFor(header);
    }
    const RelayFinding finding = FindRelay(hops, trusted);
    if (finding.verdict == RelayVerdict::Found && (!finding.hop.address || trusted.IsTrusted(*finding.hop.address)))
        Fail("the relay found has no address or a trusted one");
}

// Munges a message for the addresses "jm@jmason.org" and "Jane.Doe@home.example":
// afterwards none of them may be left in the text.
void ReadEncodedParts(std::string_view message)
{
    static const std::vector<OwnAddress> own = ParseOwnAddresses("jm@jmason.org\nJane.Doe@home.example").addresses;
    const auto holds = [](std::string_view text) { return !FindOwnAddresses(text, own).empty(); };
    const EncodedPartPlan plan = PlanEncodedPartDecoding(message, holds);
    size_t end = 0;
    for (const TextEdit& edit : plan.edits)
    {
        if (!Inside(message, edit.range) || edit.range.start < end)
            Fail("an edit of an encoded part is out of order or outside the text");
        end = edit.range.End();
    }
    if (end > message.size())
        return;
    std::string decoded = ApplyEdits(message, plan.edits);
    TextEdits munge;
    for (const ByteRange& r : FindOwnAddresses(decoded, own))
        munge.push_back({r, "**Deleted**"});
    decoded = ApplyEdits(decoded, munge);
    if (!FindOwnAddresses(decoded, own).empty())
        Fail("an address is still there after munging");
}
} // namespace norvex_fuzz
