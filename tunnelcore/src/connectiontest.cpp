/*
 * Measures how long a TCP connect plus a TLS handshake to a server takes, without checking the
 * certificate. testTlsConnection parses the address, then chains resolve, connect and handshake as
 * asio completion handlers on a private io_context that runs on the calling thread, while one
 * steady timer bounds the whole chain. The handlers share locals by reference (the current stage
 * name, the first error, a timed-out flag and the finish time), and once io.run() returns these
 * become either a latency or an error text. Every test stream borrows the same process-wide client
 * context from clientContext.
 */
#include "connectiontest.h"

#include "textutil.h"

#include <asio.hpp>
#include <asio/ssl.hpp>

namespace kc {

namespace {

// One client context for every test: making one costs more than a loopback handshake, and a
// context that is no longer changed may be shared by threads. Clients keep no session cache,
// so each test is still a full handshake.
asio::ssl::context &clientContext()
{
    // Built once on first use, and a function-local static initialiser runs thread-safely, so
    // concurrent first tests still produce a single context.
    static asio::ssl::context *const tls = [] {
        auto *context = new asio::ssl::context(asio::ssl::context::tls_client);
        // With verify_none the handshake completes against any certificate, since only the time it
        // takes is measured.
        context->set_verify_mode(asio::ssl::verify_none);
        return context;
    }(); // never destroyed: a test may still run on a detached thread at exit
    return *tls;
}

} // namespace

ConnectionTestOutcome testTlsConnection(const std::string &server, const std::string &sni,
                                        std::chrono::milliseconds limit)
{
    ConnectionTestOutcome outcome;
    std::string error;
    // On failure error holds parseHostPort's reason and no network work starts.
    const auto target = parseHostPort(server, false, error);
    if (!target) {
        outcome.error = "invalid server address: " + error;
        return outcome;
    }
    try {
        asio::io_context io;
        asio::ssl::stream<asio::ip::tcp::socket> stream(io, clientContext());
        // An empty sni falls back to the host from the address. IP literals get no server-name
        // extension, because that extension carries host names, not addresses.
        const std::string serverName = sni.empty() ? target->host : sni;
        if (!isIpLiteral(serverName))
            SSL_set_tlsext_host_name(stream.native_handle(), serverName.c_str());

        asio::steady_timer deadline(io);
        asio::ip::tcp::resolver resolver(io);
        std::vector<asio::ip::tcp::endpoint> literal;
        bool timedOut = false;
        std::error_code failure;
        // stage is updated as each step begins, so a failure or timeout names the step in
        // progress, e.g. "connect timed out after 5000 ms".
        const char *stage = "name resolution";
        const auto started = std::chrono::steady_clock::now();
        auto finished = std::chrono::steady_clock::time_point{};

        deadline.expires_after(limit);
        // When a completion handler cancels the timer, this runs with an error and returns.
        // Otherwise the limit expired: cancelling the resolver and closing the socket make the
        // pending operation complete with an error, which lets io.run() return. timedOut is
        // checked before failure, so the timeout is what gets reported.
        deadline.async_wait([&](const std::error_code &ec) {
            if (ec)
                return;
            timedOut = true;
            resolver.cancel();
            std::error_code ignored;
            stream.lowest_layer().close(ignored);
        });
        auto handshake = [&] {
            stage = "TLS handshake";
            // finished is stamped only here, so a success measures resolution, connect and
            // handshake together from started. Cancelling the deadline lets io.run() return
            // without waiting out the timer.
            stream.async_handshake(asio::ssl::stream_base::client, [&](const std::error_code &ec) {
                failure = ec;
                finished = std::chrono::steady_clock::now();
                deadline.cancel();
            });
        };
        // A generic lambda, so it takes both the resolver's results and the one-element vector.
        // async_connect tries each endpoint in order until one connects.
        auto connect = [&](const auto &endpoints) {
            stage = "connect";
            asio::async_connect(stream.lowest_layer(), endpoints,
                                [&](const std::error_code &ec, const asio::ip::tcp::endpoint &) {
                                    if (ec) {
                                        failure = ec;
                                        deadline.cancel();
                                        return;
                                    }
                                    handshake();
                                });
        };
        if (isIpLiteral(target->host)) {
            // An address needs no resolver, nor the thread it starts for every lookup.
            literal.emplace_back(asio::ip::make_address(target->host), target->port);
            connect(literal);
        } else {
            resolver.async_resolve(target->host, std::to_string(target->port),
                                   [&](const std::error_code &ec,
                                       const asio::ip::tcp::resolver::results_type &results) {
                                       if (ec) {
                                           failure = ec;
                                           deadline.cancel();
                                           return;
                                       }
                                       connect(results);
                                   });
        }
        // Runs every handler on this thread until the chain and the timer are both done. That is
        // why the lambdas may capture locals by reference.
        io.run();
        if (timedOut) {
            outcome.error =
                std::string(stage) + " timed out after " + std::to_string(limit.count()) + " ms";
        } else if (failure) {
            outcome.error = std::string(stage) + " failed: " + failure.message();
        } else {
            // Truncated to whole milliseconds: a handshake that finishes 42.7 ms after started
            // gives 42.
            outcome.latencyMs = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(finished - started).count());
        }
        std::error_code ignored;
        stream.lowest_layer().close(ignored);
    } catch (const std::exception &e) {
        // Exceptions, such as from make_address or socket setup, become the error text.
        outcome.latencyMs = -1;
        outcome.error = e.what();
    }
    return outcome;
}

} // namespace kc
