#include "devserver.h"

#include "crypto.h"
#include "http.h"
#include "nodes.h"
#include "routes.h"
#include "store.h"

#include <httplib.h>

#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace devserver {

std::int64_t Context::now() const
{
    // An injected clock replaces wall time, so tests can move time for expiry and rate limits.
    if (options.clock)
        return options.clock();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Sliding-window limit per key, counting only the calls it allows. With limit 3, window 60,
// earlier hits at 100, 120, 150 and t = 160, the hit at 100 is dropped (100 <= 100), two remain,
// so the call is allowed and 160 is recorded.
bool Context::allow(const std::string &key, int limit, int window)
{
    std::lock_guard lock(rateMutex);
    auto t = now();
    auto &hits = rateHits[key];
    std::erase_if(hits, [&](std::int64_t h) { return h <= t - window; });
    if (int(hits.size()) >= limit)
        return false;
    hits.push_back(t);
    return true;
}

int Context::nodePort(const std::string &serverId)
{
    std::lock_guard lock(portsMutex);
    auto it = nodePorts.find(serverId);
    // 0 means the server has no node listener.
    return it == nodePorts.end() ? 0 : it->second;
}

void Context::countRequest(const std::string &method, const std::string &path)
{
    // Admin calls are left out, so tests reading the counters do not count their own queries. Keys
    // look like "GET /api/...".
    if (path.rfind("/api/admin", 0) == 0)
        return;
    std::lock_guard lock(requestsMutex);
    ++requestCounts[method + " " + path];
}

void Context::bumpConfig(const std::string &accountId)
{
    // The row changes before waiters are woken, so a stream that refreshes on wake reads the new
    // revision.
    db->run("UPDATE accounts SET config_rev = config_rev + 1, config_changed_at = ? WHERE id = ?",
            {now(), accountId});
    events.bump(accountId);
}

std::string defaultDbPath()
{
    const char *xdg = std::getenv("XDG_DATA_HOME");
    const char *home = std::getenv("HOME");
    // A non-empty XDG_DATA_HOME wins; otherwise HOME/.local/share is used, and "./.local/share"
    // when HOME is unset.
    std::filesystem::path base =
        xdg && *xdg ? xdg : std::string(home ? home : ".") + "/.local/share";
    return (base / "korvan-devserver" / "devserver.sqlite3").string();
}

namespace {

// Finds the socket of a request by its two ports and resets it, so the client sees the
// connection drop without an answer.
void dropConnection(const httplib::Request &req)
{
    rlimit lim{};
    getrlimit(RLIMIT_NOFILE, &lim);
    // Descriptors are scanned from 3, past the standard streams, up to the open-file limit capped
    // at 65536. Only IPv4 peers are compared.
    int maxFd = int(std::min<rlim_t>(lim.rlim_cur, 65536));
    for (int fd = 3; fd < maxFd; ++fd) {
        sockaddr_in peer{}, local{};
        socklen_t pl = sizeof peer, ll = sizeof local;
        if (getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &pl) != 0 ||
            peer.sin_family != AF_INET)
            continue;
        if (getsockname(fd, reinterpret_cast<sockaddr *>(&local), &ll) != 0)
            continue;
        // The pair of remote and local port identifies the connection among all sockets the
        // process holds.
        if (ntohs(peer.sin_port) == req.remote_port && ntohs(local.sin_port) == req.local_port) {
            // A zero linger makes the later close abort the connection instead of closing it
            // gracefully. The shutdown stops traffic at once, so no answer reaches the client.
            linger lg{1, 0};
            setsockopt(fd, SOL_SOCKET, SO_LINGER, &lg, sizeof lg);
            shutdown(fd, SHUT_RDWR);
            return;
        }
    }
}

// The HTTP library listens with a backlog of 5; bursts of new connections on a busy machine
// then overflow it and clients see resets. Listening again on the same socket raises it.
void widenBacklog(int port)
{
    rlimit lim{};
    getrlimit(RLIMIT_NOFILE, &lim);
    int maxFd = int(std::min<rlim_t>(lim.rlim_cur, 65536));
    for (int fd = 3; fd < maxFd; ++fd) {
        int listening = 0;
        socklen_t len = sizeof listening;
        sockaddr_in local{};
        socklen_t ll = sizeof local;
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &len) != 0 || !listening)
            continue;
        // Only the listening IPv4 socket on this port is affected. A second listen call changes
        // the backlog of a socket that already listens.
        if (getsockname(fd, reinterpret_cast<sockaddr *>(&local), &ll) == 0 &&
            local.sin_family == AF_INET && ntohs(local.sin_port) == port)
            listen(fd, 1024);
    }
}

