// A local authorization server for the tests (tests/servers/oauth_server.py):
// codes, tokens, refresh tokens, revocation and introspection on loopback,
// every request logged.
#pragma once

#include "core/oauth/OAuthProvider.h"

#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace norvex_test
{

class OAuthTestServer
{
public:
    // `extraArgs` go to the script ("--expires-in", "30", "--hang-token", ...);
    // iPort 0: a free one.
    explicit OAuthTestServer(const std::vector<std::string>& extraArgs = {}, int iPort = 0);
    ~OAuthTestServer();
    OAuthTestServer(const OAuthTestServer&) = delete;
    OAuthTestServer& operator=(const OAuthTestServer&) = delete;

    bool Running() const { return m_port > 0; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    // A client registered with this server.
    OAuthClient Client() const;
    // One line per request: method, path, its fields as JSON.
    std::string RequestLog() const;
    // POSTs a form to one of the server's paths ("/revoke", "/expire").
    void Post(const std::string& path, const std::string& form) const;

private:
    pid_t m_pid = -1;
    int m_port = 0;
    std::string m_logPath;
};

// Plays the user's browser: follows the authorization URL's redirect back
// to the program's listener, on a thread of its own (the listener answers
// only once the program waits for it).
class TestBrowser
{
public:
    struct Visit
    {
        long lStatus = 0;  // 0: no answer (nothing listened)
        std::string body;
    };

    ~TestBrowser() { Finish(); }
    // For the sign-in's hook: starts the visits and returns.
    bool Open(const std::string& url);
    // The URL the program opened.
    std::string OpenedUrl() const { return m_url; }
    // In place of the provider's answer, visits these paths on the
    // listener's origin one after another, as another program could;
    // "STATE" in them becomes the request's state.
    void Instead(const std::vector<std::string>& targets) { m_instead = targets; }
    // Waits for the visits to end; what each got.
    std::vector<Visit> Finish();

private:
    std::string m_url;
    std::vector<std::string> m_instead;
    std::vector<Visit> m_visits;
    std::thread m_thread;
};

// A query parameter of a URL, percent-decoded.
std::string UrlParameter(const std::string& url, const std::string& name);

} // namespace norvex_test
