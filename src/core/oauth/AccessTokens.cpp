/*
 * Hands out access tokens from a cache in memory and renews them with the refresh token kept in
 * the keyring. Keep fills both places after a sign-in; Get answers from the cache while the token
 * has enough life left, and otherwise reads the keyring, asks the token endpoint and caches what
 * comes back. The mutex guards the cache alone and is released before keyring or network work, so
 * a slow provider does not hold up callers whose token is cached.
 */
#include "core/oauth/AccessTokens.h"

#include "core/net/StopSignal.h"
#include "core/send/PasswordStore.h"

#include <wx/intl.h>

#include <openssl/crypto.h>

namespace
{
void Cleanse(std::string& s)
{
    OPENSSL_cleanse(s.data(), s.size());
    s.clear();
}

wxString SignInAgain()
{
    return _("This sender is not signed in (or the provider no longer accepts its sign-in): sign in again with "
             "the browser in its configuration.");
}
} // namespace

wxString AccessTokens::KeyringServer(const OAuthClient& client)
{
    // The token URL is part of the name, so one user's refresh tokens from two providers do not
    // overwrite each other.
    return "oauth2 " + wxString::FromUTF8(client.tokenUrl);
}

bool AccessTokens::Keep(const OAuthClient& client, const wxString& wsUser, const OAuthTokens& tokens,
                        wxString& wsWhy, const StopSignal* stop)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_cache[{client.tokenUrl, wsUser}] = {tokens.access, tokens.expires};
    }
    // Runs after the cache is filled: when this returns false the access token can still be used.
    return m_keyring.Store(KeyringServer(client), wsUser, wxString::FromUTF8(tokens.refresh), wsWhy, stop);
}

AccessTokens::Answer AccessTokens::Get(const OAuthClient& client, const wxString& wsUser, bool bRenew,
                                       std::string& token, wxString& wsWhy, const StopSignal* stop)
{
    const Key key{client.tokenUrl, wsUser};
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_cache.find(key);
        // With a margin of 120 seconds, a token that expires at 12:00:00 is handed out until just
        // before 11:58:00.
        if (found != m_cache.end() && !bRenew &&
            found->second.expires - std::chrono::seconds(kRefreshMarginSec) > std::chrono::system_clock::now())
        {
            token = found->second.access;
            return Answer::Ready;
        }
        if (found != m_cache.end())
        {
            Cleanse(found->second.access);
            m_cache.erase(found);
        }
    }
    wxString wsRefresh;
    const wxString wsServer = KeyringServer(client);
    switch (m_keyring.Lookup(wsServer, wsUser, wsRefresh, wsWhy, stop))
    {
    case PasswordStore::Answer::Found:
        break;
    case PasswordStore::Answer::NotStored:
        wsWhy = SignInAgain();
        return Answer::SignInNeeded;
    case PasswordStore::Answer::NoKeyring:
        // A lookup cut short by the stop signal can end here too, and must not be reported as a
        // keyring error.
        if (stop && stop->Raised())
            return Answer::Stopped;
        wsWhy = wxString::Format(_("The sign-in could not be read from the keyring: %s."), wsWhy);
        return Answer::Failed;
    }
    std::string refresh(wsRefresh.utf8_str());
    TokenAnswer answer =
        RequestTokens(client, {{"grant_type", "refresh_token"}, {"refresh_token", refresh}}, m_waits, stop);
    Cleanse(refresh);
    switch (answer.kind)
    {
    case TokenAnswer::Kind::Tokens:
        break;
    case TokenAnswer::Kind::Stopped:
        return Answer::Stopped;
    case TokenAnswer::Kind::Refused:
        // Other refusals leave the refresh token stored, so a later call can try it again.
        if (answer.bSignInAgain)
        {
            // Revoked or expired: not taken again this run.
            m_keyring.Forget(wsServer, wsUser);
            wsWhy = SignInAgain() + "\n" + answer.wsWhy;
            return Answer::SignInNeeded;
        }
        wsWhy = answer.wsWhy;
        return Answer::Failed;
    case TokenAnswer::Kind::Failed:
        wsWhy = answer.wsWhy;
        return Answer::Failed;
    }
    // A provider that rotates refresh tokens sends the next one to keep.
    if (!answer.tokens.refresh.empty())
    {
        wxString wsStoreWhy;
        // The outcome is not reported: the access token just received is usable either way.
        m_keyring.Store(wsServer, wsUser, wxString::FromUTF8(answer.tokens.refresh), wsStoreWhy, stop);
        Cleanse(answer.tokens.refresh);
    }
    token = answer.tokens.access;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cache[key] = {answer.tokens.access, answer.tokens.expires};
    return Answer::Ready;
}
