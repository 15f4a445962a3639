// A WHOIS server inside the benchmark process: answers one query on a free
// loopback port with the bytes given, closes, and notes when.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

class LoopbackWhoIsServer
{
public:
    using Clock = std::chrono::steady_clock;

    explicit LoopbackWhoIsServer(std::string answer) : m_answer(std::move(answer))
    {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(m_listen, 1);
        socklen_t len = sizeof addr;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~LoopbackWhoIsServer()
    {
        shutdown(m_listen, SHUT_RDWR); // ends a wait for a client that never came
        m_thread.join();
        close(m_listen);
    }

    unsigned short Port() const { return m_port; }
    bool Closed() const { return m_closed; }
    Clock::time_point ClosedAt() const { return m_closedAt; }
    // From the connection's arrival to the server's close: the server's own answer time.
    double OwnMs() const { return std::chrono::duration<double, std::milli>(m_closedAt - m_acceptedAt).count(); }

private:
    void Serve()
    {
        const int conn = accept(m_listen, nullptr, nullptr);
        if (conn < 0)
            return;
        m_acceptedAt = Clock::now();
        char line[256];
        recv(conn, line, sizeof line, 0);
        for (size_t sent = 0; sent < m_answer.size();)
        {
            const ssize_t n = send(conn, m_answer.data() + sent, m_answer.size() - sent, 0);
            if (n <= 0)
                break;
            sent += static_cast<size_t>(n);
        }
        close(conn);
        m_closedAt = Clock::now();
        m_closed = true;
    }

    std::string m_answer;
    int m_listen = -1;
    unsigned short m_port = 0;
    std::thread m_thread;
    Clock::time_point m_acceptedAt;
    Clock::time_point m_closedAt;
    std::atomic<bool> m_closed{false};
};
