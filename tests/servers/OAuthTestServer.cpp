#include "servers/OAuthTestServer.h"

#include "core/net/HttpFetch.h"
#include "servers/ServerScript.h"
#include "support/TestFiles.h"

#include <wx/uri.h>

#include <cstdlib>

namespace norvex_test
{

OAuthTestServer::OAuthTestServer(const std::vector<std::string>& extraArgs, int iPort)
{
    m_logPath = MakeTempDir("oauth") + "/requests.log";
    std::vector<std::string> args = {"--log", m_logPath, "--port", std::to_string(iPort)};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    const StartedScript started = StartServerScript("oauth_server.py", args);
    m_pid = started.pid;
    m_port = std::atoi(started.firstLine.c_str());
}

OAuthTestServer::~OAuthTestServer()
{
    StopServerScript(m_pid);
}

OAuthClient OAuthTestServer::Client() const
{
    OAuthClient client;
    client.authUrl = BaseUrl() + "/authorize";
    client.tokenUrl = BaseUrl() + "/token";
    client.scope = "mail offline_access";
    client.clientId = "norvex-test-client";
    return client;
}

std::string OAuthTestServer::RequestLog() const
{
    return ReadFile(m_logPath);
}

void OAuthTestServer::Post(const std::string& path, const std::string& form) const
{
    HttpFetchLimits limits;
    limits.lTotalTimeoutSec = 10;
    HttpPostForm(BaseUrl() + path, form, limits, [](const char*, size_t) { return true; });
}

std::string UrlParameter(const std::string& url, const std::string& name)
{
    const std::string key = name + "=";
    size_t at = url.find('?');
    while (at != std::string::npos)
    {
        if (url.compare(at + 1, key.size(), key) == 0)
        {
            const size_t end = url.find('&', at + 1);
            const std::string value = url.substr(at + 1 + key.size(), end == std::string::npos ? end : end - at - 1 - key.size());
            return std::string(wxURI::Unescape(wxString::FromUTF8(value)).utf8_str());
        }
        at = url.find('&', at + 1);
    }
    return std::string();
}

namespace
{
TestBrowser::Visit Fetch(const std::string& url, bool bFollow)
{
    HttpFetchLimits limits;
    limits.lTotalTimeoutSec = 30;
    limits.bFollowRedirects = bFollow;
    TestBrowser::Visit visit;
    const HttpFetchResult result = HttpGet(url, limits, [&visit](const char* p, size_t n) {
        visit.body.append(p, n);
        return true;
    });
    visit.lStatus = result.lHttpStatus;
    return visit;
}
} // namespace

bool TestBrowser::Open(const std::string& url)
{
    m_url = url;
    m_thread = std::thread([this] {
        if (m_instead.empty())
        {
            m_visits.push_back(Fetch(m_url, true));
            return;
        }
        const std::string redirect = UrlParameter(m_url, "redirect_uri");
        const std::string origin = redirect.substr(0, redirect.find('/', 7));
        for (std::string target : m_instead)
        {
            const size_t at = target.find("STATE");
            if (at != std::string::npos)
                target.replace(at, 5, UrlParameter(m_url, "state"));
            m_visits.push_back(Fetch(origin + target, false));
        }
    });
    return true;
}

std::vector<TestBrowser::Visit> TestBrowser::Finish()
{
    if (m_thread.joinable())
        m_thread.join();
    return m_visits;
}

} // namespace norvex_test
