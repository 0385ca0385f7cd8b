// The configuration document with its ETag, its event stream, and the node list.

#include "configdoc.h"
#include "routes.h"

#include <algorithm>
#include <sstream>

namespace devserver {

namespace {

// True when an If-None-Match value (a list, or "*") names the ETag.
bool etagMatches(const std::string &header, const std::string &etag)
{
    std::stringstream list(header);
    std::string item;
    while (std::getline(list, item, ',')) {
        auto b = item.find_first_not_of(' ');
        auto e = item.find_last_not_of(' ');
        if (b == std::string::npos)
            continue;
        auto tag = item.substr(b, e - b + 1);
        if (tag == "*" || tag == etag)
            return true;
    }
    return false;
}

void configRoute(Context &ctx, const httplib::Request &req, httplib::Response &res)
{
    auto user = requireUser(ctx, req);
    auto doc = buildConfig(ctx, user.accountId, Selection::fromQuery(req));
    auto body = doc.dump();
    auto etag = strongEtag(body);
    res.set_header("ETag", etag);
    res.set_header("Cache-Control", "private, no-cache");
    if (req.has_header("If-None-Match") &&
        etagMatches(req.get_header_value("If-None-Match"), etag)) {
        res.status = 304;
        return;
    }
    res.status = 200;
    res.set_content(body, "application/json");
}

void streamRoute(Context &ctx, const httplib::Request &req, httplib::Response &res)
{
    Principal user;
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
        std::uint64_t seen = 0;
    };
    auto state = std::make_shared<State>();
    state->seen = ctx.events.version(user.accountId);
    res.set_header("Cache-Control", "no-cache");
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
                return send(": connected\nretry: 1000\n\n");
            }
            auto version = ctx.events.waitChange(
                accountId, state->seen, std::chrono::milliseconds(ctx.options.keepAliveMs));
            if (ctx.events.stopping()) {
                sink.done();
                return true;
            }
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
    svr.Get("/api/v1/nodes", guarded([&ctx](const httplib::Request &, httplib::Response &r) {
                sendJson(r, 200, nodesJson(ctx));
            }));
}

} // namespace devserver