httplib::Server::HandlerResponse applyFault(Context &ctx, const httplib::Request &req,
                                            httplib::Response &res)
{
    // Admin routes are never subject to faults, so tests can always clear them.
    if (req.path.rfind("/api/admin", 0) == 0)
        return httplib::Server::HandlerResponse::Unhandled;
    auto fault = ctx.faults.take(req.method, req.path);
    if (!fault)
        return httplib::Server::HandlerResponse::Unhandled;
    switch (fault->kind) {
    case Fault::Kind::Delay:
        // Delay lets routing continue after the wait, so the normal answer still follows.
        std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMs));
        return httplib::Server::HandlerResponse::Unhandled;
    case Fault::Kind::Status:
        res.status = fault->status;
        res.set_content(fault->body, "application/json");
        break;
    case Fault::Kind::NotJson:
        res.status = fault->status;
        // The content type claims JSON while the body is HTML, which tests the client's parse
        // error handling.
        res.set_content("<html><body>upstream hiccup</body></html>", "application/json");
        break;
    case Fault::Kind::Drop:
        dropConnection(req);
        // This status is never seen, because the socket is already shut down.
        res.status = 500;
        break;
    }
    return httplib::Server::HandlerResponse::Handled;
}

void loadGoogleTokens(Context &ctx)
{
    if (ctx.options.googleTokensFile.empty())
        return;
    std::ifstream in(ctx.options.googleTokensFile);
    // Parsing does not throw. An unreadable file or invalid JSON gives a discarded value, which
    // fails the object check below.
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object())
        throw std::runtime_error("Google token file must hold a JSON object");
    for (auto &[token, who] : j.items()) {
        if (!who.is_object() || !who.value("sub", json()).is_string() ||
            !who.value("email", json()).is_string())
            throw std::runtime_error("Google token entries need text \"sub\" and \"email\"");
        ctx.googleTokens[token] = {who["sub"], who["email"]};
    }
    // Google sign-in is enabled only when a file was given and every entry passed the checks.
    ctx.googleEnabled = true;
}

NodeCertificate nodeCertificate(Db &db)
{
    auto cert = db.one("SELECT value FROM meta WHERE key = 'node_cert'");
    auto key = db.one("SELECT value FROM meta WHERE key = 'node_key'");
    // The stored pair is reused so node certificates stay the same across restarts. If either half
    // is missing, both are generated again and replaced.
    if (cert && key)
        return {cert->str(0), key->str(0)};
    auto made = NodeCertificate::generate();
    db.run("INSERT OR REPLACE INTO meta VALUES ('node_cert', ?)", {made.certPem});
    db.run("INSERT OR REPLACE INTO meta VALUES ('node_key', ?)", {made.keyPem});
    return made;
}

} // namespace

DevServer::DevServer(Options options)
{
    m_ctx.options = std::move(options);
}

DevServer::~DevServer()
{
    stop();
}

