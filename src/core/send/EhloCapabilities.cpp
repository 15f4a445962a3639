#include "core/send/EhloCapabilities.h"

#include <algorithm>
#include <sstream>

namespace
{
std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}
} // namespace

bool EhloCapabilities::Offers(const std::string& sMethod) const
{
    return std::find(authMethods.begin(), authMethods.end(), sMethod) != authMethods.end();
}

EhloCapabilities ParseEhloReply(const std::string& sReply)
{
    EhloCapabilities caps;
    std::istringstream lines(sReply);
    std::string line;
    bool bFirst = true;
    while (std::getline(lines, line))
    {
        if (bFirst)
        {
            bFirst = false;
            continue;
        }
        // "250-KEYWORD params" or "250 KEYWORD params" on the last line.
        if (line.size() < 4 || line.compare(0, 3, "250") != 0 || (line[3] != '-' && line[3] != ' '))
            continue;
        std::istringstream words(line.substr(4));
        std::string keyword;
        if (!(words >> keyword))
            continue;
        keyword = Upper(keyword);
        if (keyword == "STARTTLS")
            caps.bStartTls = true;
        else if (keyword == "8BITMIME")
            caps.b8BitMime = true;
        else if (keyword == "AUTH" || keyword.compare(0, 5, "AUTH=") == 0)
        {
            // Older servers write "AUTH=LOGIN PLAIN" beside or instead of "AUTH LOGIN PLAIN".
            caps.bAuth = true;
            if (keyword.size() > 5)
                caps.authMethods.push_back(keyword.substr(5));
            for (std::string method; words >> method;)
                caps.authMethods.push_back(Upper(method));
        }
    }
    return caps;
}
