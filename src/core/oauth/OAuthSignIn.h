// Signing in with the browser: the authorization-code flow with PKCE
// (S256), the browser sent to the provider and back to a loopback listener,
// the state checked, the code exchanged for tokens. No window: the caller
// opens the browser through a hook and may stop it from another thread.
#pragma once

#include "core/oauth/OAuthProvider.h"
#include "core/oauth/TokenEndpoint.h"

#include <wx/string.h>

#include <functional>
#include <string>

class StopSignal;

struct SignInWaits
{
    int iBrowserMs = 5 * 60 * 1000;  // for the user to sign in and the browser to come back
    TokenWaits token;
};

struct SignInResult
{
    enum class Kind
    {
        SignedIn,
        Failed,  // wsWhy says why, in one sentence and what to do next
        Stopped
    };
    Kind kind = Kind::Failed;
    OAuthTokens tokens;
    wxString wsWhy;
};

// Opens the user's browser at the URL; false when none could be opened.
using OpenBrowserHook = std::function<bool(const std::string& url)>;

// The provider's authorization page for this request (exposed for the tests).
std::string AuthorizationUrl(const OAuthClient& client, const std::string& redirectUri, const std::string& state,
                             const std::string& challenge, const wxString& wsLoginHint);

SignInResult SignInWithBrowser(const OAuthClient& client, const wxString& wsLoginHint, const OpenBrowserHook& openBrowser,
                               const SignInWaits& waits, const StopSignal* stop);
