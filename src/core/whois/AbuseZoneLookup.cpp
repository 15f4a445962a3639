#include "core/whois/AbuseZoneLookup.h"

#include "core/whois/WhoIsAnswerScan.h"

#include <algorithm>
#include <sstream>

std::string AbuseZoneQueryName(const IpAddress& address, const std::string& zone)
{
    static const char kHex[] = "0123456789abcdef";
    std::string name;
    if (address.bV6)
        for (int i = 15; i >= 0; --i)
        {
            name += kHex[address.bytes[static_cast<size_t>(i)] & 0xf];
            name += '.';
            name += kHex[address.bytes[static_cast<size_t>(i)] >> 4];
            name += '.';
        }
    else
        for (int i = 3; i >= 0; --i)
            name += std::to_string(address.bytes[static_cast<size_t>(i)]) + ".";
    return name + zone;
}

AbuseZoneResult LookUpAbuseZone(const IpAddress& address, const std::string& zone, const DnsOptions& options,
                                const StopSignal& stop)
{
    AbuseZoneResult result;
    const std::string name = AbuseZoneQueryName(address, zone);
    const DnsAnswer answer = ResolveTxt(name, options, stop);
    result.outcome = answer.outcome;
    for (const std::string& text : answer.values)
    {
        std::istringstream words(text);
        std::string word;
        while (words >> word)
        {
            word.erase(0, word.find_first_not_of("<\"'(,;"));
            word.erase(word.find_last_not_of(">\"'),;.") + 1);
            if (IsUsableAbuseAddress(wxString::FromUTF8(word)) &&
                std::find(result.emails.begin(), result.emails.end(), word) == result.emails.end())
                result.emails.push_back(word);
        }
    }
    if (answer.outcome == DnsAnswer::Outcome::Answered && result.emails.empty())
        result.outcome = DnsAnswer::Outcome::NoRecords;
    if (!result.emails.empty())
        result.line = "The abuse-contact zone " + zone + " names " + result.emails.front() + " for " +
                      address.ToString() + ".";
    else if (answer.outcome != DnsAnswer::Outcome::Stopped)
        result.line = "The abuse-contact zone " + zone + " names no abuse address for " + address.ToString() +
                      (answer.error.empty() ? std::string(".") : ": " + answer.error + ".");
    return result;
}
