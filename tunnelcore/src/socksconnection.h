#pragma once

#include "faults.h"
#include "hub.h"
#include "socks.h"

#include <memory>

namespace kc {

// One accepted client during the SOCKS5 handshake: method selection, the CONNECT request and
// the connection to the target. Hands the sockets over to a Relay (or the client socket to a
// MeasurementSession) once the reply has been sent.
class SocksConnection : public Closable, public std::enable_shared_from_this<SocksConnection> {
public:
    SocksConnection(Hub &hub, asio::ip::tcp::socket client);

    void start();
    void close() override;

private:
    enum class Step { Greeting, Request, Connecting, Replying, Done };

    void readMore();
    void onData();
    void consume(size_t n);
    void connectTo(const socks::Request &request);
    void onConnected();
    void fail(uint8_t code);
    void replyToMeasurement();
    void reply(uint8_t code, const asio::ip::address &address, uint16_t port, bool thenClose);
    void handOver();

    Hub &m_hub;
    asio::ip::tcp::socket m_client;
    asio::ip::tcp::socket m_target;
    asio::ip::tcp::resolver m_resolver;
    asio::steady_timer m_timer;
    std::array<uint8_t, 600> m_in{};
    size_t m_have = 0;
    std::array<uint8_t, 22> m_out{};
    Step m_step = Step::Greeting;
    socks::Request m_request;
    std::unique_ptr<StreamCount> m_stream; // counted from the success reply on
    bool m_closed = false;
    Faults m_faults; // read once per connection
};

} // namespace kc
