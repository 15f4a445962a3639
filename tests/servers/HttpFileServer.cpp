#include "servers/HttpFileServer.h"

#include "servers/ServerScript.h"
#include "support/TestFiles.h"

#include <cstdlib>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace norvex_test
{

HttpFileServer::HttpFileServer(const std::string& root, bool bTls, const std::vector<std::string>& extraArgs)
    : m_tls(bTls)
{
    const std::string work = MakeTempDir("http");
    m_certDir = work;
    m_logPath = work + "/requests.log";
    std::vector<std::string> args = {root, "--log", m_logPath};
    if (bTls)
    {
        args.push_back("--tls");
        args.push_back(m_certDir);
    }
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    const StartedScript started = StartServerScript("http_files.py", args);
    m_pid = started.pid;
    m_port = std::atoi(started.firstLine.c_str());
}

HttpFileServer::~HttpFileServer()
{
    Stop();
}

void HttpFileServer::Stop()
{
    StopServerScript(m_pid);
    m_port = 0;
}

std::string HttpFileServer::HostAndPort() const
{
    return "127.0.0.1:" + std::to_string(m_port);
}

std::string HttpFileServer::BaseUrl() const
{
    return (m_tls ? "https://" : "http://") + HostAndPort();
}

std::string HttpFileServer::RequestLog() const
{
    return ReadFile(m_logPath);
}

} // namespace norvex_test
