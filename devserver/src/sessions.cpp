/*
 * Turns an account id and a device description into stored device rows, sessions and hashed token
 * pairs, and later rotates or ends them. signIn and refreshSession each run inside
 * ctx.db->transaction and each go through registerDevice and then issueTokens. The sessions row
 * keeps the device as JSON in device_json so that refreshSession can rebuild a DeviceInfo with
 * fromJson and register it again. Tokens are stored only as crypto::digest values and looked up by
 * that digest. A session ends through its revoked flag, which is set by reuse of a rotated token,
 * by logout or by revokeSession.
 */
#include "sessions.h"

#include "crypto.h"

namespace devserver {

// Writes the same keys fromJson reads, key included, so a DeviceInfo stored in
// sessions.device_json comes back with its original key instead of a newly drawn one.
json DeviceInfo::toJson() const
{
    return {{"device_id", deviceId},     {"platform", platform},
            {"hw_id_kind", hwIdKind},    {"os_version", osVersion},
            {"app_version", appVersion}, {"device_model", deviceModel},
            {"device_label", label},     {"key", key}};
}

DeviceInfo DeviceInfo::fromBody(const Body &body)
{
    DeviceInfo d;
    d.deviceId = body.text("device_id");
    d.platform = body.text("platform");
    d.hwIdKind = body.text("hw_id_kind");
    d.osVersion = body.text("os_version");
    d.appVersion = body.text("app_version");
    d.deviceModel = body.text("device_model");
    d.label = body.text("device_label");
    // Attestation fields are accepted (type-checked) and not used.
    (void)body.text("attestation_provider");
    (void)body.text("attestation_token");
    // With an id, platform "windows" and device_id "dev-main" give key "windows:dev-main", so the
    // same device signing in again matches its existing devices row. Without an id, each call
    // draws a new "anon_" id, so every such sign-in counts as a new device.
    d.key = d.deviceId.empty() ? crypto::randomId("anon_") : d.platform + ":" + d.deviceId;
    return d;
}

DeviceInfo DeviceInfo::fromJson(const json &j)
{
    DeviceInfo d;
    // Each missing field falls back to "". An object without "key" yields an empty key, and
    // refreshSession then skips device registration.
    d.deviceId = j.value("device_id", "");
    d.platform = j.value("platform", "");
    d.hwIdKind = j.value("hw_id_kind", "");
    d.osVersion = j.value("os_version", "");
    d.appVersion = j.value("app_version", "");
    d.deviceModel = j.value("device_model", "");
    d.label = j.value("device_label", "");
    d.key = j.value("key", "");
    return d;
}

namespace {

// The model wins over the label; when both are empty the name is empty.
std::string deviceName(const DeviceInfo &d)
{
    if (!d.deviceModel.empty())
        return d.deviceModel;
    return d.label;
}

// Inserts or refreshes the device row; enforces the plan's limit for a new device.
void registerDevice(Context &ctx, const std::string &accountId, const DeviceInfo &d, bool enforce)
{
    auto now = ctx.now();
    auto existing = ctx.db->one("SELECT id FROM devices WHERE account_id = ? AND device_key = ?",
                                {accountId, d.key});
    // A known key only refreshes last_seen, the versions and the name, and skips the limit check,
    // so a device already counted can always sign in again; platform, hw_id_kind and created_at
    // keep their first values.
    if (existing) {
        ctx.db->run("UPDATE devices SET last_seen = ?, os_version = ?, app_version = ?, name = ? "
                    "WHERE id = ?",
                    {now, d.osVersion, d.appVersion, deviceName(d), existing->str(0)});
        return;
    }
    // refreshSession passes false, so a removed device that comes back on refresh is inserted even
    // when the account is already at device_limit.
    if (enforce) {
        auto row = ctx.db->one(
            "SELECT (SELECT COUNT(*) FROM devices WHERE account_id = a.id), p.device_limit "
            "FROM accounts a JOIN plans p ON p.code = a.plan WHERE a.id = ?",
            {accountId});
        // No row means the account id or its plan code matched nothing.
        if (!row)
            throw HttpError(401, "invalid_credentials");
        // The count covers all of the account's device rows: with device_limit 3, a new key is
        // refused when 3 rows exist and inserted when 2 exist.
        if (row->i64(0) >= row->i64(1))
            throw HttpError(403, "device_limit_reached",
                            "the account is at its plan's device limit");
    }
    ctx.db->run("INSERT INTO devices (id, account_id, device_key, name, platform, hw_id_kind, "
                "os_version, app_version, created_at, last_seen) VALUES (?,?,?,?,?,?,?,?,?,?)",
                {crypto::randomId("dev_"), accountId, d.key, deviceName(d), d.platform, d.hwIdKind,
                 d.osVersion, d.appVersion, now, now});
}

// The access token expires at now + accessTtl, while the refresh row has no expiry of its own; its
// lifetime is the session's expires_at, checked in refreshSession.
json issueTokens(Context &ctx, const std::string &accountId, const std::string &sessionId)
{
    auto access = crypto::randomToken("kat_");
    auto refresh = crypto::randomToken("krt_");
    auto now = ctx.now();
    ctx.db->run("INSERT INTO access_tokens (hash, session_id, account_id, expires_at) "
                "VALUES (?,?,?,?)",
                {crypto::digest(access), sessionId, accountId, now + ctx.options.accessTtl});
    ctx.db->run("INSERT INTO refresh_tokens (hash, session_id, created_at) VALUES (?,?,?)",
                {crypto::digest(refresh), sessionId, now});
    // Expired access tokens of the session are of no further use.
    ctx.db->run("DELETE FROM access_tokens WHERE session_id = ? AND expires_at <= ?",
                {sessionId, now});
    return {{"access_token", access},
            {"refresh_token", refresh},
            {"token_type", "Bearer"},
            {"expires_in", ctx.options.accessTtl}};
}

} // namespace

json signIn(Context &ctx, const std::string &accountId, const DeviceInfo &device,
            const ClientInfo &client)
{
    // Because registerDevice runs first in the same transaction, a refused device leaves no
    // session or token rows behind.
    return ctx.db->transaction([&] {
        registerDevice(ctx, accountId, device, true);
        auto sessionId = crypto::randomId("ses_");
        auto now = ctx.now();
        // The device_label column falls back to deviceName when no label was sent, and the session
        // lives for refreshTtl from now.
        ctx.db->run("INSERT INTO sessions (id, account_id, device_key, device_json, device_label, "
                    "ip_address, user_agent, created_at, last_used_at, expires_at) "
                    "VALUES (?,?,?,?,?,?,?,?,?,?)",
                    {sessionId, accountId, device.key, device.toJson().dump(),
                     device.label.empty() ? deviceName(device) : device.label, client.ip,
                     client.userAgent, now, now, now + ctx.options.refreshTtl});
        return issueTokens(ctx, accountId, sessionId);
    });
}

json refreshSession(Context &ctx, const std::string &refreshToken, const ClientInfo &client)
{
    bool reused = false;
    auto answer = ctx.db->transaction([&]() -> json {
        auto row = ctx.db->one(
            "SELECT r.used, s.id, s.account_id, s.revoked, s.expires_at, s.device_json "
            "FROM refresh_tokens r JOIN sessions s ON s.id = r.session_id WHERE r.hash = ?",
            {crypto::digest(refreshToken)});
        if (!row)
            throw HttpError(401, "refresh_rejected", "unknown refresh token");
        auto sessionId = row->str(1);
        auto now = ctx.now();
        // Reuse is checked before revoked and expiry, so presenting a rotated token revokes the
        // session whatever state it is in.
        if (row->i64(0)) {
            // A rotated token came back: someone holds a copy, so the family ends.
            // (Returned, not thrown: the revocation must be committed.)
            ctx.db->run("UPDATE sessions SET revoked = 1 WHERE id = ?", {sessionId});
            reused = true;
            return nullptr;
        }
        if (row->i64(3))
            throw HttpError(401, "refresh_rejected", "session was ended");
        // The test is <=, so a session whose expires_at equals now is already rejected.
        if (row->i64(4) <= now)
            throw HttpError(401, "refresh_rejected", "session expired");
        // Marking the token used makes a second presentation of it land in the reuse branch. Each
        // successful refresh moves expires_at to now + refreshTtl, so the expiry slides with use.
        ctx.db->run("UPDATE refresh_tokens SET used = 1 WHERE hash = ?",
                    {crypto::digest(refreshToken)});
        ctx.db->run("UPDATE sessions SET last_used_at = ?, ip_address = ?, user_agent = ?, "
                    "expires_at = ? WHERE id = ?",
                    {now, client.ip, client.userAgent, now + ctx.options.refreshTtl, sessionId});
        // A device removed by the user is registered again on its next use.
        auto stored = json::parse(row->str(5), nullptr, false);
        auto device = DeviceInfo::fromJson(stored.is_object() ? stored : json::object());
        if (!device.key.empty())
            registerDevice(ctx, row->str(2), device, false);
        // The new pair shares the old session id. Earlier access tokens of the session stay valid
        // until they expire.
        return issueTokens(ctx, row->str(2), sessionId);
    });
    if (reused)
        throw HttpError(401, "refresh_rejected", "refresh token was already used");
    return answer;
}

void logout(Context &ctx, const std::string &refreshToken)
{
    ctx.db->transaction([&] {
        // The used flag is not checked, so an already rotated refresh token still ends its
        // session.
        auto row = ctx.db->one("SELECT session_id FROM refresh_tokens WHERE hash = ?",
                               {crypto::digest(refreshToken)});
        if (!row)
            return;
        ctx.db->run("UPDATE sessions SET revoked = 1 WHERE id = ?", {row->str(0)});
    });
}

bool revokeSession(Context &ctx, const std::string &accountId, const std::string &sessionId)
{
    return ctx.db->transaction([&] {
        // Matching account_id makes another account's session id count as absent. The revoked = 0
        // condition makes a second revoke of the same session return false.
        int n = ctx.db->run(
            "UPDATE sessions SET revoked = 1 WHERE id = ? AND account_id = ? AND revoked = 0",
            {sessionId, accountId});
        return n > 0;
    });
}

} // namespace devserver
