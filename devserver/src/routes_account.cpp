// The account's own resources: record, devices, sessions, usage, referrals, policy, sign-in
// methods, deletion.

#include "crypto.h"
#include "routes.h"
#include "sessions.h"
#include "store.h"

namespace devserver {

// Shared validators, declared here rather than in a header; attachEmailRoute runs both before
// hashing or writing anything.
std::string checkedEmail(const std::string &raw);
void checkPassword(const std::string &pw);

namespace {

using Req = const httplib::Request &;
using Res = httplib::Response &;

// Builds the /me record from one row: the two IS NOT NULL columns report whether a passphrase or
// password is set without exposing the hashes, and a correlated subquery counts devices. A missing
// row means the account is gone though the caller's session passed, so the answer is 401.
json meJson(Context &ctx, const std::string &id)
{
    auto r = ctx.db->one(
        "SELECT id, account_number, passphrase_hash IS NOT NULL, password_hash IS NOT NULL, "
        "oauth_provider, email, plan, email_verified, "
        "(SELECT COUNT(*) FROM devices WHERE account_id = accounts.id) FROM accounts WHERE id = ?",
        {id});
    if (!r)
        throw HttpError(401, "unauthorized", "account no longer exists");
    return {{"account_id", r->str(0)},
            {"account_number", r->str(1)},
            {"has_passphrase", r->i64(2) != 0},
            {"has_password", r->i64(3) != 0},
            {"oauth_provider", r->str(4)},
            {"email", r->str(5)},
            {"plan", r->str(6)},
            {"email_verified", r->i64(7) != 0},
            {"device_count", r->i64(8)}};
}

// Maps the four accepted period codes to seconds, e.g. "7d" to 604800; any other text is a 400.
std::int64_t periodSeconds(const std::string &period)
{
    if (period == "1d")
        return 86400;
    if (period == "7d")
        return 7 * 86400;
    if (period == "30d")
        return 30 * 86400;
    if (period == "90d")
        return 90 * 86400;
    throw HttpError(400, "invalid_period", "period must be 1d, 7d, 30d or 90d");
}

// A missing or empty period parameter means seven days.
std::string periodOf(Req req)
{
    auto p = req.get_param_value("period");
    return p.empty() ? "7d" : p;
}

// Usage rows are keyed by whole hours since the epoch; the window is the last span / 3600 hours
// including the current one. Example for 7d at hour 500000: fromHour = 500000 - 168 + 1 = 499833,
// buckets of 24 hours, so the series has seven points starting at hour 499833.
void usageRoute(Context &ctx, Req req, Res res, const Principal &user)
{
    auto period = periodOf(req);
    auto span = periodSeconds(period);
    auto nowHour = ctx.now() / 3600;
    auto fromHour = nowHour - span / 3600 + 1;
    // One point an hour for a day, one a day otherwise.
    std::int64_t bucket = period == "1d" ? 1 : 24;
    json series = json::array();
    std::int64_t total = 0;
    // Integer division in SQL puts each usage hour into its bucket index; fromHour is bound twice,
    // once as the offset and once as the lower bound.
    auto rows = ctx.db->query("SELECT (hour - ?) / ?, SUM(bytes_up + bytes_down) FROM usage "
                              "WHERE account_id = ? AND hour >= ? GROUP BY 1 ORDER BY 1",
                              {fromHour, bucket, user.accountId, fromHour});
    std::map<std::int64_t, std::int64_t> byBucket;
    for (auto &r : rows) {
        byBucket[r.i64(0)] = r.i64(1);
        total += r.i64(1);
    }
    // Buckets without rows are filled with 0 so the series always has span / 3600 / bucket points:
    // 24 for 1d, 7 for 7d, 30 for 30d, 90 for 90d.
    for (std::int64_t b = 0; b * bucket < span / 3600; ++b)
        series.push_back({{"ts", isoTime((fromHour + b * bucket) * 3600)},
                          {"bytes", byBucket.count(b) ? byBucket[b] : 0}});
    // remaining stays -1 when the plan's quota_bytes is negative or the account's plan has no row
    // in plans, and plan is then sent as an empty string.
    auto plan = ctx.db->one("SELECT a.plan, p.quota_bytes FROM accounts a JOIN plans p ON "
                            "p.code = a.plan WHERE a.id = ?",
                            {user.accountId});
    std::int64_t remaining = -1;
    if (plan && plan->i64(1) >= 0) {
        // The quota runs over thirty days, whatever period is shown.
        auto used = ctx.db->one("SELECT COALESCE(SUM(bytes_up + bytes_down), 0) FROM usage "
                                "WHERE account_id = ? AND hour > ?",
                                {user.accountId, nowHour - 30 * 24});
        // Clamped at 0, so usage beyond the quota never shows a negative remainder; e.g. a quota
        // of 10 GB with 12 GB used gives 0. The sum covers the 720 hours up to and including the
        // current one.
        remaining = std::max<std::int64_t>(0, plan->i64(1) - (used ? used->i64(0) : 0));
    }
    sendJson(res, 200,
             {{"period", period},
              {"total_bytes", total},
              {"quota_remaining", remaining},
              {"plan", plan ? plan->str(0) : ""},
              {"series", series}});
}

// Same window as usageRoute, totalled per server and sorted by total bytes, largest first. The
// LEFT JOINs keep traffic from servers, cities or countries without a matching row, with hostname
// and region empty; last_seen is the latest hour with traffic, turned back into seconds.
void usageByNodeRoute(Context &ctx, Req req, Res res, const Principal &user)
{
    auto period = periodOf(req);
    auto fromHour = ctx.now() / 3600 - periodSeconds(period) / 3600 + 1;
    json rows = json::array();
    for (auto &r : ctx.db->query(
             "SELECT u.server_id, COALESCE(s.hostname, ''), COALESCE(co.region, ''), "
             "SUM(u.bytes_up), SUM(u.bytes_down), SUM(u.connections), MAX(u.hour) "
             "FROM usage u LEFT JOIN servers s ON s.id = u.server_id "
             "LEFT JOIN cities c ON c.id = s.city_id LEFT JOIN countries co ON co.code = c.country "
             "WHERE u.account_id = ? AND u.hour >= ? GROUP BY u.server_id "
             "ORDER BY SUM(u.bytes_up + u.bytes_down) DESC",
             {user.accountId, fromHour}))
        rows.push_back({{"node_id", r.str(0)},
                        {"hostname", r.str(1)},
                        {"region", r.str(2)},
                        {"bytes_up", r.i64(3)},
                        {"bytes_down", r.i64(4)},
                        {"connections", r.i64(5)},
                        {"last_seen", isoTime(r.i64(6) * 3600)}});
    sendJson(res, 200, {{"period", period}, {"rows", rows}});
}

// Lists the rewards where the caller is the inviter, newest first; an invitee whose account is
// gone still appears, with an empty e-mail and unverified.
void referralsRoute(Context &ctx, Res res, const Principal &user)
{
    auto code = ctx.db->one("SELECT referral_code FROM accounts WHERE id = ?", {user.accountId});
    json invited = json::array();
    std::int64_t pending = 0, granted = 0;
    for (auto &r :
         ctx.db->query("SELECT COALESCE(a.email, ''), r.created_at, r.status, r.amount, "
                       "COALESCE(a.email_verified, 0) FROM referral_rewards r "
                       "LEFT JOIN accounts a ON a.id = r.invitee_id WHERE r.inviter_id = ? "
                       "ORDER BY r.created_at DESC",
                       {user.accountId})) {
        invited.push_back({{"email", r.str(0)},
                           {"created_at", isoTime(r.i64(1))},
                           {"reward_status", r.str(2)},
                           {"reward_amount", r.i64(3)},
                           {"email_verified", r.i64(4) != 0}});
        (r.str(2) == "granted" ? granted : pending) += r.i64(3);
    }
    // Amounts with status "granted" go to granted_rewards and every other status to
    // pending_rewards; invited_count is the number of reward rows returned.
    sendJson(res, 200,
             {{"referral_code", code ? code->str(0) : ""},
              {"invited", invited},
              {"invited_count", invited.size()},
              {"pending_rewards", pending},
              {"granted_rewards", granted}});
}

// Overlay text that does not parse or is not a JSON array is sent as an empty array; a missing
// account yields an empty profile and disabled false.
json policyJson(Context &ctx, const std::string &accountId)
{
    auto r = ctx.db->one(
        "SELECT policy_profile, policy_disabled, policy_overlay FROM accounts WHERE id = ?",
        {accountId});
    auto overlay = json::parse(r ? r->str(2) : "[]", nullptr, false);
    return {{"override_profile", r ? r->str(0) : ""},
            {"disabled", r && r->i64(1) != 0},
            {"overlay", overlay.is_array() ? overlay : json::array()}};
}

// Replaces the whole policy: fields absent from the body reset to an empty profile, enabled and no
// overlay. Each overlay item is rewritten as a domain_suffix rule keeping only value and action,
// with the action defaulting to bypass and any other field dropped; then ctx.bumpConfig runs for
// the account, as in the other routes that change settings.
void putPolicyRoute(Context &ctx, Req req, Res res, const Principal &user)
{
    Body body(req);
    auto profile = body.text("override_profile");
    auto disabled = body.boolean("disabled", false);
    json overlay = json::array();
    if (auto list = body.member("overlay")) {
        if (!list->is_array())
            throw HttpError(400, "invalid_input", "overlay must be an array");
        // A list longer than 1000 items is refused before any item is checked.
        if (list->size() > 1000)
            throw HttpError(400, "invalid_input", "overlay holds at most 1000 rules");
        for (const auto &item : *list) {
            if (!item.is_object() || !item.contains("value") || !item["value"].is_string())
                throw HttpError(400, "invalid_input", "each overlay item needs a text value");
            auto value = item["value"].get<std::string>();
            auto action = item.value("action", json("bypass"));
            // A value must hold 1 to 253 characters; the action must be text, but its wording is
            // not checked.
            if (value.empty() || value.size() > 253 || !action.is_string())
                throw HttpError(400, "invalid_input", "overlay item has a bad value or action");
            overlay.push_back({{"type", "domain_suffix"}, {"value", value}, {"action", action}});
        }
    }
    ctx.db->run("UPDATE accounts SET policy_profile = ?, policy_disabled = ?, policy_overlay = ? "
                "WHERE id = ?",
                {profile, disabled, overlay.dump(), user.accountId});
    ctx.bumpConfig(user.accountId);
    sendEmpty(res);
}

// Sets e-mail and password together and marks the address unverified. The taken check and the
// update share one transaction, and an error escaping it whose message mentions UNIQUE is reported
// as the same 409.
void attachEmailRoute(Context &ctx, Req req, Res res, const Principal &user)
{
    Body body(req);
    auto email = checkedEmail(body.requireText("email"));
    auto password = body.requireText("password");
    checkPassword(password);
    auto hash = crypto::hashSecret(password);
    try {
        ctx.db->transaction([&] {
            if (ctx.db->one("SELECT 1 FROM accounts WHERE email = ? AND id != ?",
                            {email, user.accountId}))
                throw HttpError(409, "email_taken", "the e-mail belongs to another account");
            ctx.db->run("UPDATE accounts SET email = ?, password_hash = ?, email_verified = 0 "
                        "WHERE id = ?",
                        {email, hash, user.accountId});
        });
    } catch (const HttpError &) {
        // HttpError, the 409 above included, passes through unchanged; only other exceptions are
        // inspected.
        throw;
    } catch (const std::exception &e) {
        if (std::string(e.what()).find("UNIQUE") != std::string::npos)
            throw HttpError(409, "email_taken", "the e-mail belongs to another account");
        throw;
    }
    sendEmpty(res);
}

// Removes one sign-in method unless it is the last one left.
void detachRoute(Context &ctx, Res res, const Principal &user, bool email)
{
    // The check and the removal run in one transaction, so the removal acts on the same row the
    // check read.
    ctx.db->transaction([&] {
        auto r = ctx.db->one("SELECT password_hash IS NOT NULL AND email IS NOT NULL, "
                             "passphrase_hash IS NOT NULL, oauth_provider IS NOT NULL "
                             "FROM accounts WHERE id = ?",
                             {user.accountId});
        if (!r)
            throw HttpError(401, "unauthorized");
        // The e-mail method counts only when both the password and the address are set; an OAuth
        // provider counts as another method but cannot be removed here.
        bool hasEmail = r->i64(0), hasPhrase = r->i64(1), hasOauth = r->i64(2);
        bool target = email ? hasEmail : hasPhrase;
        if (!target)
            throw HttpError(404, "not_attached", "this sign-in method is not attached");
        bool other = email ? (hasPhrase || hasOauth) : (hasEmail || hasOauth);
        if (!other)
            throw HttpError(409, "last_auth_method", "it is the account's only sign-in method");
        // Removing the e-mail method always clears the password and the verified flag, but keeps
        // the address when an OAuth provider is linked.
        if (email)
            ctx.db->run("UPDATE accounts SET password_hash = NULL, email_verified = 0, "
                        "email = CASE WHEN oauth_provider IS NULL THEN NULL ELSE email END "
                        "WHERE id = ?",
                        {user.accountId});
        else
            ctx.db->run("UPDATE accounts SET passphrase_hash = NULL WHERE id = ?",
                        {user.accountId});
    });
    sendEmpty(res);
}

// Generates the passphrase on the server and stores only its hash, keeping an existing account
// number or making a new one; the plain phrase appears only in this response. Up to five attempts:
// an error mentioning UNIQUE sends the loop round again with a fresh number, and any other error
// propagates.
void attachPassphraseRoute(Context &ctx, Req req, Res res, const Principal &user)
{
    Body body(req, true);
    // A client-supplied passphrase is refused rather than ignored.
    if (!body.text("passphrase").empty())
        throw HttpError(400, "invalid_input", "the passphrase is generated by the server");
    auto phrase = crypto::passphrase();
    auto hash = crypto::hashSecret(phrase);
    std::string number;
    for (int attempt = 0; attempt < 5 && number.empty(); ++attempt) {
        try {
            number = ctx.db->transaction([&] {
                auto r = ctx.db->one("SELECT account_number FROM accounts WHERE id = ?",
                                     {user.accountId});
                auto n = r && !r->isNull(0) ? r->str(0) : crypto::accountNumber();
                ctx.db->run(
                    "UPDATE accounts SET account_number = ?, passphrase_hash = ? WHERE id = ?",
                    {n, hash, user.accountId});
                return n;
            });
        } catch (const std::exception &e) {
            if (std::string(e.what()).find("UNIQUE") == std::string::npos)
                throw;
        }
    }
    sendJson(res, 200, {{"passphrase", phrase}, {"account_number", number}});
}

// Requires the literal {"confirm": "DELETE"}. Client errors, QR logins and the account row are
// deleted in one transaction, so either all three go or none does.
void deleteAccountRoute(Context &ctx, Req req, Res res, const Principal &user)
{
    Body body(req);
    if (body.text("confirm") != "DELETE")
        throw HttpError(400, "confirmation_required", "send {\"confirm\": \"DELETE\"}");
    ctx.db->transaction([&] {
        ctx.db->run("DELETE FROM client_errors WHERE account_id = ?", {user.accountId});
        ctx.db->run("DELETE FROM qr_logins WHERE account_id = ?", {user.accountId});
        ctx.db->run("DELETE FROM accounts WHERE id = ?", {user.accountId});
    });
    // Runs after the transaction has committed.
    ctx.bumpConfig(user.accountId);
    sendEmpty(res);
}

} // namespace

void addAccountRoutes(httplib::Server &svr, Context &ctx)
{
    // Every route here acts on the caller's own account only.
    auto authed = [&ctx](std::function<void(Req, Res, const Principal &)> fn) {
        // requireUser runs before the handler, which gets the principal it returns; every handler
        // here filters by that principal's account id. ctx is captured by reference, so the
        // Context has to outlive the server.
        return guarded([&ctx, fn](Req q, Res r) { fn(q, r, requireUser(ctx, q)); });
    };
    svr.Get("/api/v1/me", authed([&ctx](Req, Res r, const Principal &u) {
                sendJson(r, 200, meJson(ctx, u.accountId));
            }));
    svr.Delete("/api/v1/me", authed([&ctx](Req q, Res r, const Principal &u) {
                   deleteAccountRoute(ctx, q, r, u);
               }));
    svr.Get("/api/v1/me/devices", authed([&ctx](Req, Res r, const Principal &u) {
                json list = json::array();
                // Newest activity first.
                for (auto &d : ctx.db->query("SELECT id, name, last_seen, created_at, platform, "
                                             "os_version, app_version FROM devices "
                                             "WHERE account_id = ? ORDER BY last_seen DESC",
                                             {u.accountId}))
                    list.push_back({{"id", d.str(0)},
                                    {"name", d.str(1)},
                                    {"last_seen", isoTime(d.i64(2))},
                                    {"created_at", isoTime(d.i64(3))},
                                    {"platform", d.str(4)},
                                    {"os_version", d.str(5)},
                                    {"app_version", d.str(6)}});
                sendJson(r, 200, {{"devices", list}});
            }));
    // The device id is the path's first capture; matching account_id as well means another
    // account's device gets the same 404 as an unknown id.
    svr.Delete(R"(/api/v1/me/devices/([^/]+))", authed([&ctx](Req q, Res r, const Principal &u) {
                   if (!ctx.db->run("DELETE FROM devices WHERE id = ? AND account_id = ?",
                                    {std::string(q.matches[1]), u.accountId}))
                       throw HttpError(404, "device_not_found");
                   sendEmpty(r);
               }));
    svr.Get("/api/v1/me/sessions", authed([&ctx](Req, Res r, const Principal &u) {
                json list = json::array();
                // Lists only sessions that are neither revoked nor expired at the current time.
                for (auto &s : ctx.db->query(
                         "SELECT id, device_label, ip_address, user_agent, created_at, "
                         "last_used_at, expires_at FROM sessions WHERE account_id = ? AND "
                         "revoked = 0 AND expires_at > ? ORDER BY created_at DESC",
                         {u.accountId, ctx.now()})) {
                    json item = {{"id", s.str(0)},
                                 {"device_label", s.str(1)},
                                 {"ip_address", s.str(2)},
                                 {"user_agent", s.str(3)},
                                 {"created_at", isoTime(s.i64(4))},
                                 {"expires_at", isoTime(s.i64(6))}};
                    // A session never used has a null last_used_at, sent as JSON null instead of a
                    // time.
                    item["last_used_at"] = s.isNull(5) ? json(nullptr) : json(isoTime(s.i64(5)));
                    list.push_back(item);
                }
                sendJson(r, 200, {{"sessions", list}});
            }));
    svr.Delete(R"(/api/v1/me/sessions/([^/]+))", authed([&ctx](Req q, Res r, const Principal &u) {
                   // The caller's account id goes along with the session id from the path; a false
                   // result becomes 404.
                   if (!revokeSession(ctx, u.accountId, q.matches[1]))
                       throw HttpError(404, "session_not_found");
                   sendEmpty(r);
               }));
    svr.Get("/api/v1/me/usage",
            authed([&ctx](Req q, Res r, const Principal &u) { usageRoute(ctx, q, r, u); }));
    svr.Get("/api/v1/me/usage/by-node",
            authed([&ctx](Req q, Res r, const Principal &u) { usageByNodeRoute(ctx, q, r, u); }));
    svr.Get("/api/v1/me/referrals",
            authed([&ctx](Req, Res r, const Principal &u) { referralsRoute(ctx, r, u); }));
    svr.Get("/api/v1/me/policy", authed([&ctx](Req, Res r, const Principal &u) {
                sendJson(r, 200, policyJson(ctx, u.accountId));
            }));
    svr.Put("/api/v1/me/policy",
            authed([&ctx](Req q, Res r, const Principal &u) { putPolicyRoute(ctx, q, r, u); }));
    svr.Post("/api/v1/me/auth/email",
             authed([&ctx](Req q, Res r, const Principal &u) { attachEmailRoute(ctx, q, r, u); }));
    // The bool chooses the method: true removes e-mail, false removes the passphrase.
    svr.Delete("/api/v1/me/auth/email",
               authed([&ctx](Req, Res r, const Principal &u) { detachRoute(ctx, r, u, true); }));
    svr.Post("/api/v1/me/auth/passphrase", authed([&ctx](Req q, Res r, const Principal &u) {
                 attachPassphraseRoute(ctx, q, r, u);
             }));
    svr.Delete("/api/v1/me/auth/passphrase",
               authed([&ctx](Req, Res r, const Principal &u) { detachRoute(ctx, r, u, false); }));
}

} // namespace devserver
