// What a mail server offers in its answer to EHLO.
#pragma once

#include <string>
#include <vector>

struct EhloCapabilities
{
    bool bStartTls = false;
    bool b8BitMime = false;
    bool bAuth = false;                    // an AUTH line was there
    std::vector<std::string> authMethods;  // its mechanisms, upper case

    bool Offers(const std::string& sMethod) const;
};

// Reads the lines of a 250 reply after the first (the first greets); each
// line is a keyword and its parameters. Unknown keywords, stray bytes and
// lines without a reply code are passed over.
EhloCapabilities ParseEhloReply(const std::string& sReply);
