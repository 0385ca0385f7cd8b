/*
 * Builds the JSON documents served about servers and about an account's configuration, all from
 * the enabled rows that servers() reads in country, city and id order. buildConfig loads the
 * account with its plan and reissues the document when it nears expiry. It then lets pick choose
 * exit nodes, and optionally entry nodes, by plan tier and the request's selection. Every node
 * address comes from hostOf, which asks the context for the node's current loopback port.
 * nodesJson lists every enabled server, locationsJson groups them by country and city with score
 * and traffic-log summaries, and strongEtag turns a serialised document into an entity tag.
 */
#include "configdoc.h"

#include "crypto.h"
#include "store.h"

#include <algorithm>
#include <map>

namespace devserver {

namespace {

struct ServerRow {
    std::string id, hostname, jurisdiction, city, country, region;
    std::int64_t score, retention, tier, delay;
    bool trafficLog, dedicated;
};

// Only servers with enabled = 1 that join to a city row and a country row are returned.
std::vector<ServerRow> servers(Context &ctx)
{
    std::vector<ServerRow> out;
    for (auto &r : ctx.db->query(
             "SELECT s.id, s.hostname, s.jurisdiction, c.name, c.country, co.region, s.score, "
             "s.retention_days, s.tier, s.delay_ms, s.traffic_log_enabled, s.dedicated "
             "FROM servers s JOIN cities c ON c.id = s.city_id "
             "JOIN countries co ON co.code = c.country WHERE s.enabled = 1 "
             "ORDER BY c.country, c.name, s.id")) {
        // Columns 10 and 11 become booleans by comparing them with zero.
        out.push_back({r.str(0), r.str(1), r.str(2), r.str(3), r.str(4), r.str(5), r.i64(6),
                       r.i64(7), r.i64(8), r.i64(9), r.i64(10) != 0, r.i64(11) != 0});
    }
    return out;
}

std::string hostOf(Context &ctx, const std::string &serverId)
{
    int port = ctx.nodePort(serverId);
    // When nodePort gives no positive port, port 9 is used, so the entry still carries an address.
    return "127.0.0.1:" + std::to_string(port > 0 ? port : 9);
}

json nodeJson(Context &ctx, const ServerRow &s)
{
    return {{"id", s.id},
            {"host", hostOf(ctx, s.id)},
            {"hostname", s.hostname},
            {"country", s.country},
            {"city", s.city},
            {"region", s.region},
            {"score", s.score}};
}

// Servers of the plan's tier matching one hop of the selection; automatic picks the best few.
std::vector<ServerRow> pick(const std::vector<ServerRow> &all, std::int64_t tier,
                            std::int64_t autoCount, const std::string &country,
                            const std::string &city, const std::string &serverId)
{
    std::vector<ServerRow> out;
    for (const auto &s : all) {
        // A server qualifies when its tier is at most the plan's: a plan of tier 2 includes
        // servers of tiers 1 and 2.
        if (s.tier > tier)
            continue;
        if (!serverId.empty() && s.id != serverId)
            continue;
        if (!country.empty() && s.country != country)
            continue;
        if (!city.empty() && s.city != city)
            continue;
        out.push_back(s);
    }
    // Only a fully empty selection is automatic: the matches are sorted by score, highest first,
    // and cut to the plan's auto count. The stable sort keeps ties in the query's country, city
    // and id order, so with an auto count of 2 and scores 70, 90, 90, 80 the result is the two 90s
    // in their original order. Any explicit filter returns every match untruncated.
    if (serverId.empty() && country.empty() && city.empty()) {
        std::stable_sort(out.begin(), out.end(),
                         [](const ServerRow &a, const ServerRow &b) { return a.score > b.score; });
        if (std::int64_t(out.size()) > autoCount)
            out.resize(std::size_t(autoCount));
    }
    return out;
}

} // namespace

// Absent parameters become empty strings, which pick treats as no filter.
Selection Selection::fromQuery(const httplib::Request &req)
{
    Selection s;
    s.country = req.get_param_value("country");
    s.city = req.get_param_value("city");
    s.serverId = req.get_param_value("server_id");
    s.entryCountry = req.get_param_value("entry_country");
    s.entryCity = req.get_param_value("entry_city");
    s.entryServerId = req.get_param_value("entry_server_id");
    return s;
}

json buildConfig(Context &ctx, const std::string &accountId, const Selection &sel)
{
    auto row = ctx.db->one(
        "SELECT a.plan, a.tunnel_user_id, a.tunnel_psk, a.policy_disabled, a.policy_overlay, "
        "a.config_rev, a.config_changed_at, p.tier, p.auto_nodes "
        "FROM accounts a JOIN plans p ON p.code = a.plan WHERE a.id = ?",
        {accountId});
    if (!row)
        throw HttpError(404, "account_not_found");
    // config_changed_at serves as the issue time, and the document expires one day after it.
    auto issued = row->i64(6);
    const std::int64_t lifetime = 86400;
    // With issued = 1000 the document expires at 87400 and is reissued from 83800 on. bumpConfig
    // runs and the whole build starts again with a freshly read row; the recursion ends only once
    // the stored issue time has moved past this check.
    if (ctx.now() >= issued + lifetime - 3600) {
        // Re-issued an hour before expiry, so a client never holds an expired document.
        ctx.bumpConfig(accountId);
        return buildConfig(ctx, accountId, sel);
    }
    auto all = servers(ctx);
    auto exits = pick(all, row->i64(7), row->i64(8), sel.country, sel.city, sel.serverId);

    json nodes = json::array(), strategies = json::array(), hosts = json::array();
    for (const auto &s : exits) {
        nodes.push_back(nodeJson(ctx, s));
        hosts.push_back(hostOf(ctx, s.id));
        // Each exit gets two strategies, plain TLS first (priority 1) and a padded variant second,
        // so n exits yield 2n strategies.
        strategies.push_back(
            {{"node_id", s.id}, {"name", "tls-direct"}, {"transport", "tls"}, {"priority", 1}});
        strategies.push_back({{"node_id", s.id},
                              {"name", "tls-padded"},
                              {"transport", "tls"},
                              {"padding", "random"},
                              {"priority", 2}});
    }
    // The overlay is parsed without exceptions. An overlay that is not valid JSON, or is valid but
    // not an array, goes out as an empty array.
    auto overlay = json::parse(row->str(4), nullptr, false);
    json doc = {
        {"account_id", accountId},
        {"plan", row->str(0)},
        {"revision", row->i64(5)},
        {"issued_at", isoTime(issued)},
        {"expires_at", isoTime(issued + lifetime)},
        {"tunnel", {{"user_id", row->str(1)}, {"psk", row->str(2)}}},
        {"nodes", nodes},
        {"strategies", strategies},
        {"bootstrap", {{"revision", row->i64(5)}, {"node_hosts", hosts}}},
        {"policy_disabled", row->i64(3) != 0},
        {"policy_overlay", overlay.is_array() ? overlay : json::array()},
    };
    // Entry nodes appear only when at least one entry parameter is given. They use the same tier
    // limit, and since the entry filter is then never fully empty, the list is never cut to the
    // auto count.
    if (!sel.entryCountry.empty() || !sel.entryCity.empty() || !sel.entryServerId.empty()) {
        json entry = json::array();
        for (const auto &s : pick(all, row->i64(7), row->i64(8), sel.entryCountry, sel.entryCity,
                                  sel.entryServerId))
            entry.push_back(nodeJson(ctx, s));
        doc["entry_nodes"] = entry;
    }
    return doc;
}

std::string strongEtag(const std::string &body)
{
    // The tag is the first 32 hex characters of the digest, wrapped in quotes, so equal bodies
    // always give equal tags.
    return "\"" + crypto::digest(body).substr(0, 32) + "\"";
}

json nodesJson(Context &ctx)
{
    json out = json::array();
    for (const auto &s : servers(ctx)) {
        auto n = nodeJson(ctx, s);
        n["dedicated"] = s.dedicated;
        n["tier"] = s.tier;
        out.push_back(n);
    }
    return {{"nodes", out}};
}

json locationsJson(Context &ctx)
{
    // std::map orders countries by code and cities by name in the output, whatever the query order
    // was.
    std::map<std::string, std::vector<ServerRow>> byCountry;
    for (auto &s : servers(ctx))
        byCountry[s.country].push_back(s);
    auto logStatus = [](const std::vector<ServerRow> &list) {
        bool any = false, all = true;
        for (const auto &s : list) {
            any = any || s.trafficLog;
            all = all && s.trafficLog;
        }
        // No list here is empty, so "all" always means at least one server that logs traffic.
        return all ? "all" : any ? "mixed" : "none";
    };
    auto maxRetention = [](const std::vector<ServerRow> &list) {
        std::int64_t m = 0;
        for (const auto &s : list)
            m = std::max(m, s.trafficLog ? s.retention : 0);
        return m;
    };
    auto best = [](const std::vector<ServerRow> &list) {
        std::int64_t m = 0;
        for (const auto &s : list)
            m = std::max(m, s.score);
        return m;
    };
    json countries = json::array();
    for (auto &[code, list] : byCountry) {
        std::map<std::string, std::vector<ServerRow>> byCity;
        for (auto &s : list)
            byCity[s.city].push_back(s);
        json cities = json::array();
        for (auto &[name, cityList] : byCity) {
            json srv = json::array();
            for (auto &s : cityList)
                srv.push_back({{"id", s.id},
                               {"host", hostOf(ctx, s.id)},
                               {"hostname", s.hostname},
                               {"score", s.score},
                               {"jurisdiction", s.jurisdiction},
                               {"traffic_log_enabled", s.trafficLog},
                               {"traffic_log_retention_days", s.trafficLog ? s.retention : 0},
                               {"dedicated", s.dedicated}});
            cities.push_back({{"name", name},
                              {"node_count", cityList.size()},
                              {"best_score", best(cityList)},
                              {"traffic_log_status", logStatus(cityList)},
                              {"traffic_log_max_retention_days", maxRetention(cityList)},
                              {"servers", srv}});
        }
        countries.push_back({{"code", code},
                             {"region", list.front().region},
                             {"node_count", list.size()},
                             {"best_score", best(list)},
                             {"traffic_log_status", logStatus(list)},
                             {"traffic_log_max_retention_days", maxRetention(list)},
                             {"cities", cities}});
    }
    return {{"countries", countries}};
}

} // namespace devserver
