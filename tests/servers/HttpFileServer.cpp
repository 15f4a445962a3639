#include "servers/HttpFileServer.h"

#include "support/TestFiles.h"

#include <cstdio>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace norvex_test
{

HttpFileServer::HttpFileServer(const std::string& root, bool bTls) : m_tls(bTls)
{
    const std::string work = MakeTempDir("http");
    m_certDir = work;
    m_logPath = work + "/requests.log";
    const std::string script = std::string(NORVEX_TEST_SERVERS) + "/http_files.py";

    std::vector<std::string> args = {"/usr/bin/python3", script, root, "--log", m_logPath};
    if (bTls)
    {
        args.push_back("--tls");
        args.push_back(m_certDir);
    }
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0)
        return;
    m_pid = fork();
    if (m_pid == 0)
    {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    // The server prints its port once it listens.
    FILE* out = fdopen(fds[0], "r");
    if (out)
    {
        if (fscanf(out, "%d", &m_port) != 1)
            m_port = 0;
        fclose(out);
    }
    else
        close(fds[0]);
}

HttpFileServer::~HttpFileServer()
{
    Stop();
}

void HttpFileServer::Stop()
{
    if (m_pid > 0)
    {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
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

int ClosedPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

} // namespace norvex_test
