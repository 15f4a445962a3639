// Login with an access token against real servers: the test set-up's
// Postfix submission ports, whose Dovecot checks each token by asking the
// local authorization server (introspection). One port offers OAUTHBEARER
// and XOAUTH2, the other XOAUTH2 only.
#include "core/oauth/OAuthSignIn.h"
#include "core/send/ReportSession.h"
#include "core/send/SessionTestParts.h"
#include "core/send/SmtpAuth.h"
#include "servers/Maildir.h"
#include "servers/OAuthTestServer.h"
#include "servers/TestCertificates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

using norvex_test::OAuthTestServer;
using norvex_test::TestBrowser;

namespace
{
// Hands the signed-in access token out, and a refreshed one when asked to renew.
class TokenHooks : public norvex_test::RecordingHooks
{
public:
    TokenHooks(const OAuthClient& client, const OAuthTokens& tokens) : m_client(client), m_tokens(tokens) {}

    bool AccessToken(std::string& token, bool bRenew, wxString& wsWhy) override
    {
        ++iTokenAsked;
        if (bRenew)
        {
            const TokenAnswer answer = RequestTokens(
                m_client, {{"grant_type", "refresh_token"}, {"refresh_token", m_tokens.refresh}}, TokenWaits(), nullptr);
            if (answer.kind != TokenAnswer::Kind::Tokens)
            {
                wsWhy = answer.wsWhy;
                return false;
            }
            m_tokens.access = answer.tokens.access;
            given.push_back(m_tokens.access);
        }
        token = m_tokens.access;
        return true;
    }

    int iTokenAsked = 0;
    std::vector<std::string> given;

private:
    OAuthClient m_client;
    OAuthTokens m_tokens;
};

std::string Marker(const char* what)
{
    return std::string(what) + " " + std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
}

TEST(TokenLogin, OAuthBearerAndXOAuth2ThroughDovecot)
{
    const char* submission = std::getenv("NORVEX_POSTFIX_SUBMISSION_PORT");
    const char* xoauth2 = std::getenv("NORVEX_POSTFIX_XOAUTH2_PORT");
    const char* introspection = std::getenv("NORVEX_POSTFIX_INTROSPECTION_PORT");
    const char* maildir = std::getenv("NORVEX_POSTFIX_MAILDIR");
    const char* login = std::getenv("NORVEX_POSTFIX_LOGIN");
    if (!submission || !xoauth2 || !introspection || !maildir || !login)
        GTEST_SKIP() << "no test Postfix with token logins (scripts/test.sh starts one)";
    ASSERT_FALSE(norvex_test::CertificateFile("ca.pem").empty());
    const std::string user = std::string(login).substr(0, std::string(login).find(':'));
    OAuthTestServer server({"--user", user}, std::atoi(introspection));
    ASSERT_TRUE(server.Running()) << "the introspection port is taken";
    const OAuthClient client = server.Client();
    TestBrowser browser;
    SignInWaits waits;
    waits.iBrowserMs = 20000;
    const SignInResult signedIn = SignInWithBrowser(
        client, wxString::FromUTF8(user), [&browser](const std::string& url) { return browser.Open(url); }, waits,
        nullptr);
    browser.Finish();
    ASSERT_EQ(signedIn.kind, SignInResult::Kind::SignedIn) << signedIn.wsWhy;

    struct Case
    {
        const char* name;
        const char* port;
        const char* serverStep;  // what the authorization server is told first: "" or a path
        SessionOutcome outcome;
        const char* logged;      // in the session's log
    };
    const Case cases[] = {
        {"bearer", submission, "", SessionOutcome::Delivered, "AUTH OAUTHBEARER <hidden>\r\nreceived: 235"},
        {"xoauth2", xoauth2, "", SessionOutcome::Delivered, "AUTH XOAUTH2 <hidden>\r\nreceived: 235"},
        // Expired on the server's side: refused once, renewed, delivered.
        {"expired", submission, "/expire", SessionOutcome::Delivered,
         "did not accept the access token (expired or revoked)"},
        {"revoked", xoauth2, "/revoke", SessionOutcome::Failed, "Sign in again"},
    };
    std::vector<std::string> secrets = {signedIn.tokens.access, signedIn.tokens.refresh};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (*c.serverStep)
            server.Post(c.serverStep, "token=" + signedIn.tokens.refresh);
        ReportJob job = norvex_test::MakeJob(static_cast<unsigned short>(std::atoi(c.port)));
        job.wsServer = "localhost";
        job.security = SmtpSecurity::StartTls;
        job.wsUser = wxString::FromUTF8(user);
        job.bOAuth = true;
        TokenHooks hooks(client, signedIn.tokens);
        const std::string marker = Marker(c.name);
        hooks.lines.Add(wxString::FromUTF8(marker));
        const SessionResult result = norvex_test::Deliver(job, hooks);
        EXPECT_EQ(result.outcome, c.outcome) << hooks.Joined() << result.wsReason;
        const std::string log = hooks.Joined() + result.wsReason.utf8_string() + result.wsReply.utf8_string();
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        secrets.insert(secrets.end(), hooks.given.begin(), hooks.given.end());
        for (const std::string& secret : secrets)
            EXPECT_EQ(log.find(secret), std::string::npos) << "a token in the log";
        if (c.outcome == SessionOutcome::Delivered)
            EXPECT_FALSE(norvex_test::DeliveredMessageWith(maildir, marker).empty()) << "not delivered";
    }
}

} // namespace
