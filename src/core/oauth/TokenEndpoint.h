// The provider's token endpoint: an authorization code or a refresh token
// exchanged for tokens, over HTTPS with bounded waits and a Stop.
#pragma once

#include "core/oauth/OAuthProvider.h"

#include <wx/string.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

class StopSignal;

struct OAuthTokens
{
    std::string access;
    std::string refresh;  // empty when the answer brought none (a refresh keeps the old one)
    std::chrono::system_clock::time_point expires;
};

struct TokenWaits
{
    long lConnectSec = 20;
    long lTotalSec = 60;
};

struct TokenAnswer
{
    enum class Kind
    {
        Tokens,
        Refused,   // the provider's error answer; bSignInAgain for invalid_grant
        Failed,    // no usable answer: wsWhy
        Stopped
    };
    Kind kind = Kind::Failed;
    bool bSignInAgain = false;
    OAuthTokens tokens;
    wxString wsWhy;
};

// The largest answer read; a token answer is a few kilobytes.
inline constexpr long long kMaxTokenAnswerBytes = 64 * 1024;

// POSTs the grant's fields (client_id and client_secret added) to the token endpoint.
TokenAnswer RequestTokens(const OAuthClient& client, std::vector<std::pair<std::string, std::string>> fields,
                          const TokenWaits& waits, const StopSignal* stop);

// The answer's body read as the endpoint's JSON (exposed for the fuzzer).
TokenAnswer ReadTokenAnswer(const std::string& body, long lHttpStatus);
