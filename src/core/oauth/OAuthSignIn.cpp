/*
 * Runs one browser sign-in from start to finish and returns the tokens, which the caller has to
 * store. The steps depend on their order: the client is checked, the listener opened to learn its
 * port, the random texts made, the browser sent off, and the code that comes back exchanged at the
 * token endpoint. Each step that fails ends the sign-in with a message. The listener is a local
 * object, so early returns close it as well.
 */
#include "core/oauth/OAuthSignIn.h"

#include "core/net/HttpFetch.h"
#include "core/net/StopSignal.h"
#include "core/oauth/LoopbackRedirect.h"
#include "core/oauth/Pkce.h"

#include <wx/intl.h>

#include <openssl/crypto.h>

namespace
{
SignInResult Failed(const wxString& wsWhy)
{
    // The kind is Failed by default, so only the message needs setting.
    SignInResult result;
    result.wsWhy = wsWhy;
    return result;
}

SignInResult Stopped()
{
    SignInResult result;
    result.kind = SignInResult::Kind::Stopped;
    return result;
}
} // namespace

std::string AuthorizationUrl(const OAuthClient& client, const std::string& redirectUri, const std::string& state,
                             const std::string& challenge, const wxString& wsLoginHint)
{
    std::vector<std::pair<std::string, std::string>> fields = {
        {"response_type", "code"},        {"client_id", client.clientId}, {"redirect_uri", redirectUri},
        {"scope", client.scope},          {"state", state},               {"code_challenge", challenge},
        {"code_challenge_method", "S256"},
    };
    if (!wsLoginHint.empty())
        fields.emplace_back("login_hint", std::string(wsLoginHint.utf8_str()));
    // Google hands out a refresh token only when asked for offline access.
    fields.emplace_back("access_type", "offline");
    // An authorization address that already has a query is extended with an ampersand; a second
    // question mark would spoil its fields.
    return client.authUrl + (client.authUrl.find('?') == std::string::npos ? "?" : "&") + FormEncoded(fields);
}

SignInResult SignInWithBrowser(const OAuthClient& client, const wxString& wsLoginHint, const OpenBrowserHook& openBrowser,
                               const SignInWaits& waits, const StopSignal* stop)
{
    const wxString wsCheck = CheckOAuthClient(client);
    if (!wsCheck.empty())
        return Failed(wsCheck);
    LoopbackRedirect redirect;
    wxString wsWhy;
    if (!redirect.Listen(wsWhy))
        return Failed(wsWhy);
    // 48 random bytes give 64 characters of base64url, within the 43 to 128 that PKCE allows for a
    // verifier; the 24 of the state give 32.
    std::string verifier = RandomUrlSafeText(48);
    const std::string state = RandomUrlSafeText(24);
    if (verifier.empty() || state.empty())
        return Failed(_("The system's random source failed; nothing was sent."));
    // Kept in a variable because the token request must repeat the very address the authorization
    // request named, port included.
    const std::string redirectUri = redirect.RedirectUri();
    // The port is already listening, so a redirect that arrives before Wait is called queues up.
    // Only the hash of the verifier goes into this URL.
    if (!openBrowser(AuthorizationUrl(client, redirectUri, state, S256Challenge(verifier), wsLoginHint)))
        return Failed(_("No web browser could be opened for the sign-in. Set a default browser for the desktop and "
                        "sign in again."));
    const RedirectResult back = redirect.Wait(state, waits.iBrowserMs, stop);
    switch (back.kind)
    {
    case RedirectResult::Kind::Code:
        break;
    case RedirectResult::Kind::Stopped:
        return Stopped();
    case RedirectResult::Kind::TimedOut:
        return Failed(wxString::Format(_("The browser did not come back within %d seconds. Sign in again."),
                                       waits.iBrowserMs / 1000));
    // Refused, Bad and Failed all bring their own message.
    default:
        return Failed(back.wsWhy);
    }
    // The verifier itself is shown to the provider here for the first time; it hashes it and
    // compares the result with the challenge sent earlier.
    TokenAnswer answer = RequestTokens(client,
                                       {{"grant_type", "authorization_code"},
                                        {"code", back.code},
                                        {"redirect_uri", redirectUri},
                                        {"code_verifier", verifier}},
                                       waits.token, stop);
    OPENSSL_cleanse(verifier.data(), verifier.size());
    if (answer.kind == TokenAnswer::Kind::Stopped)
        return Stopped();
    if (answer.kind != TokenAnswer::Kind::Tokens)
        return Failed(answer.wsWhy);
    // A renewal may come back without a refresh token, but a first sign-in may not: there would be
    // nothing to renew the access token with once it expires.
    if (answer.tokens.refresh.empty())
        return Failed(_("The provider gave no refresh token, so the sign-in would not last; check that the scope "
                        "allows offline access and sign in again."));
    SignInResult result;
    result.kind = SignInResult::Kind::SignedIn;
    result.tokens = answer.tokens;
    return result;
}
