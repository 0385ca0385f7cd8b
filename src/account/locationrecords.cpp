// The locations list and the location choice as the API sends them.
#include "records.h"

using namespace Wire;

LocationServer LocationServer::fromJson(const QJsonObject &o)
{
    LocationServer s;
    s.id = optText(o, "id");
    s.host = optText(o, "host");
    s.hostname = optText(o, "hostname");
    s.score = optNumber(o, "score");
    s.jurisdiction = optText(o, "jurisdiction");
    s.trafficLogEnabled = optBool(o, "traffic_log_enabled");
    (void)optBool(o, "dedicated");
    (void)optNumber(o, "traffic_log_retention_days");
    return s;
}

QVariantMap LocationServer::toVariantMap() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("host"), host},
            {QStringLiteral("hostname"), hostname},
            {QStringLiteral("score"), score},
            {QStringLiteral("jurisdiction"), jurisdiction},
            {QStringLiteral("trafficLogEnabled"), trafficLogEnabled}};
}

LocationCity LocationCity::fromJson(const QJsonObject &o)
{
    LocationCity c;
    c.name = optText(o, "name");
    c.servers = readObjectList<LocationServer>(o, "servers");
    (void)optNumber(o, "node_count");
    (void)optNumber(o, "best_score");
    (void)optNumber(o, "traffic_log_max_retention_days");
    (void)optText(o, "traffic_log_status");
    return c;
}

QVariantMap LocationCity::toVariantMap() const
{
    QVariantList list;
    for (const LocationServer &s : servers)
        list.append(s.toVariantMap());
    return {{QStringLiteral("name"), name}, {QStringLiteral("servers"), list}};
}

LocationCountry LocationCountry::fromJson(const QJsonObject &o)
{
    LocationCountry c;
    c.code = optText(o, "code");
    c.bestScore = optNumber(o, "best_score");
    c.cities = readObjectList<LocationCity>(o, "cities");
    (void)optText(o, "region");
    (void)optNumber(o, "node_count");
    (void)optText(o, "traffic_log_status");
    (void)optNumber(o, "traffic_log_max_retention_days");
    return c;
}

QVariantMap LocationCountry::toVariantMap() const
{
    QVariantList list;
    for (const LocationCity &c : cities)
        list.append(c.toVariantMap());
    return {{QStringLiteral("code"), code},
            {QStringLiteral("bestScore"), bestScore},
            {QStringLiteral("cities"), list}};
}

namespace {
struct SelectionKey {
    const char *key;
    std::optional<QString> LocationSelection::*field;
};
constexpr SelectionKey selectionKeys[] = {
    {"country", &LocationSelection::country},
    {"city", &LocationSelection::city},
    {"server", &LocationSelection::server},
    {"entry_country", &LocationSelection::entryCountry},
    {"entry_city", &LocationSelection::entryCity},
    {"entry_server", &LocationSelection::entryServer},
};
} // namespace

bool LocationSelection::isEmpty() const
{
    for (const auto &k : selectionKeys)
        if ((this->*k.field).has_value())
            return false;
    return true;
}

QJsonObject LocationSelection::toJson() const
{
    QJsonObject o;
    for (const auto &k : selectionKeys)
        if (const auto &v = this->*k.field)
            o.insert(QLatin1String(k.key), *v);
    return o;
}

LocationSelection LocationSelection::fromJson(const QJsonObject &o)
{
    LocationSelection s;
    for (const auto &k : selectionKeys)
        s.*k.field = optTextOrNone(o, k.key);
    return s;
}

LocationSelection LocationSelection::fromVariantMap(const QVariantMap &map)
{
    LocationSelection s;
    for (const auto &k : selectionKeys) {
        const QVariant v = map.value(QLatin1String(k.key));
        if (v.typeId() == QMetaType::QString)
            s.*k.field = v.toString();
    }
    return s;
}

QVariantMap LocationSelection::toVariantMap() const
{
    return toJson().toVariantMap();
}

QVariantMap LocationPath::toVariantMap() const
{
    return {{QStringLiteral("country"), country.toVariantMap()},
            {QStringLiteral("city"), city.toVariantMap()},
            {QStringLiteral("server"), server.toVariantMap()}};
}
