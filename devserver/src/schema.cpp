/*
 * Creates the server's tables and indexes, and formats Unix timestamps as UTC text. createSchema
 * runs one SQL script in which every statement uses IF NOT EXISTS, so it can run on each start
 * against a database that already has the tables. Times are stored everywhere as integer seconds,
 * and isoTime turns them into the strings that the JSON answers carry.
 */
#include "store.h"

#include <ctime>

namespace devserver {

// Because of IF NOT EXISTS, an existing table keeps its old columns, so a column added here
// reaches only new databases. Several writers insert by position without a column list (plans,
// brands, updates, meta, tickets, referral_rewards), so reordering or adding columns in those
// tables changes what their VALUES mean.
void createSchema(Db &db)
{
    // qr_logins.status moves from pending to approved to consumed, or to rejected, and its nonce
    // column holds a digest, not the raw nonce. devices is unique per (account_id, device_key),
    // which the QR device-limit check counts. usage is keyed on (account_id, server_id, hour),
    // where hour is Unix seconds divided by 3600. accounts.email compares without case, so two
    // emails differing only in letter case collide. tickets.number is unique, and
    // ticket_messages.read marks operator replies the user has seen.
    db.script(R"SQL(
CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS plans (
    code TEXT PRIMARY KEY, name TEXT NOT NULL, device_limit INTEGER NOT NULL,
    quota_bytes INTEGER NOT NULL, tier INTEGER NOT NULL, auto_nodes INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS brands (
    id TEXT PRIMARY KEY, app_name TEXT, primary_color TEXT, accent_color TEXT, logo_url TEXT,
    support_email TEXT, terms_url TEXT, privacy_url TEXT, no_logs_url TEXT, refund_url TEXT,
    reseller_code TEXT);
CREATE TABLE IF NOT EXISTS accounts (
    id TEXT PRIMARY KEY, email TEXT UNIQUE COLLATE NOCASE, password_hash TEXT,
    account_number TEXT UNIQUE, passphrase_hash TEXT, oauth_provider TEXT, oauth_subject TEXT,
    plan TEXT NOT NULL REFERENCES plans(code), email_verified INTEGER NOT NULL DEFAULT 0,
    referral_code TEXT UNIQUE NOT NULL, referred_by TEXT, language TEXT NOT NULL DEFAULT '',
    tunnel_user_id TEXT NOT NULL, tunnel_psk TEXT NOT NULL, brand_id TEXT,
    policy_profile TEXT NOT NULL DEFAULT '', policy_disabled INTEGER NOT NULL DEFAULT 0,
    policy_overlay TEXT NOT NULL DEFAULT '[]',
    config_rev INTEGER NOT NULL DEFAULT 1, config_changed_at INTEGER NOT NULL,
    created_at INTEGER NOT NULL);
CREATE UNIQUE INDEX IF NOT EXISTS accounts_oauth ON accounts(oauth_provider, oauth_subject);
CREATE TABLE IF NOT EXISTS countries (code TEXT PRIMARY KEY, region TEXT NOT NULL,
    traffic_log_status TEXT NOT NULL DEFAULT 'none', retention_days INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS cities (id INTEGER PRIMARY KEY, country TEXT NOT NULL REFERENCES
    countries(code), name TEXT NOT NULL, UNIQUE(country, name));
CREATE TABLE IF NOT EXISTS servers (
    id TEXT PRIMARY KEY, city_id INTEGER NOT NULL REFERENCES cities(id), hostname TEXT NOT NULL,
    score INTEGER NOT NULL, jurisdiction TEXT NOT NULL, traffic_log_enabled INTEGER NOT NULL,
    retention_days INTEGER NOT NULL, dedicated INTEGER NOT NULL, tier INTEGER NOT NULL,
    delay_ms INTEGER NOT NULL, enabled INTEGER NOT NULL DEFAULT 1);
CREATE TABLE IF NOT EXISTS node_ports (server_id TEXT PRIMARY KEY, port INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS devices (
    id TEXT PRIMARY KEY, account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    device_key TEXT NOT NULL, name TEXT NOT NULL, platform TEXT NOT NULL, hw_id_kind TEXT NOT NULL,
    os_version TEXT NOT NULL, app_version TEXT NOT NULL, created_at INTEGER NOT NULL,
    last_seen INTEGER NOT NULL, UNIQUE(account_id, device_key));
CREATE TABLE IF NOT EXISTS sessions (
    id TEXT PRIMARY KEY, account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    device_key TEXT NOT NULL, device_json TEXT NOT NULL, device_label TEXT NOT NULL,
    ip_address TEXT NOT NULL, user_agent TEXT NOT NULL, created_at INTEGER NOT NULL,
    last_used_at INTEGER, expires_at INTEGER NOT NULL, revoked INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS refresh_tokens (
    hash TEXT PRIMARY KEY, session_id TEXT NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,
    used INTEGER NOT NULL DEFAULT 0, created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS access_tokens (
    hash TEXT PRIMARY KEY, session_id TEXT NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,
    account_id TEXT NOT NULL, expires_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS access_tokens_session ON access_tokens(session_id);
CREATE TABLE IF NOT EXISTS handoff_tokens (
    hash TEXT PRIMARY KEY, account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    expires_at INTEGER NOT NULL, used INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS qr_logins (
    nonce TEXT PRIMARY KEY, device_json TEXT NOT NULL, device_key TEXT NOT NULL,
    ip_address TEXT NOT NULL, user_agent TEXT NOT NULL, created_at INTEGER NOT NULL,
    expires_at INTEGER NOT NULL, status TEXT NOT NULL, account_id TEXT, approved_label TEXT);
CREATE TABLE IF NOT EXISTS usage (
    account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE, server_id TEXT NOT NULL,
    hour INTEGER NOT NULL, bytes_up INTEGER NOT NULL, bytes_down INTEGER NOT NULL,
    connections INTEGER NOT NULL, PRIMARY KEY(account_id, server_id, hour));
CREATE TABLE IF NOT EXISTS referral_rewards (
    inviter_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    invitee_id TEXT NOT NULL, status TEXT NOT NULL, amount INTEGER NOT NULL,
    created_at INTEGER NOT NULL, PRIMARY KEY(inviter_id, invitee_id));
CREATE TABLE IF NOT EXISTS announcements (
    id TEXT PRIMARY KEY, style TEXT NOT NULL, cta_url TEXT NOT NULL, dismissible INTEGER NOT NULL,
    account_id TEXT, created_at INTEGER NOT NULL, expires_at INTEGER);
CREATE TABLE IF NOT EXISTS announcement_texts (
    announcement_id TEXT NOT NULL REFERENCES announcements(id) ON DELETE CASCADE,
    locale TEXT NOT NULL, title TEXT NOT NULL, body TEXT NOT NULL, cta_label TEXT NOT NULL,
    PRIMARY KEY(announcement_id, locale));
CREATE TABLE IF NOT EXISTS announcement_dismissals (
    account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    announcement_id TEXT NOT NULL, PRIMARY KEY(account_id, announcement_id));
CREATE TABLE IF NOT EXISTS updates (
    platform TEXT PRIMARY KEY, version TEXT NOT NULL, url TEXT NOT NULL,
    display_name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS tickets (
    id TEXT PRIMARY KEY, number INTEGER UNIQUE NOT NULL,
    account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    subject TEXT NOT NULL, category TEXT NOT NULL, status TEXT NOT NULL,
    anonymous INTEGER NOT NULL, context TEXT NOT NULL, logs TEXT,
    created_at INTEGER NOT NULL, updated_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS ticket_messages (
    id INTEGER PRIMARY KEY, ticket_id TEXT NOT NULL REFERENCES tickets(id) ON DELETE CASCADE,
    author_type TEXT NOT NULL, body TEXT NOT NULL, created_at INTEGER NOT NULL,
    read INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS client_errors (
    id INTEGER PRIMARY KEY, account_id TEXT NOT NULL, message TEXT NOT NULL,
    server_addr TEXT, sni TEXT, client_version TEXT, platform TEXT, created_at INTEGER NOT NULL);
)SQL");
}

// Formats Unix seconds as UTC in the form YYYY-MM-DDTHH:MM:SSZ. That is twenty characters for a
// four-digit year, which fits the 32-byte buffer with its terminator.
std::string isoTime(std::int64_t t)
{
    std::time_t tt = std::time_t(t);
    std::tm tm{};
    // gmtime_r is the POSIX reentrant form: it writes into the local tm, so concurrent requests
    // don't share one static result.
    gmtime_r(&tt, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

} // namespace devserver
