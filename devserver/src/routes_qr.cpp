// QR sign-in: a device starts, a signed-in device approves, the first device polls.

#include "crypto.h"
#include "routes.h"
#include "sessions.h"

namespace devserver {

namespace {

// Creates a pending QR login and hands its nonce back to the device. Only crypto::digest of the
// nonce is stored, so poll and approve must digest what the client sends before looking it up.
// Starts are counted per client IP through ctx.allow, with 60 as its window argument.
void startRoute(Context &ctx, const httplib::Request &req, httplib::Response &res)
{
    Body body(req, true);
    auto device = DeviceInfo::fromBody(body);
    if (!ctx.allow("qr-start:" + clientIp(req), ctx.options.qrStartLimit, 60))
        throw HttpError(429, "qr_start_rate_limited", "too many QR sign-ins started");
    auto nonce = crypto::randomToken("");
    auto now = ctx.now();
    auto expires = now + ctx.options.qrTtl;
    // device_key gets its own column so approveRoute can check the device limit without parsing
    // device_json.
    ctx.db->run("INSERT INTO qr_logins (nonce, device_json, device_key, ip_address, user_agent, "
                "created_at, expires_at, status) VALUES (?,?,?,?,?,?,?, 'pending')",
                {crypto::digest(nonce), device.toJson().dump(), device.key, clientIp(req),
                 userAgent(req), now, expires});
    sendJson(res, 200,
             {{"nonce", nonce}, {"expires_at", expires}, {"ttl_seconds", ctx.options.qrTtl}});
}

// Checks run in this order: unknown gives 404, rejected 401, consumed 410, expired 410, and still
// pending answers 202 with status pending. Only an approved, unexpired row gets past them and
// becomes a session.
void pollRoute(Context &ctx, const httplib::Request &req, httplib::Response &res)
{
    auto nonce = req.get_param_value("nonce");
    if (nonce.empty())
        throw HttpError(400, "invalid_input", "nonce is required");
    auto key = crypto::digest(nonce);
    auto deviceId = req.get_param_value("device_id");
    std::string outcome;
    auto answer = ctx.db->transaction([&]() -> json {
        auto row = ctx.db->one("SELECT status, expires_at, device_json, user_agent, account_id, "
                               "approved_label FROM qr_logins WHERE nonce = ?",
                               {key});
        if (!row)
            throw HttpError(404, "qr_not_found", "unknown nonce");
        auto status = row->str(0);
        if (status == "rejected")
            throw HttpError(401, "qr_rejected", "sign-in rejected");
        if (status == "consumed")
            throw HttpError(410, "qr_nonce_used", "this sign-in was already completed");
        if (row->i64(1) <= ctx.now())
            throw HttpError(410, "qr_nonce_expired", "the code expired");
        if (status == "pending")
            return {{"status", "pending"}};
        // Parsing is told not to throw, so a corrupt device_json becomes an empty object instead
        // of failing the poll.
        auto stored = json::parse(row->str(2), nullptr, false);
        auto device = DeviceInfo::fromJson(stored.is_object() ? stored : json::object());
        // The approval belongs to the device that showed the code and to no other poller.
        if ((!deviceId.empty() && deviceId != device.deviceId) || userAgent(req) != row->str(3)) {
            // A mismatch burns the approval: the row is marked rejected, so even the right device
            // later gets 401. An empty device_id skips the id test, but the user agent must still
            // equal the one recorded at start.
            ctx.db->run("UPDATE qr_logins SET status = 'rejected' WHERE nonce = ?", {key});
            outcome = "rejected";
            // The 401 is raised only after transaction() returns, so the callback that writes the
            // rejected status finishes normally instead of throwing.
            return nullptr;
        }
        // A label given at approval replaces the device's own label; a null or empty one keeps it.
        if (!row->isNull(5) && !row->str(5).empty())
            device.label = row->str(5);
        // The row is marked consumed in the same transaction as signIn, so any later poll for this
        // nonce hits the consumed branch with 410.
        ctx.db->run("UPDATE qr_logins SET status = 'consumed' WHERE nonce = ?", {key});
        return signIn(ctx, row->str(4), device, ClientInfo::of(req));
    });
    if (outcome == "rejected")
        throw HttpError(401, "qr_rejected", "the code was issued to another device");
    sendJson(res, answer.contains("access_token") ? 200 : 202, answer);
}

// Attaches a pending login to the signed-in caller's account, with the rate limit counted per
// account. Only a pending, unexpired row can be approved; anything else gets 409 or 410.
void approveRoute(Context &ctx, const httplib::Request &req, httplib::Response &res)
{
    auto user = requireUser(ctx, req);
    Body body(req);
    auto nonce = body.requireText("nonce");
    auto label = body.text("device_label");
    if (!ctx.allow("qr-approve:" + user.accountId, ctx.options.qrApproveLimit, 60))
        throw HttpError(429, "qr_approve_rate_limited", "too many approvals");
    auto key = crypto::digest(nonce);
    ctx.db->transaction([&] {
        auto row = ctx.db->one(
            "SELECT status, expires_at, device_key FROM qr_logins WHERE nonce = ?", {key});
        if (!row)
            throw HttpError(404, "qr_not_found", "unknown nonce");
        if (row->str(0) != "pending")
            throw HttpError(409, "qr_nonce_used", "this code was already used");
        if (row->i64(1) <= ctx.now())
            throw HttpError(410, "qr_nonce_expired", "the code expired");
        // Returns the account's device count, its plan's device_limit, and how many of its devices
        // already have this device_key. The limit applies only to a new key: with limit 2 and two
        // devices, a third key gets 403, while an already registered key passes. With no account
        // or plan row, no check is made.
        auto limit = ctx.db->one(
            "SELECT (SELECT COUNT(*) FROM devices WHERE account_id = a.id), p.device_limit, "
            "(SELECT COUNT(*) FROM devices WHERE account_id = a.id AND device_key = ?) "
            "FROM accounts a JOIN plans p ON p.code = a.plan WHERE a.id = ?",
            {row->str(2), user.accountId});
        if (limit && limit->i64(2) == 0 && limit->i64(0) >= limit->i64(1))
            throw HttpError(403, "device_limit_reached", "the account is at its device limit");
        ctx.db->run("UPDATE qr_logins SET status = 'approved', account_id = ?, approved_label = ? "
                    "WHERE nonce = ?",
                    {user.accountId, label, key});
    });
    sendEmpty(res);
}

} // namespace

void addQrRoutes(httplib::Server &svr, Context &ctx)
{
    // Wraps each plain handler in guarded with ctx captured by reference, so ctx must outlive the
    // server.
    auto route = [&ctx](void (*fn)(Context &, const httplib::Request &, httplib::Response &)) {
        return guarded(
            [&ctx, fn](const httplib::Request &q, httplib::Response &r) { fn(ctx, q, r); });
    };
    svr.Post("/api/v1/auth/qr/start", route(startRoute));
    svr.Get("/api/v1/auth/qr/poll", route(pollRoute));
    svr.Post("/api/v1/auth/qr/approve", route(approveRoute));
}

} // namespace devserver
