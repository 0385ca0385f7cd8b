// Support tickets and their threads, and client error reports.

#include "crypto.h"
#include "http.h"
#include "routes.h"
#include "store.h"

namespace devserver {

namespace {

using Req = const httplib::Request &;
using Res = httplib::Response &;

// The only categories submitRoute accepts; a missing category defaults to other.
const char *const kCategories[] = {"connection", "billing", "other"};

// Reads a row in kSummaryColumns order (id, number, subject, category, status, created_at,
// updated_at), so changing that SELECT means changing these indexes. channel is always app.
json summaryJson(const DbRow &t)
{
    return {{"id", t.str(0)},
            {"number", t.i64(1)},
            {"subject", t.str(2)},
            {"category", t.str(3)},
            {"status", t.str(4)},
            {"channel", "app"},
            {"created_at", isoTime(t.i64(5))},
            {"updated_at", isoTime(t.i64(6))}};
}

// Ends with a space so callers can append a WHERE clause directly.
const std::string kSummaryColumns =
    "SELECT id, number, subject, category, status, created_at, updated_at FROM tickets ";

// Lists the caller's tickets, most recently updated first. The status parameter is bound twice: an
// empty value or all makes the first test true and matches every status, while any other value
// must equal the status, so status=open returns only open tickets.
void listRoute(Context &ctx, Req req, Res res, const Principal &user)
{
    auto status = req.get_param_value("status");
    json list = json::array();
    for (auto &t : ctx.db->query(kSummaryColumns + "WHERE account_id = ? AND (? IN ('', 'all') "
                                                   "OR status = ?) ORDER BY updated_at DESC",
                                 {user.accountId, status, status}))
        list.push_back(summaryJson(t));
    sendJson(res, 200, {{"tickets", list}});
}

// The ticket id is the path's regex capture. Reading the ticket, reading its messages in insertion
// order and marking replies read all share one transaction.
void ticketRoute(Context &ctx, Req req, Res res, const Principal &user)
{
    std::string id = req.matches[1];
    auto answer = ctx.db->transaction([&] {
        auto t =
            ctx.db->one(kSummaryColumns + "WHERE id = ? AND account_id = ?", {id, user.accountId});
        // Another account's ticket is answered exactly like a missing one.
        if (!t)
            throw HttpError(404, "ticket_not_found");
        json messages = json::array();
        for (auto &m : ctx.db->query("SELECT id, author_type, body, created_at FROM "
                                     "ticket_messages WHERE ticket_id = ? ORDER BY id",
                                     {id}))
            messages.push_back({{"id", std::to_string(m.i64(0))},
                                {"author_type", m.str(1)},
                                {"body", m.str(2)},
                                {"created_at", isoTime(m.i64(3))}});
        // Reading the thread marks the operator's replies read.
        ctx.db->run("UPDATE ticket_messages SET read = 1 WHERE ticket_id = ? AND "
                    "author_type != 'user' AND read = 0",
                    {id});
        return json{{"ticket", summaryJson(*t)}, {"messages", messages}};
    });
    sendJson(res, 200, answer);
}

// Shared by submit and reply. It rejects a body made only of spaces, tabs or line breaks, and one
// longer than max, which counts bytes of the string, not characters.
std::string checkedBody(const Body &body, std::size_t max)
{
    auto text = body.requireText("body");
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        throw HttpError(400, "invalid_input", "message body is empty");
    if (text.size() > max)
        throw HttpError(400, "invalid_input", "message body is too long");
    return text;
}

// Adds the user's message and reopens the ticket: a pending ticket becomes open, and the new
// updated_at moves it to the top of listRoute. A closed ticket refuses replies with 409, and
// another account's ticket gives 404.
void replyRoute(Context &ctx, Req req, Res res, const Principal &user)
{
    Body body(req);
    auto text = checkedBody(body, 20000);
    std::string id = req.matches[1];
    ctx.db->transaction([&] {
        auto t = ctx.db->one("SELECT status FROM tickets WHERE id = ? AND account_id = ?",
                             {id, user.accountId});
        if (!t)
            throw HttpError(404, "ticket_not_found");
        if (t->str(0) == "closed")
            throw HttpError(409, "ticket_closed", "the ticket is closed");
        auto now = ctx.now();
        // The user's own messages are stored with read = 1, so they never count toward
        // unread-count.
        ctx.db->run("INSERT INTO ticket_messages (ticket_id, author_type, body, created_at, read) "
                    "VALUES (?, 'user', ?, ?, 1)",
                    {id, text, now});
        ctx.db->run("UPDATE tickets SET updated_at = ?, status = 'open' WHERE id = ?", {now, id});
    });
    sendJson(res, 201, {{"ok", true}});
}

// Validates everything before the transaction, so bad input writes nothing. subject defaults to
// Support request and may be at most 200 bytes, context must be a JSON object if given, and empty
// logs are stored as NULL.
void submitRoute(Context &ctx, Req req, Res res, const Principal &user)
{
    Body body(req);
    auto text = checkedBody(body, 20000);
    auto category = body.text("category", "other");
    if (std::find(std::begin(kCategories), std::end(kCategories), category) ==
        std::end(kCategories))
        throw HttpError(400, "invalid_input", "category must be connection, billing or other");
    auto subject = body.text("subject");
    if (subject.empty())
        subject = "Support request";
    if (subject.size() > 200)
        throw HttpError(400, "invalid_input", "subject is too long");
    auto anonymous = body.boolean("anonymous", false);
    json context = json::object();
    if (auto c = body.member("context")) {
        if (!c->is_object())
            throw HttpError(400, "invalid_input", "context must be an object");
        context = *c;
    }
    auto logs = body.text("logs");
    auto id = crypto::randomId("tkt_");
    auto number = ctx.db->transaction([&] {
        // Ticket numbers continue from the highest existing one, starting at 1001 on an empty
        // table; with the seeded 1001 present, the next is 1002. number is UNIQUE in the schema,
        // so an insert with a duplicate number fails rather than being stored.
        auto next = ctx.db->one("SELECT COALESCE(MAX(number), 1000) + 1 FROM tickets");
        auto n = next->i64(0);
        auto now = ctx.now();
        // Positional VALUES: the eleven values must follow the tickets column order in
        // createSchema.
        ctx.db->run("INSERT INTO tickets VALUES (?,?,?,?,?, 'open', ?,?,?,?,?)",
                    {id, n, user.accountId, subject, category, anonymous, context.dump(),
                     logs.empty() ? DbArg(nullptr) : DbArg(logs), now, now});
        ctx.db->run("INSERT INTO ticket_messages (ticket_id, author_type, body, created_at, read) "
                    "VALUES (?, 'user', ?, ?, 1)",
                    {id, text, now});
        return n;
    });
    sendJson(res, 201, {{"id", id}, {"number", number}});
}

// Stores a client-side error report. A message over 8000 bytes is cut to 8000 rather than refused,
// and the answer is 202.
void clientErrorRoute(Context &ctx, Req req, Res res, const Principal &user)
{
    Body body(req);
    auto message = body.requireText("message");
    if (message.size() > 8000)
        message.resize(8000);
    ctx.db->run("INSERT INTO client_errors (account_id, message, server_addr, sni, "
                "client_version, platform, created_at) VALUES (?,?,?,?,?,?,?)",
                {user.accountId, message, body.text("server_addr"), body.text("sni"),
                 body.text("client_version"), body.text("platform"), ctx.now()});
    sendJson(res, 202, {{"ok", true}});
}

} // namespace

void addSupportRoutes(httplib::Server &svr, Context &ctx)
{
    // Each authenticated route resolves the principal with requireUser inside guarded, before its
    // handler runs.
    auto authed = [&ctx](std::function<void(Req, Res, const Principal &)> fn) {
        return guarded([&ctx, fn](Req q, Res r) { fn(q, r, requireUser(ctx, q)); });
    };
    // Counts unread operator replies across all of the account's tickets, the same set that
    // ticketRoute marks read; no row gives 0.
    svr.Get("/api/v1/support/unread-count", authed([&ctx](Req, Res r, const Principal &u) {
                auto row = ctx.db->one(
                    "SELECT COUNT(*) FROM ticket_messages m JOIN tickets t ON t.id = m.ticket_id "
                    "WHERE t.account_id = ? AND m.author_type != 'user' AND m.read = 0",
                    {u.accountId});
                sendJson(r, 200, {{"count", row ? row->i64(0) : 0}});
            }));
    svr.Get("/api/v1/support/tickets",
            authed([&ctx](Req q, Res r, const Principal &u) { listRoute(ctx, q, r, u); }));
    svr.Post("/api/v1/support/tickets",
             authed([&ctx](Req q, Res r, const Principal &u) { submitRoute(ctx, q, r, u); }));
    // The ([^/]+) group becomes req.matches[1], the ticket id.
    svr.Get(R"(/api/v1/support/tickets/([^/]+))",
            authed([&ctx](Req q, Res r, const Principal &u) { ticketRoute(ctx, q, r, u); }));
    svr.Post(R"(/api/v1/support/tickets/([^/]+)/messages)",
             authed([&ctx](Req q, Res r, const Principal &u) { replyRoute(ctx, q, r, u); }));
    svr.Post("/api/v1/support/client-errors",
             authed([&ctx](Req q, Res r, const Principal &u) { clientErrorRoute(ctx, q, r, u); }));
}

} // namespace devserver
