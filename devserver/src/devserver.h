#pragma once
// The dev server: database, routes, node listeners and the HTTP listener on 127.0.0.1.

#include "context.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace devserver {

class NodeListeners;

class DevServer {
public:
    explicit DevServer(Options options);
    ~DevServer();
    DevServer(const DevServer &) = delete;
    DevServer &operator=(const DevServer &) = delete;

    /// Opens the database, seeds, starts the nodes and begins listening; returns the port.
    int start();
    /// Stops listening, ends open event streams and closes the node listeners.
    void stop();
    [[nodiscard]] int port() const { return m_port; }
    [[nodiscard]] Context &context() { return m_ctx; }
    /// Demo credentials (empty without --seed-demo).
    [[nodiscard]] const std::vector<std::string> &demoLines() const { return m_demoLines; }

private:
    void routes();
    Context m_ctx;
    std::unique_ptr<httplib::Server> m_http;
    std::unique_ptr<NodeListeners> m_nodes;
    std::thread m_thread;
    int m_port = 0;
    std::vector<std::string> m_demoLines;
};

/// The default database path: the user's data folder.
std::string defaultDbPath();

} // namespace devserver
