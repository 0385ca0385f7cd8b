#pragma once

// Loopback peers for the core's tests: an echo server and a blocking SOCKS5 client. Sockets
// carry receive and send time-outs only so that a fault fails a test instead of hanging it.
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace loopback {

// Connects to host:port (IPv4 or IPv6 literal); -1 on failure.
int connectTcp(const std::string &host, uint16_t port);

bool sendAll(int fd, const void *data, size_t n);
bool recvAll(int fd, void *data, size_t n);
// Reads until the peer closes; returns the byte count (-1 on an error other than the close).
int64_t recvUntilClose(int fd);
void closeFd(int fd);

// Splits "host:port" / "[v6]:port".
void splitHostPort(const std::string &text, std::string &host, uint16_t &port);

struct SocksReply {
    int code = -1; // the reply code, -1 when no reply arrived
    int fd = -1;   // open and ready when code == 0
};

// Greeting (no auth) and CONNECT. addressType 1, 3 or 4 picks the DST.ADDR form.
SocksReply socksConnect(const std::string &proxy, int addressType, const std::string &host,
                        uint16_t port);

// Echoes every byte on each accepted connection until the peer closes.
class EchoServer {
public:
    explicit EchoServer(const std::string &bindAddress); // "127.0.0.1" or "::1"
    ~EchoServer();
    uint16_t port() const { return m_port; }

private:
    int m_listener = -1;
    uint16_t m_port = 0;
    std::thread m_thread;
    std::vector<std::thread> m_workers;
};

// Sends data on each accepted connection as fast as it can until the peer goes away.
class FloodServer {
public:
    FloodServer();
    ~FloodServer();
    uint16_t port() const { return m_port; }

private:
    int m_listener = -1;
    uint16_t m_port = 0;
    std::thread m_thread;
};

// Listens on 127.0.0.1. With tls it completes handshakes with a throw-away self-signed key and
// records the server name asked for; without, it accepts and stays silent.
class TestServer {
public:
    explicit TestServer(bool tls);
    ~TestServer();
    std::string address() const { return "127.0.0.1:" + std::to_string(m_port); }
    std::string lastServerName();

    // Used by the server-name callback.
    std::mutex m_mutex;
    std::string m_serverName;

private:
    void serve();

    bool m_tls;
    int m_listener = -1;
    uint16_t m_port = 0;
    void *m_ctx = nullptr; // SSL_CTX
    std::thread m_thread;
};

} // namespace loopback