int DevServer::start()
{
    crypto::init();
    auto path = m_ctx.options.dbPath.empty() ? defaultDbPath() : m_ctx.options.dbPath;
    // ":memory:" and bare file names need no folder.
    if (path != ":memory:" && std::filesystem::path(path).has_parent_path())
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    m_ctx.db = std::make_unique<Db>(path);
    createSchema(*m_ctx.db);
    // Base seeding always runs. Demo data and generated servers come on top, and their order
    // matters for what the node query below finds.
    seedBase(m_ctx);
    if (m_ctx.options.seedDemo)
        m_demoLines = seedDemo(m_ctx);
    seedGeneratedServers(m_ctx, m_ctx.options.seedServers);
    loadGoogleTokens(m_ctx);

    if (m_ctx.options.nodes) {
        m_nodes = std::make_unique<NodeListeners>(nodeCertificate(*m_ctx.db));
        // A real service's addresses stay put when it restarts: each node comes back on the
        // port it had, unless another program took it meanwhile.
        std::vector<NodeListeners::Node> nodes;
        // COALESCE gives 0 for servers that never had a port stored.
        for (auto &r :
             m_ctx.db->query("SELECT s.id, s.delay_ms, COALESCE(p.port, 0) FROM servers s "
                             "LEFT JOIN node_ports p ON p.server_id = s.id ORDER BY s.id"))
            nodes.push_back({r.str(0), int(r.i64(1)), int(r.i64(2))});
        auto ports = m_nodes->start(nodes);
        // The ports actually bound are saved in one transaction for the next start. They are
        // published to the context only afterwards, under portsMutex.
        m_ctx.db->transaction([&] {
            for (const auto &[id, port] : ports)
                m_ctx.db->run("INSERT OR REPLACE INTO node_ports VALUES (?, ?)", {id, port});
        });
        std::lock_guard lock(m_ctx.portsMutex);
        m_ctx.nodePorts = std::move(ports);
        m_ctx.nodes = m_nodes.get();
    }

    m_http = std::make_unique<httplib::Server>();
    auto threads = std::size_t(m_ctx.options.threads);
    // The task queue decides how many requests run at once, and each request is served on one of
    // these threads.
    m_http->new_task_queue = [threads] {
        return new httplib::ThreadPool(threads);
    };
    m_http->set_payload_max_length(m_ctx.options.maxBody);
    m_http->set_keep_alive_max_count(1000);
    m_http->set_read_timeout(15, 0);
    routes();
    // Port 0 lets the library choose a free port and return it. A fixed port returns only success,
    // so failure is mapped to -1 for the check below.
    if (m_ctx.options.port == 0)
        m_port = m_http->bind_to_any_port("127.0.0.1");
    else
        m_port = m_http->bind_to_port("127.0.0.1", m_ctx.options.port) ? m_ctx.options.port : -1;
    if (m_port <= 0)
        throw std::runtime_error("cannot listen on 127.0.0.1:" +
                                 std::to_string(m_ctx.options.port));
    // This must run after binding, while the socket already listens, and before the accept loop
    // starts.
    widenBacklog(m_port);
    m_thread = std::thread([this] { m_http->listen_after_bind(); });
    // The socket already listens; this only waits for the accept loop to run.
    for (int i = 0; i < 2000 && !m_http->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m_port;
}

void DevServer::stop()
{
    // Streams waiting on events return first. Without this, stopping the listener would wait for
    // every open stream to time out.
    m_ctx.events.shutdown();
    if (m_http) {
        m_http->stop();
        if (m_thread.joinable())
            m_thread.join();
        // Resetting the server makes a second call, such as the one from the destructor, a no-op.
        m_http.reset();
    }
    if (m_nodes) {
        // The context pointer is cleared before the listeners stop, so routes no longer reach
        // them.
        m_ctx.nodes = nullptr;
        m_nodes->stop();
        m_nodes.reset();
    }
}

void DevServer::routes()
{
    auto &svr = *m_http;
    svr.set_pre_routing_handler([this](const httplib::Request &q, httplib::Response &r) {
        m_ctx.countRequest(q.method, q.path);
        // Counting happens before faults, so faulted requests are counted as well.
        return applyFault(m_ctx, q, r);
    });
    svr.set_error_handler([](const httplib::Request &, httplib::Response &r) {
        // Bodies already set by routes or faults are kept; only bare library errors get the JSON
        // shape. For example, an oversized body (413) becomes
        // {"error":"body_too_large","message":"body_too_large"}.
        if (!r.body.empty())
            return;
        const char *code = r.status == 404   ? "not_found"
                           : r.status == 413 ? "body_too_large"
                           : r.status == 400 ? "bad_request"
                                             : "error";
        r.set_content(nlohmann::json{{"error", code}, {"message", code}}.dump(),
                      "application/json");
    });
    addAuthRoutes(svr, m_ctx);
    addQrRoutes(svr, m_ctx);
    addAccountRoutes(svr, m_ctx);
    addConfigRoutes(svr, m_ctx);
    addSupportRoutes(svr, m_ctx);
    addExtrasRoutes(svr, m_ctx);
    addAdminRoutes(svr, m_ctx);
}

} // namespace devserver
