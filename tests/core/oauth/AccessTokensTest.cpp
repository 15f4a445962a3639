// The access token kept between reports: cached while it lasts, refreshed
// with the refresh token from a throwaway keyring, and a revoked sign-in
// asked for again. Run by ctest under tests/servers/with-keyring.sh.
#include "core/oauth/AccessTokens.h"
#include "core/oauth/OAuthSignIn.h"
#include "core/send/PasswordStore.h"
#include "servers/OAuthTestServer.h"

#include <gtest/gtest.h>

#include <cstdlib>

using norvex_test::OAuthTestServer;
using norvex_test::TestBrowser;

namespace
{
const wxString kUser = "desk@reporter.example";

bool OnKeyring()
{
    const char* mode = std::getenv("NORVEX_KEYRING_TEST");
    return mode && std::string(mode) == "keyring";
}

OAuthTokens SignedIn(const OAuthTestServer& server)
{
    TestBrowser browser;
    SignInWaits waits;
    waits.iBrowserMs = 20000;
    const SignInResult result = SignInWithBrowser(
        server.Client(), kUser, [&browser](const std::string& url) { return browser.Open(url); }, waits, nullptr);
    browser.Finish();
    EXPECT_EQ(result.kind, SignInResult::Kind::SignedIn) << result.wsWhy;
    return result.tokens;
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(OAuthKeyring, CachedRefreshedAndRevoked)
{
    if (!OnKeyring())
        GTEST_SKIP() << "runs under tests/servers/with-keyring.sh keyring";
    OAuthTestServer server;
    const OAuthClient client = server.Client();
    const OAuthTokens tokens = SignedIn(server);
    wxString wsWhy;
    std::string token;
    {
        PasswordStore keyring;
        AccessTokens kept(keyring);
        ASSERT_TRUE(kept.Keep(client, kUser, tokens, wsWhy)) << wsWhy;
        // While it lasts, the access token is used as it is: no request.
        ASSERT_EQ(kept.Get(client, kUser, false, token, wsWhy), AccessTokens::Answer::Ready) << wsWhy;
        EXPECT_EQ(token, tokens.access);
        EXPECT_EQ(Count(server.RequestLog(), "refresh_token\", \"refresh_token"), 0u);
    }
    // The next run of the program finds the refresh token in the keyring only.
    PasswordStore keyring;
    wxString wsStored;
    ASSERT_EQ(keyring.Lookup(AccessTokens::KeyringServer(client), kUser, wsStored, wsWhy), PasswordStore::Answer::Found);
    EXPECT_EQ(wsStored.utf8_string(), tokens.refresh);
    AccessTokens next(keyring);
    ASSERT_EQ(next.Get(client, kUser, false, token, wsWhy), AccessTokens::Answer::Ready) << wsWhy;
    EXPECT_NE(token, tokens.access);
    EXPECT_EQ(Count(server.RequestLog(), "\"grant_type\": \"refresh_token\""), 1u);
    // A refused token is renewed even though it has not expired by our clock.
    std::string renewed;
    ASSERT_EQ(next.Get(client, kUser, true, renewed, wsWhy), AccessTokens::Answer::Ready) << wsWhy;
    EXPECT_NE(renewed, token);

    // Revoked at the provider: the user is asked to sign in again, and the
    // revoked token is not tried again this run.
    server.Post("/revoke", "token=" + tokens.refresh);
    EXPECT_EQ(next.Get(client, kUser, true, token, wsWhy), AccessTokens::Answer::SignInNeeded);
    EXPECT_NE(wsWhy.Find("sign in again"), wxNOT_FOUND) << wsWhy;
    const size_t requests = Count(server.RequestLog(), "POST /token");
    EXPECT_EQ(next.Get(client, kUser, false, token, wsWhy), AccessTokens::Answer::SignInNeeded);
    EXPECT_EQ(Count(server.RequestLog(), "POST /token"), requests);
    EXPECT_EQ(wsWhy.utf8_string().find(tokens.refresh), std::string::npos);
}

TEST(OAuthKeyring, TokenAboutToExpireIsRefreshedBeforeUse)
{
    if (!OnKeyring())
        GTEST_SKIP() << "runs under tests/servers/with-keyring.sh keyring";
    OAuthTestServer server({"--expires-in", "30"});
    const OAuthClient client = server.Client();
    const OAuthTokens tokens = SignedIn(server);
    PasswordStore keyring;
    AccessTokens kept(keyring);
    wxString wsWhy;
    ASSERT_TRUE(kept.Keep(client, kUser, tokens, wsWhy)) << wsWhy;
    std::string token;
    ASSERT_EQ(kept.Get(client, kUser, false, token, wsWhy), AccessTokens::Answer::Ready) << wsWhy;
    EXPECT_NE(token, tokens.access);
    EXPECT_EQ(Count(server.RequestLog(), "\"grant_type\": \"refresh_token\""), 1u);

    // Never signed in: said so, nothing asked of the provider.
    EXPECT_EQ(kept.Get(client, "other@reporter.example", false, token, wsWhy), AccessTokens::Answer::SignInNeeded);
    EXPECT_EQ(Count(server.RequestLog(), "POST /token"), 2u);
}

} // namespace
