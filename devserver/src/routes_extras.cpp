// Announcements, branding, the public update record, locations and referral previews.

#include "configdoc.h"
#include "http.h"
#include "routes.h"

#include <cctype>

namespace devserver {

namespace {

using Req = const httplib::Request &;
using Res = httplib::Response &;

void announcementsRoute(Context &ctx, Req req, Res res, const Principal &user)
{
    auto lang = req.get_param_value("lang");
    // A missing lang parameter gives an empty string, so the English text is picked when present.
    json list = json::array();
    // The text in the asked language, else English, else any.
    for (auto &a : ctx.db->query(
             "SELECT a.id, a.style, a.cta_url, a.dismissible, t.locale, t.title, t.body, "
             "t.cta_label FROM announcements a JOIN announcement_texts t ON "
             "t.announcement_id = a.id AND t.locale = (SELECT locale FROM announcement_texts x "
             "WHERE x.announcement_id = a.id ORDER BY x.locale = ? DESC, x.locale = 'en' DESC, "
             "x.locale LIMIT 1) "
             "WHERE (a.account_id IS NULL OR a.account_id = ?) AND "
             "(a.expires_at IS NULL OR a.expires_at > ?) AND NOT EXISTS (SELECT 1 FROM "
             "announcement_dismissals d WHERE d.account_id = ? AND d.announcement_id = a.id) "
             "ORDER BY a.created_at DESC, a.id",
             {lang, user.accountId, ctx.now(), user.accountId}))
        list.push_back({{"id", a.str(0)},
                        {"style", a.str(1)},
                        {"cta_url", a.str(2)},
                        {"dismissible", a.i64(3) != 0},
                        {"locale", a.str(4)},
                        {"title", a.str(5)},
                        {"body", a.str(6)},
                        {"cta_label", a.str(7)}});
    sendJson(res, 200, {{"announcements", list}});
}

void dismissRoute(Context &ctx, Req req, Res res, const Principal &user)
{
    std::string id = req.matches[1];
    // Another account's announcement gives the same 404 as a missing one.
    auto a = ctx.db->one("SELECT dismissible FROM announcements WHERE id = ? AND "
                         "(account_id IS NULL OR account_id = ?)",
                         {id, user.accountId});
    if (!a)
        throw HttpError(404, "announcement_not_found");
    if (!a->i64(0))
        throw HttpError(409, "not_dismissible", "this announcement cannot be dismissed");
    // INSERT OR IGNORE makes a repeated dismissal succeed without error.
    ctx.db->run("INSERT OR IGNORE INTO announcement_dismissals VALUES (?, ?)",
                {user.accountId, id});
    sendEmpty(res);
}

void brandingRoute(Context &ctx, Res res, const Principal &user)
{
    // An account without brand_id gets the fixed default brand; 404 only when the account or that
    // brand row is missing.
    auto b = ctx.db->one(
        "SELECT b.app_name, b.primary_color, b.accent_color, b.logo_url, b.support_email, "
        "b.terms_url, b.privacy_url, b.no_logs_url, b.refund_url, b.reseller_code FROM accounts a "
        "JOIN brands b ON b.id = COALESCE(a.brand_id, 'korvan') WHERE a.id = ?",
        {user.accountId});
    if (!b)
        throw HttpError(404, "brand_not_found");
    // SQL NULL becomes JSON null rather than an empty string.
    auto textOrNull = [&](std::size_t i) {
        return b->isNull(i) ? json(nullptr) : json(b->str(i));
    };
    sendJson(res, 200,
             {{"brand",
               {{"app_name", textOrNull(0)},
                {"primary_color", textOrNull(1)},
                {"accent_color", textOrNull(2)},
                {"logo_url", textOrNull(3)},
                {"support_email", textOrNull(4)},
                {"terms_url", textOrNull(5)},
                {"privacy_url", textOrNull(6)},
                {"no_logs_url", textOrNull(7)},
                {"refund_url", textOrNull(8)}}},
              {"tenant", {{"reseller_code", b->str(9)}}}});
}

bool validCode(const std::string &code)
{
    // Accepts 4 to 32 bytes of letters, digits, '_' or '-'; "ab_12" passes, "abc" and "ab.cd"
    // fail.
    if (code.size() < 4 || code.size() > 32)
        return false;
    for (char c : code)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-')
            return false;
    return true;
}

} // namespace

void addExtrasRoutes(httplib::Server &svr, Context &ctx)
{
    // Every route built this way calls requireUser before the handler and hands it the resulting
    // Principal.
    auto authed = [&ctx](std::function<void(Req, Res, const Principal &)> fn) {
        return guarded([&ctx, fn](Req q, Res r) { fn(q, r, requireUser(ctx, q)); });
    };
    svr.Get("/api/v1/me/announcements",
            authed([&ctx](Req q, Res r, const Principal &u) { announcementsRoute(ctx, q, r, u); }));
    svr.Post(R"(/api/v1/me/announcements/([^/]+)/dismiss)",
             authed([&ctx](Req q, Res r, const Principal &u) { dismissRoute(ctx, q, r, u); }));
    svr.Get("/api/v1/me/branding",
            authed([&ctx](Req, Res r, const Principal &u) { brandingRoute(ctx, r, u); }));
    // The platform comes from the first regex group of the path; the update record needs no
    // sign-in.
    svr.Get(R"(/api/v1/public/updates/([^/]+))", guarded([&ctx](Req q, Res r) {
                auto u = ctx.db->one("SELECT platform, version, url, display_name FROM updates "
                                     "WHERE platform = ?",
                                     {std::string(q.matches[1])});
                if (!u)
                    throw HttpError(404, "unknown_platform");
                sendJson(r, 200,
                         {{"platform", u->str(0)},
                          {"version", u->str(1)},
                          {"url", u->str(2)},
                          {"display_name", u->str(3)}});
            }));
    svr.Get("/api/v1/locations",
            guarded([&ctx](Req, Res r) { sendJson(r, 200, locationsJson(ctx)); }));
    svr.Get(R"(/api/v1/referrals/preview/([^/]+))", guarded([&ctx](Req q, Res r) {
                std::string code = q.matches[1];
                // Upper-cased so the preview matches codes the same way applyReferral does.
                for (auto &c : code)
                    c = char(std::toupper(static_cast<unsigned char>(c)));
                if (!validCode(code))
                    throw HttpError(400, "invalid_code", "an invite code is 4 to 32 characters");
                if (!ctx.db->one("SELECT 1 FROM accounts WHERE referral_code = ?", {code}))
                    throw HttpError(404, "unknown_code");
                // Every known code returns the same discount, given as basis points and as a
                // percentage (1000 bps is 10%).
                sendJson(r, 200, {{"code", code}, {"discount_bps", 1000}, {"discount_pct", 10.0}});
            }));
}

} // namespace devserver
