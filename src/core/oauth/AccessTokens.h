// The tokens of signed-in senders: the refresh token in the keyring (never
// a file of ours), the access token in memory only, refreshed a while
// before it expires or when the server refuses it.
#pragma once

#include "core/oauth/OAuthProvider.h"
#include "core/oauth/TokenEndpoint.h"

#include <wx/string.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <utility>

class PasswordStore;
class StopSignal;

class AccessTokens
{
public:
    enum class Answer
    {
        Ready,
        SignInNeeded,  // none stored, or the provider refused the stored one: wsWhy
        Failed,        // the token endpoint or the keyring failed: wsWhy
        Stopped
    };

    // An access token with less than this left is refreshed before use.
    static constexpr int kRefreshMarginSec = 120;

    AccessTokens(PasswordStore& keyring, TokenWaits waits = TokenWaits()) : m_keyring(keyring), m_waits(waits) {}

    // After a sign-in: the refresh token to the keyring (for this run only
    // when no keyring takes it: false with wsWhy), the access token kept.
    bool Keep(const OAuthClient& client, const wxString& wsUser, const OAuthTokens& tokens, wxString& wsWhy,
              const StopSignal* stop = nullptr);

    // A usable access token; bRenew when the server refused the last one.
    Answer Get(const OAuthClient& client, const wxString& wsUser, bool bRenew, std::string& token, wxString& wsWhy,
               const StopSignal* stop = nullptr);

    // The keyring's name for the provider's refresh tokens.
    static wxString KeyringServer(const OAuthClient& client);

private:
    using Key = std::pair<std::string, wxString>;  // token endpoint, user
    struct Cached
    {
        std::string access;
        std::chrono::system_clock::time_point expires;
    };

    PasswordStore& m_keyring;
    TokenWaits m_waits;
    std::mutex m_mutex;
    std::map<Key, Cached> m_cache;
};
