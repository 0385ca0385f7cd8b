/*
 * Fills the database with base rows and an optional demo data set. seedBase inserts the plans, a
 * default brand and the update entries with INSERT OR IGNORE, so repeated runs keep any edited
 * rows. seedDemo builds on those rows, adding countries, cities, servers, announcements, two
 * linked accounts with usage history, and a support ticket with a reply. It runs once per
 * database, guarded by a demo_seeded row in meta that is written last in the same transaction.
 */
#include "crypto.h"
#include "store.h"

#include <array>
#include <cctype>

namespace devserver {

namespace {

// One seed city: country code, region, city name, jurisdiction and how many servers to create
// there.
struct CitySeed {
    const char *country, *region, *city, *jurisdiction;
    int servers;
};

// Thirteen countries, 34 servers; tiers: 0 free, 1 pro, 2 dedicated.
const CitySeed kCities[] = {
    {"DE", "europe", "Frankfurt", "DE", 3},  {"DE", "europe", "Berlin", "DE", 2},
    {"NL", "europe", "Amsterdam", "NL", 3},  {"GB", "europe", "London", "GB", 3},
    {"GB", "europe", "Manchester", "GB", 1}, {"FR", "europe", "Paris", "FR", 2},
    {"SE", "europe", "Stockholm", "SE", 2},  {"CH", "europe", "Zurich", "CH", 2},
    {"FI", "europe", "Helsinki", "FI", 1},   {"US", "america", "New York", "US", 3},
    {"US", "america", "Dallas", "US", 2},    {"US", "america", "Los Angeles", "US", 2},
    {"CA", "america", "Toronto", "CA", 2},   {"JP", "asia", "Tokyo", "JP", 2},
    {"SG", "asia", "Singapore", "SG", 2},    {"TR", "asia", "Istanbul", "TR", 1},
    {"KZ", "asia", "Almaty", "KZ", 1},
};

// ASCII lowercase; the unsigned char cast keeps tolower defined for bytes above 127.
std::string lower(std::string s)
{
    for (auto &c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Keeps letters only, then the first three. New York gives new and Los Angeles gives los, so
// server ids come out as us-new-01 and us-los-01.
std::string slug(const std::string &city)
{
    std::string out;
    for (char c : lower(city))
        if (std::isalpha(static_cast<unsigned char>(c)))
            out += c;
    return out.substr(0, 3);
}

// Inserts one announcement with no account_id or expiry, then one text row per entry. Each entry
// is given as locale, title, body and call-to-action label. These are plain INSERTs, so a repeated
// id fails on the primary key.
void addAnnouncement(Context &ctx, const std::string &id, const std::string &style,
                     const std::string &ctaUrl, bool dismissible,
                     std::initializer_list<std::array<const char *, 4>> texts)
{
    ctx.db->run("INSERT INTO announcements (id, style, cta_url, dismissible, created_at) "
                "VALUES (?,?,?,?,?)",
                {id, style, ctaUrl, dismissible, ctx.now()});
    for (const auto &t : texts)
        ctx.db->run("INSERT INTO announcement_texts (announcement_id, locale, title, body, "
                    "cta_label) VALUES (?,?,?,?,?)",
                    {id, t[0], t[1], t[2], t[3]});
}

// Writes usage for three seeded nodes, going back 90 days from the current hour. It covers each of
// the last 24 hours, then only the hour where h % 24 is 12 on each older day, giving 24 + 89 = 113
// buckets per node. Hourly buckets get a day's share: for scale 40, h 0 and node 0, bytes_down is
// 40 × 1 MiB / 24 = 1747626. bytes_up is an eighth of that, and connections is 1 to 3 by node.
void seedUsage(Context &ctx, const std::string &accountId, std::int64_t scale)
{
    auto hourNow = ctx.now() / 3600;
    const char *nodes[] = {"de-fra-01", "nl-ams-01", "us-new-01"};
    for (int h = 0; h < 90 * 24; ++h) {
        // Hourly for the last day, then one bucket a day.
        if (h >= 24 && h % 24 != 12)
            continue;
        for (int n = 0; n < 3; ++n) {
            std::int64_t down =
                scale * (1 + (h * 7 + n * 13) % 17) * 1024 * 1024 / (h < 24 ? 24 : 1);
            // INSERT OR IGNORE skips an (account, server, hour) that already has a row.
            ctx.db->run("INSERT OR IGNORE INTO usage (account_id, server_id, hour, bytes_up, "
                        "bytes_down, connections) VALUES (?,?,?,?,?,?)",
                        {accountId, nodes[n], hourNow - h, down / 8, down, 1 + n});
        }
    }
}

} // namespace

// An empty email or password is stored as NULL rather than an empty string, so several accounts
// without email don't clash on the UNIQUE email column. Each account gets a fresh referral code,
// tunnel user id and tunnel key, and the new id is returned.
std::string createEmailAccount(Context &ctx, const std::string &email, const std::string &password,
                               const std::string &plan)
{
    auto id = crypto::randomId("acc_");
    auto hash = password.empty() ? std::string() : crypto::hashSecret(password);
    ctx.db->run("INSERT INTO accounts (id, email, password_hash, plan, referral_code, "
                "tunnel_user_id, tunnel_psk, config_changed_at, created_at) "
                "VALUES (?,?,?,?,?,?,?,?,?)",
                {id, email.empty() ? DbArg(nullptr) : DbArg(email),
                 hash.empty() ? DbArg(nullptr) : DbArg(hash), plan, crypto::referralCode(),
                 crypto::randomId("tu_"), crypto::randomToken(""), ctx.now(), ctx.now()});
    return id;
}

void seedBase(Context &ctx)
{
    ctx.db->transaction([&] {
        // Columns by position: code, name, device_limit, quota_bytes, tier, auto_nodes. The free
        // plan's device_limit of 2 is what approveRoute compares against, and tiers 0 to 2 match
        // the server tiers.
        ctx.db->run("INSERT OR IGNORE INTO plans VALUES ('free', 'Free', 2, 10737418240, 0, 3)");
        ctx.db->run("INSERT OR IGNORE INTO plans VALUES ('pro', 'Pro', 5, -1, 1, 5)");
        ctx.db->run("INSERT OR IGNORE INTO plans VALUES ('dedicated', 'Dedicated', 10, -1, 2, 5)");
        ctx.db->run("INSERT OR IGNORE INTO brands VALUES ('korvan', 'Korvan', '#00E676', NULL, '', "
                    "'support@korvan.test', '', '', '', '', '')");
        ctx.db->run("INSERT OR IGNORE INTO updates VALUES ('windows', '0.1.0', '', "
                    "'Korvan for Windows')");
        ctx.db->run("INSERT OR IGNORE INTO updates VALUES ('linux', '0.1.0', '', "
                    "'Korvan for Linux')");
    });
}

std::vector<std::string> seedDemo(Context &ctx)
{
    const std::string email = "demo@korvan.test", password = "korvan-demo-1";
    const std::string number = "DEMO-KRVN", phrase = "blue-moon-fern-gate-lamp";
    std::vector<std::string> lines = {
        "demo account (pro): " + email + " / " + password,
        "demo account (free, passphrase): " + number + " / " + phrase,
    };
    // The same credential lines are returned whether or not seeding happens on this call.
    if (ctx.db->one("SELECT 1 FROM meta WHERE key = 'demo_seeded'"))
        return lines;
    ctx.db->transaction([&] {
        ctx.db->run("INSERT OR IGNORE INTO brands VALUES ('aurora', 'Aurora VPN', '#7C4DFF', "
                    "'#B388FF', '', 'help@aurora.test', 'http://127.0.0.1/terms', "
                    "'http://127.0.0.1/privacy', '', '', 'AURORA')");
        ctx.db->run("UPDATE updates SET version = '0.2.0' WHERE platform = 'windows'");
        int index = 0;
        for (const auto &c : kCities) {
            ctx.db->run("INSERT OR IGNORE INTO countries (code, region) VALUES (?, ?)",
                        {c.country, c.region});
            // A plain INSERT followed by lastInsertId works here because each country and city
            // pair in kCities appears once.
            ctx.db->run("INSERT INTO cities (country, name) VALUES (?, ?)", {c.country, c.city});
            auto cityId = ctx.db->lastInsertId();
            // index counts servers across all cities and drives the spread: score falls in 40 to
            // 99, delay in 5 to 244, and each index with index % 7 == 3 logs traffic with 7-day
            // retention. Index 3 is Berlin's first server, de-ber-01, with score 91 and delay 164.
            // The third server in a city is dedicated at tier 2, and the rest start at tier 1.
            for (int s = 1; s <= c.servers; ++s, ++index) {
                auto id = lower(c.country) + "-" + slug(c.city) + "-0" + std::to_string(s);
                int tier = s == 3 ? 2 : 1;
                bool logs = index % 7 == 3;
                ctx.db->run("INSERT INTO servers (id, city_id, hostname, score, jurisdiction, "
                            "traffic_log_enabled, retention_days, dedicated, tier, delay_ms) "
                            "VALUES (?,?,?,?,?,?,?,?,?,?)",
                            {id, cityId, id + ".nodes.korvan.test", 40 + (index * 37) % 60,
                             c.jurisdiction, logs, logs ? 7 : 0, tier == 2, tier,
                             5 + (index * 53) % 240});
            }
        }
        // The free plan gets three servers.
        ctx.db->run(
            "UPDATE servers SET tier = 0 WHERE id IN ('de-fra-01', 'nl-ams-01', 'us-new-01')");

        addAnnouncement(
            ctx, "maint-2026-12", "warning", "", true,
            {{"en", "Planned maintenance", "Frankfurt servers restart on Sunday 03:00 UTC.", ""},
             {"ru", "Плановые работы",
              "Серверы во Франкфурте перезапустятся в воскресенье в 03:00 UTC.", ""}});
        addAnnouncement(
            ctx, "welcome", "success", "http://127.0.0.1:8787/", false,
            {{"en", "Welcome to Korvan", "Thanks for trying the service.", "Learn more"}});

        // The pro account is verified and gets a fixed referral code. The free account has no
        // email or password; it is given an account number and a passphrase hash instead, and is
        // referred by the pro one with a pending reward of 7.
        auto demo = createEmailAccount(ctx, email, password, "pro");
        ctx.db->run(
            "UPDATE accounts SET email_verified = 1, referral_code = 'KORVAN10' WHERE id = ?",
            {demo});
        auto anon = createEmailAccount(ctx, "", "", "free");
        ctx.db->run("UPDATE accounts SET account_number = ?, passphrase_hash = ?, "
                    "referred_by = ? WHERE id = ?",
                    {number, crypto::hashSecret(phrase), demo, anon});
        ctx.db->run("INSERT INTO referral_rewards VALUES (?, ?, 'pending', 7, ?)",
                    {demo, anon, ctx.now()});
        seedUsage(ctx, demo, 40);
        seedUsage(ctx, anon, 3);
        auto t = ctx.now() - 3600;
        // The demo ticket is number 1001, so the next submitted ticket is 1002. Its operator reply
        // is stored unread, giving an unread count of 1 until the ticket is opened.
        ctx.db->run("INSERT INTO tickets VALUES ('tkt_demo', 1001, ?, '[Connection] Slow in the "
                    "evening', 'connection', 'pending', 0, '{}', NULL, ?, ?)",
                    {demo, t, t + 600});
        ctx.db->run("INSERT INTO ticket_messages (ticket_id, author_type, body, created_at, read) "
                    "VALUES ('tkt_demo', 'user', 'Speeds drop after 8 pm.', ?, 1)",
                    {t});
        ctx.db->run("INSERT INTO ticket_messages (ticket_id, author_type, body, created_at, read) "
                    "VALUES ('tkt_demo', 'operator', 'Please try the Amsterdam servers.', ?, 0)",
                    {t + 600});
        ctx.db->run("INSERT INTO meta VALUES ('demo_seeded', '1')");
    });
    return lines;
}

} // namespace devserver
