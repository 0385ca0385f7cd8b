// Generated servers for tests and benchmarks: many countries, cities and loopback nodes.

#include "store.h"

#include <cctype>

namespace devserver {

namespace {

// The client's named countries first, then a few it names only by code.
const char *const kCodes[] = {
    "DE", "NL", "FR", "GB", "IE", "SE", "NO", "FI", "DK", "PL", "CZ", "AT", "CH", "ES",
    "PT", "IT", "BE", "LU", "EE", "LV", "LT", "RO", "BG", "HU", "SK", "SI", "HR", "RS",
    "MD", "UA", "GR", "US", "CA", "MX", "JP", "KR", "SG", "HK", "TW", "TH", "VN", "ID",
    "PH", "MY", "IN", "AU", "NZ", "AE", "SA", "TR", "IL", "EG", "IR", "BR", "AR", "CL",
    "CO", "ZA", "RU", "BY", "KZ", "AM", "GE", "AZ", "IS", "MT", "CY", "LI"};

// Name parts for generated cities: a kFirst word joined to a kSecond word, as in Northhaven.
const char *const kFirst[] = {"North", "South", "East", "West", "Port", "New", "Old", "Lake"};
const char *const kSecond[] = {"haven", "field", "ford", "bridge", "mouth", "wick", "stead"};
const char *const kJurisdictions[] = {"CH", "PA", "IS", "SE"};

std::string lower(std::string s)
{
    for (auto &c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

// Adds count servers named by country code and a g-number, cycling through kCodes; finding an
// existing -g0001 id makes the call do nothing. Example: i 69 is NL in round 1, city index 1, city
// Oldford, id nl-g0070, jurisdiction PA, score 64, delay 62.
void seedGeneratedServers(Context &ctx, int count)
{
    if (count <= 0 || ctx.db->one("SELECT 1 FROM servers WHERE id LIKE '%-g0001'"))
        return;
    constexpr int kCountries = int(std::size(kCodes));
    ctx.db->transaction([&] {
        for (int i = 0; i < count; ++i) {
            const std::string code = kCodes[i % kCountries];
            const int round = i / kCountries;
            // One to three cities per country, filled in turn.
            const int cityIndex = round % (1 + (i % kCountries) % 3);
            const std::string city = std::string(kFirst[(i + cityIndex) % 8]) +
                                     kSecond[(cityIndex + (i % kCountries)) % 7];
            ctx.db->run("INSERT OR IGNORE INTO countries (code, region) VALUES (?, 'generated')",
                        {code});
            ctx.db->run("INSERT OR IGNORE INTO cities (country, name) VALUES (?, ?)", {code, city});
            // The id is read back by country and name rather than taken from the last insert,
            // because an ignored duplicate insert creates no new row.
            auto cityRow =
                ctx.db->one("SELECT id FROM cities WHERE country = ? AND name = ?", {code, city});
            char number[16];
            // A four-digit, zero-padded number from i + 1, so the first server is g0001, the id
            // the repeat check looks for.
            std::snprintf(number, sizeof number, "g%04d", i + 1);
            const std::string id = lower(code) + "-" + number;
            // Every 17th has no host name, every 5th another jurisdiction; every 10th is free.
            const std::string hostname = i % 17 == 16 ? "" : id + ".nodes.korvan.test";
            const std::string jurisdiction = i % 5 == 4 ? kJurisdictions[i % 4] : code;
            // score falls in 0 to 99 and delay in 5 to 154. Traffic logging, retention and
            // dedicated are always 0, and tier is 0 or 1.
            ctx.db->run("INSERT INTO servers (id, city_id, hostname, score, jurisdiction, "
                        "traffic_log_enabled, retention_days, dedicated, tier, delay_ms) "
                        "VALUES (?,?,?,?,?,0,0,0,?,?)",
                        {id, cityRow->i64(0), hostname, (i * 37 + 11) % 100, jurisdiction,
                         i % 10 == 0 ? 0 : 1, 5 + (i * 53) % 150});
        }
    });
}

} // namespace devserver
