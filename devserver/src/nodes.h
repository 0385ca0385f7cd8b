#pragma once
// Loopback TLS listeners that stand in for the VPN nodes: each accepts a TLS handshake after
// its own delay, then echoes what it receives.

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;

namespace devserver {

/// A self-signed certificate for "*.nodes.korvan.test" and 127.0.0.1, as PEM texts.
struct NodeCertificate {
    std::string certPem;
    std::string keyPem;
    static NodeCertificate generate();
};

class NodeListeners {
public:
    explicit NodeListeners(const NodeCertificate &cert);
    ~NodeListeners();
    NodeListeners(const NodeListeners &) = delete;
    NodeListeners &operator=(const NodeListeners &) = delete;

    /// Opens one listener per server (id, handshake delay in ms); returns id -> port.
    std::map<std::string, int> start(const std::vector<std::pair<std::string, int>> &servers);
    void stop();

private:
    struct Listener {
        int fd;
        int delayMs;
    };
    void acceptLoop();
    void serve(int fd, int delayMs);

    SSL_CTX *m_ssl = nullptr;
    std::vector<Listener> m_listeners;
    std::thread m_acceptor;
    int m_wake[2] = {-1, -1};
    std::atomic<bool> m_stopping{false};
    std::mutex m_mutex;
    std::condition_variable m_idle;
    int m_active = 0;
};

} // namespace devserver
