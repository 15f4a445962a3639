// The passes that read a pasted message for a report: the Received-chain walk,
// and the decoding of encoded text parts and header words that munging searches.
#include "FuzzInputs.h"

#include "core/text/EncodedParts.h"
#include "core/text/EncodedWords.h"
#include "core/text/Munging.h"
#include "core/text/OwnAddresses.h"
#include "core/text/ReceivedChain.h"

namespace
{
using norvex_fuzz::Fail;

bool Inside(std::string_view text, const ByteRange& r)
{
    return r.start <= text.size() && r.length <= text.size() - r.start;
}

// Edits lie inside the text, in order, without overlapping; false (and a
// failure) when they do not, as they could then not be applied.
bool EditsInOrder(std::string_view text, const TextEdits& edits, const char* what)
{
    size_t end = 0;
    for (const TextEdit& edit : edits)
    {
        if (!Inside(text, edit.range) || edit.range.start < end)
        {
            Fail(std::string("an edit of an ") + what + " is out of order or outside the text");
            return false;
        }
        end = edit.range.End();
    }
    return true;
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
// afterwards none of them may be left in the text, nor in its encoded header words.
void ReadEncodedParts(std::string_view message)
{
    static const std::vector<OwnAddress> own = ParseOwnAddresses("jm@jmason.org\nJane.Doe@home.example").addresses;
    const auto holds = [](std::string_view text) { return !FindOwnAddresses(text, own).empty(); };
    const EncodedPartPlan plan = PlanEncodedPartDecoding(message, holds);
    if (!EditsInOrder(message, plan.edits, "encoded part"))
        return;
    std::string decoded = ApplyEdits(message, plan.edits);
    const MungePlan words = PlanEncodedWordMunge(decoded, "", own, "**Deleted**");
    if (!EditsInOrder(decoded, words.edits, "encoded word"))
        return;
    decoded = ApplyEdits(decoded, words.edits);
    decoded = MungedText(decoded, "", own, "**Deleted**");
    if (!FindOwnAddresses(decoded, own).empty())
        Fail("an address is still there after munging");
    // Neither a reader that keeps to the rules nor a forgiving one finds an address in the words.
    ForEachHeaderBlock(decoded, [&decoded](const HeaderBlock& block) {
        for (const MailHeader& header : block.headers)
        {
            const std::string_view value = std::string_view(decoded).substr(header.value.start, header.value.length);
            for (const EncodedWordRun& run : FindEncodedWords(value))
                if (!FindOwnAddresses(run.text, own).empty())
                    Fail("an address is still there in an encoded word after munging");
            for (const EncodedWordRun& run : FindEncodedWordsForgivingly(value))
                if (!FindOwnAddresses(run.text, own).empty())
                    Fail("an address is still there in a damaged encoded word after munging");
        }
    });
}
} // namespace norvex_fuzz
