// Sign-in by e-mail, passphrase, Google id token and web hand-off; refresh and logout.

#include "crypto.h"
#include "routes.h"
#include "sessions.h"
#include "store.h"

#include <algorithm>
#include <cctype>

namespace devserver {

namespace {

std::string trim(const std::string &s)
{
    auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Takes its argument by value and upper-cases each byte in place; the cast to unsigned char keeps
// bytes above 127 from reaching std::toupper as negative values.
std::string upper(std::string s)
{
    for (auto &c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

/// 400 "invalid_email" unless the text looks like one address.
std::string checkedEmail(const std::string &raw)
{
    // The trimmed text is both checked and returned, so callers store the address without
    // surrounding blanks.
    auto email = trim(raw);
    auto at = email.find('@');
    bool ok = email.size() <= 254 && at != std::string::npos && at > 0 &&
              email.find('@', at + 1) == std::string::npos &&
              email.find('.', at) != std::string::npos && email.back() != '.' &&
              std::none_of(email.begin(), email.end(),
                           [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    // The message must not mention the other field: clients read "password" in a 400 as weak.
    if (!ok)
        throw HttpError(400, "invalid_email", "not a valid e-mail address");
    return email;
}

/// 400 "weak_password" unless 8 to 128 characters with a letter and a non-letter.
void checkPassword(const std::string &pw)
{
    // Length is counted in bytes, and any byte std::isalpha rejects (digits, symbols and, in the C
    // locale, non-ASCII bytes) counts as a non-letter. "password" fails for lack of a non-letter;
    // "passw0rd" passes.
    bool letter = std::any_of(pw.begin(), pw.end(),
                              [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    bool other = std::any_of(pw.begin(), pw.end(),
                             [](char c) { return !std::isalpha(static_cast<unsigned char>(c)); });
    if (pw.size() < 8 || pw.size() > 128 || !letter || !other)
        throw HttpError(400, "weak_password",
                        "password too weak: use 8 to 128 characters with letters and digits or "
                        "symbols");
}

/// Remembers who invited a new account; unknown codes are ignored.
void applyReferral(Context &ctx, const std::string &accountId, const std::string &rawCode)
{
    // Codes are upper-cased before lookup, so "ab12" and "AB12" find the same inviter; blank input
    // changes nothing.
    auto code = upper(trim(rawCode));
    if (code.empty())
        return;
    // The id != ? clause stops an account from being its own inviter.
    auto inviter = ctx.db->one("SELECT id FROM accounts WHERE referral_code = ? AND id != ?",
                               {code, accountId});
    if (!inviter)
        return;
    // Callers run this inside their account-creating transaction, so the link and the reward row
    // commit or roll back together with the new account.
    ctx.db->run("UPDATE accounts SET referred_by = ? WHERE id = ?", {inviter->str(0), accountId});
    // INSERT OR IGNORE skips a row that conflicts with a constraint instead of failing the
    // surrounding transaction.
    ctx.db->run("INSERT OR IGNORE INTO referral_rewards VALUES (?, ?, 'pending', 7, ?)",
                {inviter->str(0), accountId, ctx.now()});
}

namespace {

const std::string &dummyHash()
{
    // Unknown accounts still cost one verification, so timing does not tell them apart.
    static const std::string hash = crypto::hashSecret("not-a-real-secret-1");
    return hash;
}

// Detects a constraint failure only by looking for "UNIQUE" in the exception text.
bool isUniqueViolation(const std::exception &e)
{
    return std::string(e.what()).find("UNIQUE") != std::string::npos;
}

void registerRoute(Context &ctx, const httplib::Request &req, httplib::Response &res)
{
    Body body(req);
    // The address is validated before the password, so a request with both fields bad reports
    // invalid_email.
    auto email = checkedEmail(body.requireText("email"));
    auto password = body.requireText("password");
    checkPassword(password);
    auto device = DeviceInfo::fromBody(body);
    auto language = body.text("language");
    auto referral = body.text("referral_code");
    // Hashing happens before the transaction so the slow hash is not done while the database
    // transaction is open.
    auto hash = crypto::hashSecret(password);
    std::string accountId;
    try {
        accountId = ctx.db->transaction([&] {
            // This check covers the common case; two concurrent registrations can both pass it,
            // and the loser is then caught by the unique-violation branch below.
            if (ctx.db->one("SELECT 1 FROM accounts WHERE email = ?", {email}))
                throw HttpError(409, "email_taken", "an account with this e-mail exists");
            auto id = createEmailAccount(ctx, email, "", "free");
            ctx.db->run("UPDATE accounts SET password_hash = ?, language = ? WHERE id = ?",
                        {hash, language, id});
            applyReferral(ctx, id, referral);
            return id;
        });
    } catch (const HttpError &) {
        throw;
    } catch (const std::exception &e) {
        if (isUniqueViolation(e))
            throw HttpError(409, "email_taken", "an account with this e-mail exists");
        throw;
    }
    sendJson(res, 201, signIn(ctx, accountId, device, ClientInfo::of(req)));
}

void loginRoute(Context &ctx, const httplib::Request &req, httplib::Response &res)
{
    Body body(req);
    auto email = trim(body.requireText("email"));
    auto password = body.requireText("password");
    auto device = DeviceInfo::fromBody(body);
    auto row = ctx.db->one("SELECT id, password_hash FROM accounts WHERE email = ?", {email});
    // Verification runs even when no row or no password hash exists, using dummyHash(), so every
    // branch pays the same cost.
    bool ok = crypto::verifySecret(row && !row->isNull(1) ? row->str(1) : dummyHash(), password);
    // Unknown e-mail, an account without a password hash and a wrong password all give the same
    // 401.
    if (!row || row->isNull(1) || !ok)
        throw HttpError(401, "invalid_credentials", "wrong e-mail or password");
    sendJson(res, 200, signIn(ctx, row->str(0), device, ClientInfo::of(req)));
}

void googleRoute(Context &ctx, const httplib::Request &req, httplib::Response &res)
{
    // With Google sign-in switched off the route answers 503 before reading the body.
    if (!ctx.googleEnabled)
        throw HttpError(503, "google_signin_unavailable", "Google sign-in is not configured");
    Body body(req);
    auto token = body.requireText("id_token");
    auto device = DeviceInfo::fromBody(body);
    auto referral = body.text("referral_code");
    // Only tokens already present in ctx.googleTokens are accepted; the mapped identity supplies
    // the subject and e-mail.
    auto it = ctx.googleTokens.find(token);
    if (it == ctx.googleTokens.end())
        throw HttpError(401, "invalid_credentials", "id token not accepted");
    // The identity is copied before the transaction so the lambda does not hold an iterator into
    // the map.
    const auto identity = it->second;
    auto accountId = ctx.db->transaction([&] {
        auto row = ctx.db->one(
            "SELECT id FROM accounts WHERE oauth_provider = 'google' AND oauth_subject = ?",
            {identity.subject});
        // A returning Google user is found by subject and signed in without any update.
        if (row)
            return row->str(0);
        // A verified Google address joins the account that already uses it.
        auto byEmail = ctx.db->one("SELECT id FROM accounts WHERE email = ?", {identity.email});
        std::string id =
            byEmail ? byEmail->str(0) : createEmailAccount(ctx, identity.email, "", "free");
        // Both a linked existing account and a new one get the Google subject and are marked
        // e-mail verified.
        ctx.db->run("UPDATE accounts SET oauth_provider = 'google', oauth_subject = ?, "
                    "email_verified = 1 WHERE id = ?",
                    {identity.subject, id});
        // Referral codes only count for accounts created here, not for existing accounts being
        // linked.
        if (!byEmail)
            applyReferral(ctx, id, referral);
        return id;
    });
    sendJson(res, 200, signIn(ctx, accountId, device, ClientInfo::of(req)));
}

void handoffRoute(Context &ctx, const httplib::Request &req, httplib::Response &res)
{
    Body body(req);
    auto token = body.requireText("token");
    auto device = DeviceInfo::fromBody(body);
    // Only a digest of the token is stored, so the lookup is by digest.
    auto hash = crypto::digest(token);
    // One transaction: a sign-in refused at the device limit leaves the token usable.
    auto answer = ctx.db->transaction([&] {
        auto row = ctx.db->one(
            "SELECT account_id, expires_at, used FROM handoff_tokens WHERE hash = ?", {hash});
        if (!row)
            throw HttpError(404, "handoff_not_found", "unknown hand-off token");
        // expires_at equal to now already counts as expired; a used token and an expired token
        // both give 410.
        if (row->i64(2) || row->i64(1) <= ctx.now())
            throw HttpError(410, "handoff_expired", "hand-off token expired or used");
        // If signIn throws after this, the transaction rolls back and used returns to 0.
        ctx.db->run("UPDATE handoff_tokens SET used = 1 WHERE hash = ?", {hash});
        return signIn(ctx, row->str(0), device, ClientInfo::of(req));
    });
    sendJson(res, 200, answer);
}

void passphraseSignupRoute(Context &ctx, const httplib::Request &req, httplib::Response &res)
{
    Body body(req);
    // The server chooses the passphrase; a client-given one is not accepted.
    if (!body.text("passphrase").empty())
        throw HttpError(400, "invalid_input", "the passphrase is generated by the server");
    auto device = DeviceInfo::fromBody(body);
    auto language = body.text("language");
    auto referral = body.text("referral_code");
    // One passphrase and hash serve every retry; only the account number changes between attempts.
    auto phrase = crypto::passphrase();
    auto hash = crypto::hashSecret(phrase);
    std::string number, accountId;
    // A clash on account_number rolls back that attempt and draws a new number, up to five tries;
    // any other error is rethrown at once.
    for (int attempt = 0; attempt < 5 && accountId.empty(); ++attempt) {
        number = crypto::accountNumber();
        try {
            accountId = ctx.db->transaction([&] {
                // Passphrase accounts are created with an empty e-mail.
                auto id = createEmailAccount(ctx, "", "", "free");
                ctx.db->run("UPDATE accounts SET account_number = ?, passphrase_hash = ?, "
                            "language = ? WHERE id = ?",
                            {number, hash, language, id});
                applyReferral(ctx, id, referral);
                return id;
            });
        } catch (const std::exception &e) {
            if (!isUniqueViolation(e))
                throw;
        }
    }
    if (accountId.empty())
        throw HttpError(500, "internal_error", "could not allocate an account number");
    auto answer = signIn(ctx, accountId, device, ClientInfo::of(req));
    // The passphrase is returned only in this response; the database keeps just its hash.
    answer["account_number"] = number;
    answer["passphrase"] = phrase;
    sendJson(res, 201, answer);
}

void passphraseLoginRoute(Context &ctx, const httplib::Request &req, httplib::Response &res)
{
    Body body(req);
    // The number is normalised before lookup so that it matches the form stored at signup.
    auto number = crypto::normaliseAccountNumber(body.requireText("account_number"));
    auto phrase = body.requireText("passphrase");
    auto device = DeviceInfo::fromBody(body);
    auto row =
        ctx.db->one("SELECT id, passphrase_hash FROM accounts WHERE account_number = ?", {number});
    // Same equal-cost check as loginRoute: dummyHash() is verified when the number is unknown or
    // has no passphrase hash.
    bool ok = crypto::verifySecret(row && !row->isNull(1) ? row->str(1) : dummyHash(), phrase);
    if (!row || row->isNull(1) || !ok)
        throw HttpError(401, "invalid_credentials", "wrong account number or passphrase");
    sendJson(res, 200, signIn(ctx, row->str(0), device, ClientInfo::of(req)));
}

} // namespace

void addAuthRoutes(httplib::Server &svr, Context &ctx)
{
    // Wraps a plain route function with guarded; ctx is captured by reference, so the Context must
    // outlive the server.
    auto route = [&ctx](void (*fn)(Context &, const httplib::Request &, httplib::Response &)) {
        return guarded(
            [&ctx, fn](const httplib::Request &q, httplib::Response &r) { fn(ctx, q, r); });
    };
    svr.Post("/api/v1/auth/register", route(registerRoute));
    svr.Post("/api/v1/auth/login", route(loginRoute));
    svr.Post("/api/v1/auth/oauth/google", route(googleRoute));
    svr.Post("/api/v1/auth/web-handoff/exchange", route(handoffRoute));
    svr.Post("/api/v1/auth/passphrase/signup", route(passphraseSignupRoute));
    svr.Post("/api/v1/auth/passphrase/login", route(passphraseLoginRoute));
    svr.Post(
        "/api/v1/auth/refresh", guarded([&ctx](const httplib::Request &q, httplib::Response &r) {
            Body body(q);
            sendJson(r, 200,
                     refreshSession(ctx, body.requireText("refresh_token"), ClientInfo::of(q)));
        }));
    svr.Post("/api/v1/auth/logout",
             guarded([&ctx](const httplib::Request &q, httplib::Response &r) {
                 // refresh_token is read with text, not requireText, so logout still answers with
                 // an empty response when it is missing.
                 Body body(q, true);
                 logout(ctx, body.text("refresh_token"));
                 sendEmpty(r);
             }));
}

} // namespace devserver
