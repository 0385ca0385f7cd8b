#pragma once
// Loopback TLS listeners that stand in for the VPN nodes: each accepts a TLS handshake after
// its own delay, then echoes what it receives. A negative delay is a silent node: it takes the
// connection and never answers.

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

    struct Node {
        std::string id;
        int delayMs = 0; // before the handshake
        int port = 0;    // the one it had; 0, or taken by another program: any free one
    };
    /// Opens one listener per node; returns id -> port.
    std::map<std::string, int> start(const std::vector<Node> &nodes);
    void stop();
    /// Changes a node's delay for the connections it accepts from now on; false when unknown.
    bool setDelay(const std::string &id, int delayMs);

    /// What the nodes have seen since the last reset.
    struct Stats {
        int maxConcurrent = 0;                 // clients awaiting a node's answer at once, at most
        std::map<std::string, int> handshakes; // connections accepted, per node
    };
    [[nodiscard]] Stats stats();
    void resetStats();

private:
    struct Listener {
        int fd;
        std::string id;
    };
    void acceptLoop();
    void serve(int fd, int delayMs);
    void holdSilently(int fd);
    void handshakeEnds();

    SSL_CTX *m_ssl = nullptr;
    std::vector<Listener> m_listeners;
    std::thread m_acceptor;
    int m_wake[2] = {-1, -1};
    std::atomic<bool> m_stopping{false};
    std::mutex m_mutex;
    std::condition_variable m_idle;
    std::condition_variable m_stopped; // wakes the nodes' delays at stop
    int m_active = 0;
    std::map<std::string, int> m_delays;
    int m_handshaking = 0;
    Stats m_stats;
};

} // namespace devserver
