#include "connectiontest.h"

#include "textutil.h"

#include <asio.hpp>
#include <asio/ssl.hpp>

namespace kc {

ConnectionTestOutcome testTlsConnection(const std::string &server, const std::string &sni,
                                        std::chrono::milliseconds limit)
{
    ConnectionTestOutcome outcome;
    std::string error;
    const auto target = parseHostPort(server, false, error);
    if (!target) {
        outcome.error = "invalid server address: " + error;
        return outcome;
    }
    try {
        asio::io_context io;
        asio::ssl::context tls(asio::ssl::context::tls_client);
        tls.set_verify_mode(asio::ssl::verify_none);
        asio::ssl::stream<asio::ip::tcp::socket> stream(io, tls);
        const std::string serverName = sni.empty() ? target->host : sni;
        if (!isIpLiteral(serverName))
            SSL_set_tlsext_host_name(stream.native_handle(), serverName.c_str());

        asio::steady_timer deadline(io);
        asio::ip::tcp::resolver resolver(io);
        bool timedOut = false;
        std::error_code failure;
        const char *stage = "name resolution";
        const auto started = std::chrono::steady_clock::now();
        auto finished = std::chrono::steady_clock::time_point{};

        deadline.expires_after(limit);
        deadline.async_wait([&](const std::error_code &ec) {
            if (ec)
                return;
            timedOut = true;
            resolver.cancel();
            std::error_code ignored;
            stream.lowest_layer().close(ignored);
        });
        resolver.async_resolve(
            target->host, std::to_string(target->port),
            [&](const std::error_code &ec, const asio::ip::tcp::resolver::results_type &results) {
                if (ec) {
                    failure = ec;
                    deadline.cancel();
                    return;
                }
                stage = "connect";
                asio::async_connect(
                    stream.lowest_layer(), results,
                    [&](const std::error_code &ec, const asio::ip::tcp::endpoint &) {
                        if (ec) {
                            failure = ec;
                            deadline.cancel();
                            return;
                        }
                        stage = "TLS handshake";
                        stream.async_handshake(asio::ssl::stream_base::client,
                                               [&](const std::error_code &ec) {
                                                   failure = ec;
                                                   finished = std::chrono::steady_clock::now();
                                                   deadline.cancel();
                                               });
                    });
            });
        io.run();
        if (timedOut) {
            outcome.error =
                std::string(stage) + " timed out after " + std::to_string(limit.count()) + " ms";
        } else if (failure) {
            outcome.error = std::string(stage) + " failed: " + failure.message();
        } else {
            outcome.latencyMs = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(finished - started).count());
        }
        std::error_code ignored;
        stream.lowest_layer().close(ignored);
    } catch (const std::exception &e) {
        outcome.latencyMs = -1;
        outcome.error = e.what();
    }
    return outcome;
}

} // namespace kc
