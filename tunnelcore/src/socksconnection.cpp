#include "socksconnection.h"

#include "measurement.h"
#include "relay.h"

#include <cstring>

namespace kc {

namespace {

constexpr auto handshakeLimit = std::chrono::seconds(30);
constexpr auto connectLimit = std::chrono::seconds(10);

uint8_t replyFor(const std::error_code &ec)
{
    if (ec == asio::error::connection_refused)
        return socks::replyConnectionRefused;
    if (ec == asio::error::network_unreachable)
        return socks::replyNetworkUnreachable;
    if (ec == asio::error::host_unreachable || ec == asio::error::timed_out ||
        ec == asio::error::host_not_found || ec == asio::error::host_not_found_try_again ||
        ec == asio::error::no_data || ec == asio::error::operation_aborted)
        return socks::replyHostUnreachable;
    return socks::replyGeneralFailure;
}

} // namespace

SocksConnection::SocksConnection(Hub &hub, asio::ip::tcp::socket client)
    : m_hub(hub), m_client(std::move(client)), m_target(hub.io), m_resolver(hub.io), m_timer(hub.io)
{}

void SocksConnection::start()
{
    m_hub.track(shared_from_this());
    m_faults = currentFaults();
    m_timer.expires_after(handshakeLimit);
    m_timer.async_wait([self = shared_from_this()](const std::error_code &ec) {
        if (ec || self->m_closed)
            return;
        if (self->m_step == Step::Connecting) {
            // The target did not answer in time.
            self->m_resolver.cancel();
            std::error_code ignored;
            self->m_target.close(ignored);
            return;
        }
        self->close();
    });
    readMore();
}

void SocksConnection::close()
{
    if (m_closed)
        return;
    m_closed = true;
    std::error_code ec;
    m_timer.cancel();
    m_resolver.cancel();
    m_client.close(ec);
    m_target.close(ec);
    m_stream.reset();
    m_hub.untrack(this);
}

void SocksConnection::readMore()
{
    if (m_have == m_in.size()) {
        close();
        return;
    }
    m_client.async_read_some(asio::buffer(m_in.data() + m_have, m_in.size() - m_have),
                             [self = shared_from_this()](const std::error_code &ec, size_t n) {
                                 if (self->m_closed)
                                     return;
                                 if (ec) {
                                     self->close();
                                     return;
                                 }
                                 self->m_have += n;
                                 self->onData();
                             });
}

void SocksConnection::consume(size_t n)
{
    std::memmove(m_in.data(), m_in.data() + n, m_have - n);
    m_have -= n;
}

void SocksConnection::onData()
{
    if (m_step == Step::Greeting) {
        socks::Greeting greeting;
        switch (socks::parseGreeting(m_in.data(), m_have, greeting)) {
        case socks::Parse::NeedMore:
            readMore();
            return;
        case socks::Parse::Invalid:
            close();
            return;
        case socks::Parse::Done:
            break;
        }
        consume(greeting.consumed);
        m_out[0] = socks::version;
        m_out[1] = greeting.noAuthOffered ? socks::methodNoAuth : socks::methodNone;
        const bool accepted = greeting.noAuthOffered && !m_faults.socksRefuseGreeting;
        if (!accepted)
            m_out[1] = socks::methodNone;
        asio::async_write(m_client, asio::buffer(m_out.data(), 2),
                          [self = shared_from_this(), accepted](const std::error_code &ec, size_t) {
                              if (self->m_closed)
                                  return;
                              if (ec || !accepted) {
                                  self->close();
                                  return;
                              }
                              self->m_step = Step::Request;
                              if (self->m_have > 0)
                                  self->onData();
                              else
                                  self->readMore();
                          });
        return;
    }
    if (m_step != Step::Request)
        return;
    switch (socks::parseRequest(m_in.data(), m_have, m_request)) {
    case socks::Parse::NeedMore:
        readMore();
        return;
    case socks::Parse::Invalid:
        if (m_request.failure != 0)
            fail(m_request.failure);
        else
            close();
        return;
    case socks::Parse::Done:
        break;
    }
    consume(m_request.consumed);
    if (MeasurementSession::isMeasurementTarget(m_request.host)) {
        // Answered here: nothing leaves the machine for the measurement service.
        if (!MeasurementSession::servesPort(m_request.port)) {
            fail(socks::replyConnectionRefused);
            return;
        }
        replyToMeasurement();
        return;
    }
    connectTo(m_request);
}

void SocksConnection::replyToMeasurement()
{
    if (m_faults.socksConnectReply && *m_faults.socksConnectReply != socks::replySucceeded) {
        fail(static_cast<uint8_t>(*m_faults.socksConnectReply));
        return;
    }
    if (m_faults.socksBoundAddress == "ipv6") {
        reply(socks::replySucceeded, asio::ip::address_v6::loopback(), 1080, false);
        return;
    }
    if (m_faults.socksBoundAddress == "domain") {
        // A bound address given as a name: VER REP RSV 3 LEN NAME PORT.
        static const std::string name = "measure.test";
        m_step = Step::Replying;
        m_stream = std::make_unique<StreamCount>(m_hub.counters);
        size_t at = 0;
        m_out[at++] = socks::version;
        m_out[at++] = socks::replySucceeded;
        m_out[at++] = 0;
        m_out[at++] = 3;
        m_out[at++] = static_cast<uint8_t>(name.size());
        std::memcpy(m_out.data() + at, name.data(), name.size());
        at += name.size();
        m_out[at++] = 0x04;
        m_out[at++] = 0x38;
        asio::async_write(m_client, asio::buffer(m_out.data(), at),
                          [self = shared_from_this()](const std::error_code &ec, size_t) {
                              if (self->m_closed)
                                  return;
                              if (ec) {
                                  self->close();
                                  return;
                              }
                              self->handOver();
                          });
        return;
    }
    reply(socks::replySucceeded, asio::ip::address_v4::any(), 0, false);
}

void SocksConnection::connectTo(const socks::Request &request)
{
    m_step = Step::Connecting;
    m_timer.expires_after(connectLimit);
    m_timer.async_wait([self = shared_from_this()](const std::error_code &ec) {
        if (ec || self->m_closed || self->m_step != Step::Connecting)
            return;
        self->m_resolver.cancel();
        std::error_code ignored;
        self->m_target.close(ignored);
    });
    auto connectAll =
        [self = shared_from_this()](const asio::ip::tcp::resolver::results_type &endpoints) {
            asio::async_connect(self->m_target, endpoints,
                                [self](const std::error_code &ec, const asio::ip::tcp::endpoint &) {
                                    if (self->m_closed)
                                        return;
                                    if (ec) {
                                        self->fail(replyFor(ec));
                                        return;
                                    }
                                    self->onConnected();
                                });
        };
    std::error_code ec;
    const auto address = asio::ip::make_address(request.host, ec);
    if (!ec) {
        asio::ip::tcp::endpoint endpoint(address, request.port);
        connectAll(asio::ip::tcp::resolver::results_type::create(endpoint, request.host,
                                                                 std::to_string(request.port)));
        return;
    }
    m_resolver.async_resolve(
        request.host, std::to_string(request.port), asio::ip::resolver_base::numeric_service,
        [self = shared_from_this(), connectAll](
            const std::error_code &ec, const asio::ip::tcp::resolver::results_type &results) {
            if (self->m_closed)
                return;
            if (ec || results.empty()) {
                self->fail(replyFor(ec ? ec : asio::error::host_not_found));
                return;
            }
            connectAll(results);
        });
}

void SocksConnection::onConnected()
{
    m_timer.cancel();
    std::error_code ec;
    const auto local = m_target.local_endpoint(ec);
    if (ec) {
        fail(socks::replyGeneralFailure);
        return;
    }
    reply(socks::replySucceeded, local.address(), local.port(), false);
}

void SocksConnection::fail(uint8_t code)
{
    reply(code, asio::ip::address_v4::any(), 0, true);
}

void SocksConnection::reply(uint8_t code, const asio::ip::address &address, uint16_t port,
                            bool thenClose)
{
    m_step = Step::Replying;
    // Counted before the reply leaves, so a client that has its reply sees the stream.
    if (code == socks::replySucceeded)
        m_stream = std::make_unique<StreamCount>(m_hub.counters);
    const size_t length = socks::buildReply(code, address, port, m_out);
    asio::async_write(m_client, asio::buffer(m_out.data(), length),
                      [self = shared_from_this(), thenClose](const std::error_code &ec, size_t) {
                          if (self->m_closed)
                              return;
                          if (ec || thenClose) {
                              self->close();
                              return;
                          }
                          self->handOver();
                      });
}

void SocksConnection::handOver()
{
    m_step = Step::Done;
    m_timer.cancel();
    m_closed = true;
    m_hub.untrack(this);
    std::vector<uint8_t> early(m_in.begin(), m_in.begin() + static_cast<std::ptrdiff_t>(m_have));
    if (MeasurementSession::isMeasurementTarget(m_request.host)) {
        auto session = std::make_shared<MeasurementSession>(
            m_hub, std::move(m_client), static_cast<MeasurementSession::Kind>(m_request.port),
            std::move(m_stream), m_faults);
        session->start(early);
        return;
    }
    auto relay = std::make_shared<Relay>(m_hub, std::move(m_client), std::move(m_target),
                                         std::move(m_stream));
    relay->start(early);
}

} // namespace kc
