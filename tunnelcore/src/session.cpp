#include "session.h"

#include "socksconnection.h"

#ifndef _WIN32
#include <csignal>
#include <pthread.h>
#endif

namespace kc {

using asio::ip::tcp;

Session::Session(const TunnelConfig &config, Mode mode)
    : m_mode(mode), m_transport(config.transport), m_startedAt(std::chrono::steady_clock::now()),
      m_killSwitch(config.killSwitch), m_killSwitchArmed(config.killSwitch),
      m_dnsUpstream(config.dnsUpstream)
{}

std::unique_ptr<Session> Session::start(const TunnelConfig &config, Mode mode, std::string &error)
{
    std::unique_ptr<Session> session(new Session(config, mode));
    const std::string shown = joinHostPort(config.listen.host, config.listen.port);
    std::error_code ec;
    const auto address = config.listen.host == "localhost"
                             ? asio::ip::address(asio::ip::address_v4::loopback())
                             : asio::ip::make_address(config.listen.host, ec);
    if (ec) {
        error = "invalid listen address \"" + shown + "\"";
        return nullptr;
    }
    const tcp::endpoint endpoint(address, config.listen.port);
    auto &acceptor = session->m_acceptor;
    acceptor.open(endpoint.protocol(), ec);
    if (!ec)
        acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec)
        acceptor.bind(endpoint, ec);
    if (ec) {
        if (ec == asio::error::address_in_use)
            error = "listen address " + shown + " is already in use";
        else
            error = "cannot listen on " + shown + ": " + ec.message();
        return nullptr;
    }
    acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        error = "cannot listen on " + shown + ": " + ec.message();
        return nullptr;
    }
    const auto bound = acceptor.local_endpoint(ec);
    session->m_listenAddress = joinHostPort(bound.address().to_string(), bound.port());

    session->m_work.emplace(session->m_io.get_executor());
    session->accept();
    session->m_thread = std::thread([s = session.get()] {
#ifndef _WIN32
        // splice() into a socket cannot pass MSG_NOSIGNAL, so writing after the connection has
        // ended raises SIGPIPE, which would end the whole client; blocked here, it is an EPIPE.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
#endif
        try {
            s->m_io.run();
        } catch (...) {
            // A handler that throws ends the session's I/O; stop() still completes.
        }
        s->m_finished.set_value();
    });
    return session;
}

Session::~Session()
{
    stop();
}

void Session::accept()
{
    m_acceptor.async_accept([this](const std::error_code &ec, tcp::socket socket) {
        if (m_hub.closing || ec == asio::error::operation_aborted)
            return;
        if (ec) {
            // Out of descriptors or similar: try again shortly rather than give up listening.
            m_acceptRetry.expires_after(std::chrono::milliseconds(100));
            m_acceptRetry.async_wait([this](const std::error_code &ec) {
                if (!ec && !m_hub.closing)
                    accept();
            });
            return;
        }
        std::make_shared<SocksConnection>(m_hub, std::move(socket))->start();
        accept();
    });
}

void Session::stop()
{
    if (m_stopped)
        return;
    m_stopped = true;
    if (!m_thread.joinable())
        return;
    asio::post(m_io, [this] {
        std::error_code ec;
        m_acceptor.close(ec);
        m_acceptRetry.cancel();
        m_hub.closeAll();
    });
    m_work.reset();
    // Normally every operation ends once its socket is closed; a lookup still in progress may
    // keep the loop busy, so it is stopped outright after a short wait.
    auto finished = m_finished.get_future();
    if (finished.wait_for(std::chrono::seconds(2)) != std::future_status::ready)
        m_io.stop();
    if (m_thread.joinable())
        m_thread.join();
}

nlohmann::json Session::stats() const
{
    const auto &c = m_hub.counters;
    const auto uptime = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::steady_clock::now() - m_startedAt)
                            .count();
    std::lock_guard lock(m_mutex);
    return {
        {"bytes_up", c.bytesUp.load(std::memory_order_relaxed)},
        {"bytes_down", c.bytesDown.load(std::memory_order_relaxed)},
        {"connected", true},
        {"conn_state", "connected"},
        {"kill_switch", m_killSwitch},
        {"kill_switch_armed", m_killSwitchArmed},
        {"kill_switch_error", m_killSwitchError},
        {"transport", m_transport},
        {"active_streams", std::max<int64_t>(0, c.activeStreams.load(std::memory_order_relaxed))},
        {"connection_count", c.connections.load(std::memory_order_relaxed)},
        {"uptime_seconds", uptime},
        {"active_strategy", nullptr},
        {"strategy_switches", 0}};
}

void Session::setKillSwitch(bool requested, bool armed, const std::string &error)
{
    std::lock_guard lock(m_mutex);
    m_killSwitch = requested;
    m_killSwitchArmed = armed;
    m_killSwitchError = error;
}

void Session::setDnsUpstream(const std::string &upstream)
{
    std::lock_guard lock(m_mutex);
    m_dnsUpstream = upstream;
}

std::string Session::dnsUpstream() const
{
    std::lock_guard lock(m_mutex);
    return m_dnsUpstream;
}

} // namespace kc
