/*
 * Turns requests into checked values and exceptions into JSON answers. `Body` parses the request
 * body and reads typed members, where null counts as absent. `checkAccess` resolves a Bearer token
 * through its digest to a session. `requireUser` maps each failed state to a 401. `guarded` wraps
 * each route so that `HttpError`, JSON errors and other exceptions end as `sendError` answers.
 */
#include "http.h"

#include "crypto.h"

#include <iostream>

namespace devserver {

Body::Body(const httplib::Request &req, bool allowEmpty)
{
    // An empty body without allowEmpty fails to parse and gives 400.
    if (req.body.empty() && allowEmpty)
        return;
    auto parsed = json::parse(req.body, nullptr, false);
    if (parsed.is_discarded())
        throw HttpError(400, "invalid_json", "body is not valid JSON");
    if (!parsed.is_object())
        throw HttpError(400, "invalid_json", "body must be a JSON object");
    m_json = std::move(parsed);
}

const json *Body::member(const std::string &key) const
{
    auto it = m_json.find(key);
    // A JSON null counts as absent, so typed readers return their fallback.
    if (it == m_json.end() || it->is_null())
        return nullptr;
    return &*it;
}

bool Body::has(const std::string &key) const
{
    return member(key) != nullptr;
}

std::string Body::text(const std::string &key, const std::string &fallback) const
{
    auto v = member(key);
    if (!v)
        return fallback;
    if (!v->is_string())
        throw HttpError(400, "invalid_input", "field \"" + key + "\" must be a string");
    return v->get<std::string>();
}

std::string Body::requireText(const std::string &key) const
{
    if (!member(key))
        throw HttpError(400, "invalid_input", "field \"" + key + "\" is required");
    // A member that is present but not a string is rejected by text with a type error.
    return text(key);
}

bool Body::boolean(const std::string &key, bool fallback) const
{
    auto v = member(key);
    if (!v)
        return fallback;
    if (!v->is_boolean())
        throw HttpError(400, "invalid_input", "field \"" + key + "\" must be a boolean");
    return v->get<bool>();
}

std::int64_t Body::integer(const std::string &key, std::int64_t fallback) const
{
    auto v = member(key);
    if (!v)
        return fallback;
    // Real numbers are rejected: 1.0 gives 400.
    if (!v->is_number_integer())
        throw HttpError(400, "invalid_input", "field \"" + key + "\" must be an integer");
    return v->get<std::int64_t>();
}

TokenState checkAccess(Context &ctx, const httplib::Request &req, Principal &principal)
{
    auto header = req.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    // "Bearer " with nothing after it counts as Missing.
    if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0)
        return TokenState::Missing;
    auto token = header.substr(prefix.size());
    // Only the digest of the token is stored, so the lookup is by hash.
    auto row =
        ctx.db->one("SELECT a.account_id, a.session_id, a.expires_at, s.revoked, s.last_used_at "
                    "FROM access_tokens a JOIN sessions s ON s.id = a.session_id WHERE a.hash = ?",
                    {crypto::digest(token)});
    if (!row)
        return TokenState::Unknown;
    // Revocation is checked before expiry, so an ended session reports revoked even when it has
    // also expired.
    if (row->i64(3))
        return TokenState::Revoked;
    auto now = ctx.now();
    if (row->i64(2) <= now)
        return TokenState::Expired;
    principal.accountId = row->str(0);
    principal.sessionId = row->str(1);
    // Last use is kept to the minute; a write per request would serialise every reader.
    if (row->isNull(4) || now - row->i64(4) >= 60)
        ctx.db->run("UPDATE sessions SET last_used_at = ? WHERE id = ?",
                    {now, principal.sessionId});
    return TokenState::Valid;
}

Principal requireUser(Context &ctx, const httplib::Request &req)
{
    Principal p;
    switch (checkAccess(ctx, req, p)) {
    case TokenState::Valid:
        return p;
    case TokenState::Missing:
        throw HttpError(401, "unauthorized", "missing bearer token");
    case TokenState::Expired:
        throw HttpError(401, "token_expired", "access token expired");
    case TokenState::Revoked:
        throw HttpError(401, "token_revoked", "session was ended");
    case TokenState::Unknown:
        break;
    }
    // Unknown breaks out of the switch to reach this throw.
    throw HttpError(401, "unauthorized", "unknown access token");
}

void sendJson(httplib::Response &res, int status, const json &body)
{
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

void sendEmpty(httplib::Response &res, int status)
{
    res.status = status;
    res.body.clear();
}

void sendError(httplib::Response &res, int status, const std::string &code,
               const std::string &message)
{
    sendJson(res, status, {{"error", code}, {"message", message.empty() ? code : message}});
}

httplib::Server::Handler guarded(Handler fn)
{
    return [fn = std::move(fn)](const httplib::Request &req, httplib::Response &res) {
        try {
            fn(req, res);
        } catch (const HttpError &e) {
            sendError(res, e.status, e.code, e.what());
        } catch (const json::exception &e) {
            sendError(res, 400, "invalid_input", e.what());
        } catch (const std::exception &e) {
            // Details of unexpected errors go only to stderr; the client gets a bare
            // internal_error.
            std::cerr << "devserver: " << req.method << " " << req.path << " failed: " << e.what()
                      << std::endl;
            sendError(res, 500, "internal_error");
        }
    };
}

std::string clientIp(const httplib::Request &req)
{
    return req.remote_addr;
}

std::string userAgent(const httplib::Request &req)
{
    return req.get_header_value("User-Agent");
}

} // namespace devserver
