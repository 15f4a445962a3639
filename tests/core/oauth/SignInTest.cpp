// Signing in with the browser against a local authorization server: the
// test plays the browser, and plays the other programs that may knock on
// the listener too.
#include "core/net/StopSignal.h"
#include "core/oauth/OAuthSignIn.h"
#include "core/oauth/Pkce.h"
#include "servers/OAuthTestServer.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

using norvex_test::OAuthTestServer;
using norvex_test::TestBrowser;
using norvex_test::UrlParameter;

namespace
{
SignInWaits ShortWaits()
{
    SignInWaits waits;
    waits.iBrowserMs = 20000;
    waits.token.lTotalSec = 20;
    return waits;
}

SignInResult SignIn(const OAuthClient& client, TestBrowser& browser, const SignInWaits& waits = ShortWaits(),
                    const StopSignal* stop = nullptr)
{
    return SignInWithBrowser(client, "desk@reporter.example",
                             [&browser](const std::string& url) { return browser.Open(url); }, waits, stop);
}

void ExpectNoSecretIn(const wxString& wsText, const std::string& secret)
{
    if (!secret.empty())
        EXPECT_EQ(wsText.utf8_string().find(secret), std::string::npos) << wsText;
}

TEST(OAuthSignIn, CodeFlowWithPkceBringsTokens)
{
    OAuthTestServer server;
    ASSERT_TRUE(server.Running());
    TestBrowser browser;
    const SignInResult result = SignIn(server.Client(), browser);
    ASSERT_EQ(result.kind, SignInResult::Kind::SignedIn) << result.wsWhy;
    EXPECT_FALSE(result.tokens.access.empty());
    EXPECT_FALSE(result.tokens.refresh.empty());
    EXPECT_GT(result.tokens.expires, std::chrono::system_clock::now() + std::chrono::minutes(50));

    // The browser was sent with an S256 challenge and came back to 127.0.0.1;
    // the verifier sent with the code matches it (the server checked) and
    // the browser was told it may close the page.
    const std::string url = browser.OpenedUrl();
    EXPECT_EQ(UrlParameter(url, "code_challenge_method"), "S256");
    EXPECT_EQ(UrlParameter(url, "code_challenge").size(), 43u);
    EXPECT_EQ(UrlParameter(url, "redirect_uri").rfind("http://127.0.0.1:", 0), 0u) << url;
    EXPECT_GE(UrlParameter(url, "state").size(), 32u);
    EXPECT_EQ(UrlParameter(url, "login_hint"), "desk@reporter.example");
    const auto visits = browser.Finish();
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_EQ(visits[0].lStatus, 200);
    EXPECT_NE(visits[0].body.find("Signed in"), std::string::npos) << visits[0].body;
    const std::string log = server.RequestLog();
    EXPECT_NE(log.find("\"grant_type\": \"authorization_code\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"code_verifier\": "), std::string::npos) << log;

    // Known test vector (RFC 7636, appendix B).
    EXPECT_EQ(S256Challenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
    EXPECT_NE(RandomUrlSafeText(32), RandomUrlSafeText(32));
}

// What comes back to the listener other than the provider's good redirect:
// each a sentence, no token, and the listener closed after it.
TEST(OAuthSignIn, BadRedirectsEndTheSignInWithASentence)
{
    struct Case
    {
        std::vector<std::string> visits;
        SignInResult::Kind kind;
        const char* says;
    };
    const Case cases[] = {
        {{"/signed-in?state=forged&code=abc"}, SignInResult::Kind::Failed, "a state this program did not send"},
        {{"/signed-in?state=STATE"}, SignInResult::Kind::Failed, "without an authorization code"},
        {{"/signed-in?state=STATE&error=access_denied&error_description=%3Cb%3Eno%3C%2Fb%3E"},
         SignInResult::Kind::Failed, "did not grant the sign-in: access_denied (<b>no</b>)"},
        // Another local program first (answered 404, the wait goes on), then
        // a code the provider never issued: the token endpoint refuses it.
        {{"/favicon.ico", "/signed-in?state=STATE&code=never-issued", "/signed-in?state=STATE&code=again"},
         SignInResult::Kind::Failed, "invalid_grant"},
    };
    for (const Case& c : cases)
    {
        OAuthTestServer server;
        TestBrowser browser;
        browser.Instead(c.visits);
        const SignInResult result = SignIn(server.Client(), browser);
        EXPECT_EQ(result.kind, c.kind);
        EXPECT_NE(result.wsWhy.utf8_string().find(c.says), std::string::npos) << result.wsWhy;
        EXPECT_TRUE(result.tokens.access.empty());
        const auto visits = browser.Finish();
        ASSERT_EQ(visits.size(), c.visits.size());
        if (c.visits.size() > 1)
        {
            EXPECT_EQ(visits[0].lStatus, 404);
            // Arriving twice: the listener is closed after the first redirect.
            EXPECT_EQ(visits.back().lStatus, 0);
        }
        // The page shows the provider's words as text, never as markup.
        EXPECT_EQ(visits[visits.size() > 1 ? 1 : 0].body.find("<b>no"), std::string::npos);
        ExpectNoSecretIn(result.wsWhy, UrlParameter(browser.OpenedUrl(), "state"));
    }
}

TEST(OAuthSignIn, ReusedCodeIsRefused)
{
    OAuthTestServer server;
    TestBrowser browser;
    const OAuthClient client = server.Client();
    ASSERT_EQ(SignIn(client, browser).kind, SignInResult::Kind::SignedIn);
    browser.Finish();
    const std::string log = server.RequestLog();
    const size_t at = log.find("\"code\": \"");
    ASSERT_NE(at, std::string::npos) << log;
    const std::string code = log.substr(at + 9, log.find('"', at + 9) - at - 9);
    const TokenAnswer again = RequestTokens(client,
                                            {{"grant_type", "authorization_code"},
                                             {"code", code},
                                             {"redirect_uri", UrlParameter(browser.OpenedUrl(), "redirect_uri")}},
                                            TokenWaits(), nullptr);
    EXPECT_EQ(again.kind, TokenAnswer::Kind::Refused);
    EXPECT_TRUE(again.bSignInAgain);
    EXPECT_TRUE(again.tokens.access.empty());
    ExpectNoSecretIn(again.wsWhy, code);
}

// Token answers that are not tokens: each a sentence of its own.
TEST(OAuthSignIn, TokenAnswersThatAreNoTokens)
{
    struct Case
    {
        std::string answer;
        const char* says;
    };
    const Case cases[] = {
        {"<html>Service unavailable</html>", "not the JSON object"},
        {"{\"token_type\": \"Bearer\", \"expires_in\": 3600, \"refresh_token\": \"r\"}", "has no access token"},
        {"{\"access_token\": \"a\", \"token_type\": \"mac\", \"refresh_token\": \"r\"}", "bearer tokens only"},
        {"{\"access_token\": \"a\", \"token_type\": \"Bearer\"}", "no refresh token"},
        {"{\"access_token\": \"" + std::string(10 * 1024 * 1024, 'a') + "\"}", "larger than 64 KB"},
    };
    for (const Case& c : cases)
    {
        const std::string file = norvex_test::MakeTempDir("token") + "/answer";
        std::ofstream(file, std::ios::binary) << c.answer;
        OAuthTestServer server({"--token-answer", file});
        TestBrowser browser;
        const SignInResult result = SignIn(server.Client(), browser);
        EXPECT_EQ(result.kind, SignInResult::Kind::Failed);
        EXPECT_NE(result.wsWhy.utf8_string().find(c.says), std::string::npos) << result.wsWhy;
        browser.Finish();
    }
}

// A token endpoint that takes the request and never answers: the bound
// ends the wait, and so does the Stop, at once.
TEST(OAuthSignIn, HangingTokenEndpointIsBoundedAndStoppable)
{
    OAuthTestServer server({"--hang-token"});
    {
        TestBrowser browser;
        SignInWaits waits = ShortWaits();
        waits.token.lTotalSec = 2;
        const SignInResult result = SignIn(server.Client(), browser, waits);
        EXPECT_EQ(result.kind, SignInResult::Kind::Failed);
        EXPECT_NE(result.wsWhy.Find("did not answer within 2 seconds"), wxNOT_FOUND) << result.wsWhy;
        browser.Finish();
    }
    TestBrowser browser;
    StopSignal stop;
    std::thread stopper([&] {
        // Once the endpoint has the request, the user presses Stop.
        for (int i = 0; i < 400 && server.RequestLog().find("POST /token") == std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        stop.Raise();
    });
    const auto started = std::chrono::steady_clock::now();
    const SignInResult result = SignIn(server.Client(), browser, ShortWaits(), &stop);
    stopper.join();
    EXPECT_EQ(result.kind, SignInResult::Kind::Stopped) << result.wsWhy;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(15));
    browser.Finish();
}

TEST(OAuthSignIn, StopEndsTheWaitForTheBrowser)
{
    OAuthTestServer server;
    StopSignal stop;
    stop.Raise();
    const SignInResult result = SignInWithBrowser(
        server.Client(), "", [](const std::string&) { return true; }, ShortWaits(), &stop);
    EXPECT_EQ(result.kind, SignInResult::Kind::Stopped);
    // Nor does a sign-in start without a browser or a client ID.
    const SignInResult noBrowser = SignInWithBrowser(
        server.Client(), "", [](const std::string&) { return false; }, ShortWaits(), nullptr);
    EXPECT_NE(noBrowser.wsWhy.Find("No web browser"), wxNOT_FOUND);
    OAuthClient noId = server.Client();
    noId.clientId.clear();
    EXPECT_NE(SignInWithBrowser(noId, "", [](const std::string&) { return true; }, ShortWaits(), nullptr)
                  .wsWhy.Find("client ID"),
              wxNOT_FOUND);
}

} // namespace
