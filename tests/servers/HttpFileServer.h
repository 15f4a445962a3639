// A local web server for the tests: serves one folder over HTTP or HTTPS
// on a free loopback port (tests/servers/http_files.py).
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace norvex_test
{

class HttpFileServer
{
public:
    // Serves `root`; with `bTls` over HTTPS with a certificate made for the run.
    // `extraArgs` go to the server script (e.g. "--redirect", "/a/=URL").
    explicit HttpFileServer(const std::string& root, bool bTls = false, const std::vector<std::string>& extraArgs = {});
    ~HttpFileServer();
    HttpFileServer(const HttpFileServer&) = delete;
    HttpFileServer& operator=(const HttpFileServer&) = delete;

    bool Running() const { return m_port > 0; }
    int Port() const { return m_port; }
    // "http://127.0.0.1:PORT" (or https).
    std::string BaseUrl() const;
    // "127.0.0.1:PORT".
    std::string HostAndPort() const;
    // The certificate to trust for the HTTPS variant.
    std::string CertificateFile() const { return m_certDir + "/cert.pem"; }
    // One line per request: path, a tab, the User-Agent.
    std::string RequestLog() const;
    void Stop();

private:
    pid_t m_pid = -1;
    int m_port = 0;
    bool m_tls = false;
    std::string m_certDir;
    std::string m_logPath;
};


} // namespace norvex_test
