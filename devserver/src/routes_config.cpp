// The configuration document with its ETag, its event stream, and the node list.

#include "configdoc.h"
#include "routes.h"

#include <algorithm>
#include <functional>
#include <sstream>

namespace devserver {

namespace {

// Bounds a held read and the burst that waits for it: a client that never reads frees both.
constexpr std::chrono::milliseconds kHeldReadLimit{10000};

// True when an If-None-Match value (a list, or "*") names the ETag.
bool etagMatches(const std::string &header, const std::string &etag)
{
    std::stringstream list(header);
    std::string item;
    while (std::getline(list, item, ',')) {
        // Only spaces are trimmed around each comma-separated item; empty items are skipped.
        auto b = item.find_first_not_of(' ');
        auto e = item.find_last_not_of(' ');
        if (b == std::string::npos)
            continue;
        auto tag = item.substr(b, e - b + 1);
        // The comparison is on the exact text, so for the header "\"a\", \"b\"" the tags "\"a\""
        // and "\"b\"" are tried in turn, and a W/ weak tag never equals the strong ETag.
        if (tag == "*" || tag == etag)
            return true;
    }
    return false;
}

void configRoute(Context &ctx, const httplib::Request &req, httplib::Response &res)
{
    auto user = requireUser(ctx, req);
    auto doc = buildConfig(ctx, user.accountId, Selection::fromQuery(req));
    // This read comes after the document is built and before the reply is sent; a read held by
    // sendBurst's holdNextRead is answered here, with kHeldReadLimit bounding the wait.
    ctx.events.passRead(user.accountId, kHeldReadLimit);
    auto body = doc.dump();
    // The ETag comes from the exact serialised body, so any change to the document changes it.
    auto etag = strongEtag(body);
    res.set_header("ETag", etag);
    // private, no-cache lets the client store the document but makes it revalidate with
    // If-None-Match each time.
    res.set_header("Cache-Control", "private, no-cache");
    if (req.has_header("If-None-Match") &&
        etagMatches(req.get_header_value("If-None-Match"), etag)) {
        // A 304 keeps the ETag header but sends no body.
        res.status = 304;
        return;
    }
    res.status = 200;
    res.set_content(body, "application/json");
}

// Writes a burst to one stream: its events (each after a change of the document), then the
// start of a line that never ends. False when the client went.
bool sendBurst(Context &ctx, const std::string &accountId, const StreamBurst &burst,
               const std::function<bool(const std::string &)> &send)
{
    // Bumping before reading the version gives each event in a bumping burst a new version number.
    const auto event = [&] {
        if (burst.bump)
            ctx.bumpConfig(accountId);
        return "event: config_changed\ndata: {\"version\":" +
               std::to_string(ctx.events.version(accountId)) + "}\n\n";
    };
    int sent = 0;
    // With a held first read, the first event goes out alone and the rest wait until the client
    // has fetched the config or kHeldReadLimit passes. For example, with 3 events, one is written,
    // then after the wait the other 2 go out in one write.
    if (burst.holdFirstRead && burst.events > 0) {
        ctx.events.holdNextRead(accountId);
        if (!send(event())) {
            // The hold is released on failure too, so a waiting config read is not left blocked.
            ctx.events.releaseRead(accountId);
            return false;
        }
        ++sent;
        ctx.events.awaitHeldRead(accountId, kHeldReadLimit);
    }
    std::string text;
    for (; sent < burst.events; ++sent)
        text += event();
    const bool written = text.empty() || send(text);
    // Released whether or not the write succeeded.
    ctx.events.releaseRead(accountId);
    if (!written)
        return false;
    if (burst.lineBytes == 0)
        return true;
    const std::size_t piece = 64 * 1024;
    if (!send("data: "))
        return false;
    // The line is sent in 64 KiB pieces with no newline; for 150000 bytes the pieces are 65536,
    // 65536 and 18928.
    for (std::size_t left = burst.lineBytes; left > 0;) {
        const std::size_t n = std::min(left, piece);
        if (!send(std::string(n, 'x')))
            return false;
        left -= n;
    }
    return true;
}

void streamRoute(Context &ctx, const httplib::Request &req, httplib::Response &res)
{
    Principal user;
    // Only Valid continues; a revoked session gets 403 and every other state 401.
    switch (checkAccess(ctx, req, user)) {
    case TokenState::Valid:
        break;
    case TokenState::Revoked:
        throw HttpError(403, "token_revoked", "session was ended");
    default:
        throw HttpError(401, "unauthorized", "missing, unknown or expired token");
    }
    // Each open stream holds a worker thread; keep some for everything else.
    if (ctx.openStreams.fetch_add(1) >= std::max(1, ctx.options.threads - 16)) {
        ctx.openStreams.fetch_sub(1);
        res.set_header("Retry-After", "5");
        throw HttpError(503, "stream_capacity", "too many open event streams");
    }
    struct State {
        bool greeted = false;
        bool endless = false; // a line without end is being written
        std::uint64_t seen = 0;
    };
    // Shared so every call of the content provider works on the same state.
    auto state = std::make_shared<State>();
    // Starting from the current version means changes made before the stream opened are not
    // announced.
    state->seen = ctx.events.version(user.accountId);
    res.set_header("Cache-Control", "no-cache");
    // Asks reverse proxies not to buffer the stream, so events reach the client as they are
    // written.
    res.set_header("X-Accel-Buffering", "no");
    auto accountId = user.accountId;
    auto sessionId = user.sessionId;
    res.set_chunked_content_provider(
        "text/event-stream",
        [&ctx, state, accountId, sessionId](size_t, httplib::DataSink &sink) {
            auto send = [&sink](const std::string &text) {
                return sink.is_writable() && sink.write(text.data(), text.size());
            };
            if (!state->greeted) {
                state->greeted = true;
                // The first call only sends a comment and a one-second reconnect delay.
                return send(": connected\nretry: 1000\n\n");
            }
            if (state->endless) {
                // The line goes on, a little at each keep-alive, and never ends.
                ctx.events.pause(std::chrono::milliseconds(ctx.options.keepAliveMs));
                if (ctx.events.stopping()) {
                    sink.done();
                    return true;
                }
                // Returning false from the provider when the write fails ends the connection.
                return send(std::string(1024, 'x'));
            }
            if (auto burst = ctx.events.takeBurst(accountId)) {
                if (!sendBurst(ctx, accountId, *burst, send))
                    return false;
                if (burst->close) {
                    sink.done();
                    return true;
                }
                // Adopting the version after the burst keeps its own bumps from being announced a
                // second time below.
                state->seen = ctx.events.version(accountId);
                state->endless = burst->lineBytes > 0;
                return true;
            }
            // waitChange returns either a newer version or, after the keep-alive interval, the one
            // passed in.
            auto version = ctx.events.waitChange(
                accountId, state->seen, std::chrono::milliseconds(ctx.options.keepAliveMs));
            if (ctx.events.stopping()) {
                sink.done();
                return true;
            }
            // An unchanged version means the wait timed out, so the session is checked before a
            // keep-alive is sent.
            if (version == state->seen) {
                // An ended session or a deleted account closes its streams.
                auto live =
                    ctx.db->one("SELECT 1 FROM sessions WHERE id = ? AND revoked = 0", {sessionId});
                if (!live) {
                    sink.done();
                    return true;
                }
                return send(": keep-alive\n\n");
            }
            state->seen = version;
            return send("event: config_changed\ndata: {\"version\":" + std::to_string(version) +
                        "}\n\n");
        },
        [&ctx](bool) { ctx.openStreams.fetch_sub(1); });
}

} // namespace

void addConfigRoutes(httplib::Server &svr, Context &ctx)
{
    svr.Get("/api/v1/me/config", guarded([&ctx](const httplib::Request &q, httplib::Response &r) {
                configRoute(ctx, q, r);
            }));
    svr.Get("/api/v1/me/config/stream",
            guarded([&ctx](const httplib::Request &q, httplib::Response &r) {
                streamRoute(ctx, q, r);
            }));
    // The node list is served without requireUser.
    svr.Get("/api/v1/nodes", guarded([&ctx](const httplib::Request &, httplib::Response &r) {
                sendJson(r, 200, nodesJson(ctx));
            }));
}

} // namespace devserver
