#pragma once

#include "hub.h"
#include "tunnelconfig.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace kc {

// One running tunnel session: the SOCKS5 listener, its relays and the measurement service, all
// driven by one I/O thread. Public methods are safe to call from any thread.
class Session {
public:
    enum class Mode { Proxy, SystemWide };

    // Binds the listener and starts the I/O thread; nullptr with an error text on failure.
    static std::unique_ptr<Session> start(const TunnelConfig &config, Mode mode,
                                          std::string &error);
    ~Session();

    // Closes the listener and every connection, then joins the I/O thread.
    void stop();

    [[nodiscard]] std::string listenAddress() const { return m_listenAddress; }
    [[nodiscard]] nlohmann::json stats() const;
    [[nodiscard]] Mode mode() const { return m_mode; }

    // Kill switch: requested state, whether it is in force, and why arming failed.
    void setKillSwitch(bool requested, bool armed, const std::string &error);
    void setDnsUpstream(const std::string &upstream);
    [[nodiscard]] std::string dnsUpstream() const;

private:
    Session(const TunnelConfig &config, Mode mode);
    void accept();

    // Declared before the I/O context so that it outlives the handlers the context destroys.
    Hub m_hub{m_io};
    asio::io_context m_io;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> m_work;
    asio::ip::tcp::acceptor m_acceptor{m_io};
    asio::steady_timer m_acceptRetry{m_io};
    std::thread m_thread;
    std::promise<void> m_finished;
    bool m_stopped = false;

    const Mode m_mode;
    const std::string m_transport;
    const std::chrono::steady_clock::time_point m_startedAt;
    std::string m_listenAddress;

    mutable std::mutex m_mutex; // guards the settings below
    bool m_killSwitch = false;
    bool m_killSwitchArmed = false;
    std::string m_killSwitchError;
    std::string m_dnsUpstream;
};

} // namespace kc
