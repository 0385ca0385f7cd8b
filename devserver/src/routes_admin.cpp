// The admin interface for tests and demos, guarded by the token given at start.

#include "crypto.h"
#include "http.h"
#include "nodes.h"
#include "routes.h"
#include "store.h"

#include <sodium.h>

namespace devserver {

namespace {

using Req = const httplib::Request &;
using Res = httplib::Response &;

// An empty configured token turns every admin route into a 404. Otherwise the token comes from
// X-Admin-Token or, when that header is empty, from "Authorization: Bearer"; lengths are compared
// first because sodium_memcmp compares a fixed count, and that comparison takes the same time
// wherever the bytes differ.
void requireAdmin(Context &ctx, Req req)
{
    const auto &expected = ctx.options.adminToken;
    if (expected.empty())
        throw HttpError(404, "not_found", "admin interface is off");
    auto given = req.get_header_value("X-Admin-Token");
    auto auth = req.get_header_value("Authorization");
    if (given.empty() && auth.rfind("Bearer ", 0) == 0)
        given = auth.substr(7);
    if (given.size() != expected.size() ||
        sodium_memcmp(given.data(), expected.data(), expected.size()) != 0)
        throw HttpError(403, "forbidden", "wrong admin token");
}

// Returns the id unchanged once confirmed, so callers can check it inline.
std::string existingAccount(Context &ctx, const std::string &id)
{
    if (!ctx.db->one("SELECT 1 FROM accounts WHERE id = ?", {id}))
        throw HttpError(404, "account_not_found");
    return id;
}

// Returns the code unchanged, so callers can check it inline; an unknown plan is 400, not 404.
std::string checkedPlan(Context &ctx, const std::string &plan)
{
    if (!ctx.db->one("SELECT 1 FROM plans WHERE code = ?", {plan}))
        throw HttpError(400, "unknown_plan", "no such plan");
    return plan;
}

// Builds a fault-injection rule from the body. kind defaults to status; status defaults to 200 for
// not_json and 500 otherwise; count, at least 1, sets remaining; delay_ms must lie in 0 to 120000.
Fault faultFrom(const Body &b)
{
    Fault f;
    auto kind = b.text("kind", "status");
    if (kind == "status")
        f.kind = Fault::Kind::Status;
    else if (kind == "delay")
        f.kind = Fault::Kind::Delay;
    else if (kind == "not_json")
        f.kind = Fault::Kind::NotJson;
    else if (kind == "drop")
        f.kind = Fault::Kind::Drop;
    else
        throw HttpError(400, "invalid_input", "kind must be status, delay, not_json or drop");
    f.path = b.requireText("path");
    f.method = b.text("method");
    f.remaining = int(b.integer("count", 1));
    f.status = int(b.integer("status", f.kind == Fault::Kind::NotJson ? 200 : 500));
    f.body = b.text("body", "{\"error\":\"injected\"}");
    f.delayMs = int(b.integer("delay_ms", 0));
    if (f.remaining < 1 || f.status < 100 || f.status > 599 || f.delayMs < 0 || f.delayMs > 120000)
        throw HttpError(400, "invalid_input", "count, status or delay_ms out of range");
    return f;
}

} // namespace

void addAdminRoutes(httplib::Server &svr, Context &ctx)
{
    // Every admin handler is wrapped so requireAdmin runs first; a missing or wrong token throws
    // before the handler body.
    auto admin = [&ctx](std::function<void(Req, Res)> fn) {
        return guarded([&ctx, fn](Req q, Res r) {
            requireAdmin(ctx, q);
            fn(q, r);
        });
    };
    // A duplicate e-mail is answered with 409 before the transaction; plan defaults to free and
    // must exist in plans.
    svr.Post("/api/admin/accounts", admin([&ctx](Req q, Res r) {
                 Body b(q);
                 auto email = b.requireText("email");
                 auto password = b.requireText("password");
                 auto plan = checkedPlan(ctx, b.text("plan", "free"));
                 if (ctx.db->one("SELECT 1 FROM accounts WHERE email = ?", {email}))
                     throw HttpError(409, "email_taken");
                 auto id = ctx.db->transaction(
                     [&] { return createEmailAccount(ctx, email, password, plan); });
                 sendJson(r, 201, {{"account_id", id}});
             }));
    // Looks an account up by the email or number query parameter; whichever is missing is bound as
    // an empty string.
    svr.Get("/api/admin/accounts", admin([&ctx](Req q, Res r) {
                auto row = ctx.db->one("SELECT id, plan FROM accounts WHERE email = ? OR "
                                       "account_number = ?",
                                       {q.get_param_value("email"), q.get_param_value("number")});
                if (!row)
                    throw HttpError(404, "account_not_found");
                sendJson(r, 200, {{"account_id", row->str(0)}, {"plan", row->str(1)}});
            }));
    // The account is checked before the plan, so an unknown account answers 404 even when the plan
    // is unknown too.
    svr.Put(R"(/api/admin/accounts/([^/]+)/plan)", admin([&ctx](Req q, Res r) {
                Body b(q);
                auto id = existingAccount(ctx, q.matches[1]);
                ctx.db->run("UPDATE accounts SET plan = ? WHERE id = ?",
                            {checkedPlan(ctx, b.requireText("plan")), id});
                ctx.bumpConfig(id);
                sendEmpty(r);
            }));
    // brand must name a row in brands, else 400.
    svr.Put(R"(/api/admin/accounts/([^/]+)/brand)", admin([&ctx](Req q, Res r) {
                Body b(q);
                auto id = existingAccount(ctx, q.matches[1]);
                auto brand = b.requireText("brand");
                if (!ctx.db->one("SELECT 1 FROM brands WHERE id = ?", {brand}))
                    throw HttpError(400, "unknown_brand");
                ctx.db->run("UPDATE accounts SET brand_id = ? WHERE id = ?", {brand, id});
                sendEmpty(r);
            }));
    svr.Post(R"(/api/admin/accounts/([^/]+)/config/bump)", admin([&ctx](Req q, Res r) {
                 ctx.bumpConfig(existingAccount(ctx, q.matches[1]));
                 sendEmpty(r);
             }));
    // Queues a scripted burst for the account's event stream: events 0 to 100000, line_bytes 0 to
    // 2^30 (1073741824); bump defaults to true, the other flags to false.
    svr.Post(R"(/api/admin/accounts/([^/]+)/config/stream-burst)", admin([&ctx](Req q, Res r) {
                 Body b(q);
                 auto id = existingAccount(ctx, q.matches[1]);
                 StreamBurst burst;
                 burst.events = int(b.integer("events", 0));
                 burst.bump = b.boolean("bump", true);
                 burst.holdFirstRead = b.boolean("hold_first_read", false);
                 burst.close = b.boolean("close", false);
                 const auto lineBytes = b.integer("line_bytes", 0);
                 if (burst.events < 0 || burst.events > 100000 || lineBytes < 0 ||
                     lineBytes > (std::int64_t(1) << 30))
                     throw HttpError(400, "invalid_input", "events or line_bytes out of range");
                 // Cast only after the range check, so a negative value never becomes a huge
                 // size_t.
                 burst.lineBytes = std::size_t(lineBytes);
                 ctx.events.queueBurst(id, burst);
                 sendEmpty(r);
             }));
    // Mints a token prefixed kho_, stores only its digest with the expiry, and returns the plain
    // token once; ttl_seconds defaults to the handoffTtl option, and expires_at is sent as epoch
    // seconds, not ISO text.
    svr.Post("/api/admin/handoff", admin([&ctx](Req q, Res r) {
                 Body b(q);
                 auto id = existingAccount(ctx, b.requireText("account_id"));
                 auto ttl = b.integer("ttl_seconds", ctx.options.handoffTtl);
                 auto token = crypto::randomToken("kho_");
                 auto expires = ctx.now() + ttl;
                 ctx.db->run("INSERT INTO handoff_tokens (hash, account_id, expires_at) "
                             "VALUES (?,?,?)",
                             {crypto::digest(token), id, expires});
                 sendJson(r, 201, {{"token", token}, {"expires_at", expires}});
             }));
    // id defaults to a fresh ann_ id and style to info; an empty account_id is stored as NULL
    // rather than as an empty string. Both rows go in one transaction, so a text is never left
    // without its announcement.
    svr.Post("/api/admin/announcements", admin([&ctx](Req q, Res r) {
                 Body b(q);
                 auto id = b.text("id", crypto::randomId("ann_"));
                 auto style = b.text("style", "info");
                 auto account = b.text("account_id");
                 ctx.db->transaction([&] {
                     ctx.db->run("INSERT INTO announcements (id, style, cta_url, dismissible, "
                                 "account_id, created_at) VALUES (?,?,?,?,?,?)",
                                 {id, style, b.text("cta_url"), b.boolean("dismissible", true),
                                  account.empty() ? DbArg(nullptr) : DbArg(account), ctx.now()});
                     // No column list: the five values follow the table's column order.
                     ctx.db->run("INSERT INTO announcement_texts VALUES (?,?,?,?,?)",
                                 {id, b.text("locale", "en"), b.text("title"), b.text("body"),
                                  b.text("cta_label")});
                 });
                 sendJson(r, 201, {{"id", id}});
             }));
    // Adds an operator message and sets the ticket's status, pending by default, in one
    // transaction; an unknown ticket throws inside it, so nothing is written.
    svr.Post(R"(/api/admin/tickets/([^/]+)/replies)", admin([&ctx](Req q, Res r) {
                 Body b(q);
                 std::string id = q.matches[1];
                 auto text = b.requireText("body");
                 auto status = b.text("status", "pending");
                 ctx.db->transaction([&] {
                     if (!ctx.db->one("SELECT 1 FROM tickets WHERE id = ?", {id}))
                         throw HttpError(404, "ticket_not_found");
                     ctx.db->run("INSERT INTO ticket_messages (ticket_id, author_type, body, "
                                 "created_at) VALUES (?, 'operator', ?, ?)",
                                 {id, text, ctx.now()});
                     ctx.db->run("UPDATE tickets SET status = ?, updated_at = ? WHERE id = ?",
                                 {status, ctx.now(), id});
                 });
                 sendEmpty(r, 201);
             }));
    // delay_ms and enabled are applied as separate updates; a body with neither still sets
    // enabled, to true by default.
    svr.Put(R"(/api/admin/servers/([^/]+))", admin([&ctx](Req q, Res r) {
                Body b(q);
                const std::string id = q.matches[1];
                if (b.has("delay_ms")) {
                    // -1: the node takes connections and never answers.
                    const auto delay = b.integer("delay_ms", 0);
                    if (delay < -1 || delay > 120000)
                        throw HttpError(400, "invalid_input", "delay_ms out of range");
                    // A false result from run, no row changed, becomes 404.
                    if (!ctx.db->run("UPDATE servers SET delay_ms = ? WHERE id = ?", {delay, id}))
                        throw HttpError(404, "server_not_found");
                    if (ctx.nodes)
                        ctx.nodes->setDelay(id, int(delay));
                }
                if (b.has("enabled") || !b.has("delay_ms")) {
                    if (!ctx.db->run("UPDATE servers SET enabled = ? WHERE id = ?",
                                     {b.boolean("enabled", true), id}))
                        throw HttpError(404, "server_not_found");
                    // The event bump follows an enabled change only, not a delay change.
                    ctx.events.bumpAll();
                }
                sendEmpty(r);
            }));
    // 404 when the server was started without node listeners.
    svr.Get("/api/admin/nodes", admin([&ctx](Req, Res r) {
                if (!ctx.nodes)
                    throw HttpError(404, "nodes_off");
                const auto stats = ctx.nodes->stats();
                sendJson(
                    r, 200,
                    {{"max_concurrent", stats.maxConcurrent}, {"handshakes", stats.handshakes}});
            }));
    // With node listeners off the reset does nothing and still answers empty.
    svr.Delete("/api/admin/nodes", admin([&ctx](Req, Res r) {
                   if (ctx.nodes)
                       ctx.nodes->resetStats();
                   sendEmpty(r);
               }));
    // Adds traffic to the current hour for one account and server; on a conflict the bytes are
    // added to the existing row and connections incremented, e.g. two calls of 100 bytes_up within
    // one hour leave bytes_up 200 and connections 2.
    svr.Post("/api/admin/usage", admin([&ctx](Req q, Res r) {
                 Body b(q);
                 auto id = existingAccount(ctx, b.requireText("account_id"));
                 ctx.db->run("INSERT INTO usage VALUES (?,?,?,?,?,1) ON CONFLICT DO UPDATE SET "
                             "bytes_up = bytes_up + excluded.bytes_up, bytes_down = bytes_down + "
                             "excluded.bytes_down, connections = connections + 1",
                             {id, b.requireText("server_id"), ctx.now() / 3600,
                              b.integer("bytes_up", 0), b.integer("bytes_down", 0)});
                 sendEmpty(r);
             }));
    svr.Put(R"(/api/admin/updates/([^/]+))", admin([&ctx](Req q, Res r) {
                Body b(q);
                // INSERT OR REPLACE swaps the whole row, so a field not sent again becomes empty,
                // e.g. url when it is omitted.
                ctx.db->run("INSERT OR REPLACE INTO updates VALUES (?,?,?,?)",
                            {std::string(q.matches[1]), b.requireText("version"), b.text("url"),
                             b.text("display_name")});
                sendEmpty(r);
            }));
    svr.Get("/api/admin/requests", admin([&ctx](Req, Res r) {
                json counts = json::object();
                {
                    // Counters are copied under requestsMutex and sent after the lock is released.
                    std::lock_guard lock(ctx.requestsMutex);
                    for (const auto &[key, n] : ctx.requestCounts)
                        counts[key] = n;
                }
                sendJson(r, 200, {{"counts", counts}});
            }));
    svr.Delete("/api/admin/requests", admin([&ctx](Req, Res r) {
                   std::lock_guard lock(ctx.requestsMutex);
                   ctx.requestCounts.clear();
                   sendEmpty(r);
               }));
    svr.Post("/api/admin/faults", admin([&ctx](Req q, Res r) {
                 Body b(q);
                 // Answers with the id the fault list assigns to the new rule.
                 sendJson(r, 201, {{"id", ctx.faults.add(faultFrom(b))}});
             }));
    svr.Delete("/api/admin/faults", admin([&ctx](Req, Res r) {
                   ctx.faults.clear();
                   sendEmpty(r);
               }));
}

} // namespace devserver
