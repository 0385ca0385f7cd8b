/*
 * Converts a server's tunnel configuration between its persisted map, its per-connection variant
 * and the JSON the core is started with. fromMap reads each key through strict typed readers,
 * which give the Fields default when a key is missing or null and throw TunnelConfigError when it
 * holds another type. toMap writes the keys in a fixed order and leaves the optional ones out when
 * they are empty. toJson adds the policy keys and encodes the result with orderedJson, which keeps
 * that order. copyWith lays the user's current settings over a stored configuration before each
 * start.
 */
#include "tunnelconfig.h"

#include "buildsettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace {

// QVariantMap::value gives an invalid QVariant for a missing key, so both a missing key and a JSON
// null send the readers to their fallback.
bool isAbsent(const QVariant &value)
{
    // A JSON null reads like a missing key.
    return !value.isValid() || value.metaType() == QMetaType::fromType<std::nullptr_t>();
}

// The message names the key, the expected kind and the actual type, e.g. "kill_switch" holding a
// text gives "\"kill_switch\" must be a boolean, not QString". Being noreturn lets the readers end
// on this call without a return.
[[noreturn]] void wrongType(const QString &key, const char *expected, const QVariant &value)
{
    throw TunnelConfigError(
        QStringLiteral("tunnel configuration: \"%1\" must be %2, not %3")
            .arg(key, QLatin1String(expected), QLatin1String(value.metaType().name()))
            .toStdString());
}

// No conversion is tried: a number stored under a text key throws rather than becoming its digits.
QString readText(const QVariantMap &map, const QString &key, const QString &fallback)
{
    const QVariant value = map.value(key);
    if (isAbsent(value))
        return fallback;
    if (value.metaType() != QMetaType::fromType<QString>())
        wrongType(key, "a text", value);
    return value.toString();
}

// Only a real bool passes; 0, 1, "true" and "false" all throw.
bool readBool(const QVariantMap &map, const QString &key, bool fallback)
{
    const QVariant value = map.value(key);
    if (isAbsent(value))
        return fallback;
    if (value.metaType() != QMetaType::fromType<bool>())
        wrongType(key, "a boolean", value);
    return value.toBool();
}

int readInt(const QVariantMap &map, const QString &key, int fallback)
{
    const QVariant value = map.value(key);
    if (isAbsent(value))
        return fallback;
    // Only the four integer types are accepted, so a floating-point value throws even when it is
    // whole. toInt fails when the value does not fit in an int, e.g. 3000000000 as LongLong, and
    // that also ends in wrongType.
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        bool ok = false;
        const int result = value.toInt(&ok);
        if (ok)
            return result;
        break;
    }
    default:
        break;
    }
    wrongType(key, "an integer", value);
}

// Takes no fallback: a missing or null key gives an empty list. A QStringList is accepted as well
// and comes back as a QVariantList of texts.
QVariantList readList(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    if (isAbsent(value))
        return {};
    if (value.metaType() != QMetaType::fromType<QVariantList>() &&
        value.metaType() != QMetaType::fromType<QStringList>())
        wrongType(key, "a list", value);
    return value.toList();
}

// Every element must be a text; the first one that is not throws, naming the list's key.
QStringList readTextList(const QVariantMap &map, const QString &key)
{
    QStringList result;
    for (const QVariant &item : readList(map, key)) {
        if (item.metaType() != QMetaType::fromType<QString>())
            wrongType(key, "a list of texts", item);
        result.append(item.toString());
    }
    return result;
}

// Both shapes count because QVariant::toMap converts either to a QVariantMap.
bool isObject(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<QVariantMap>() ||
           value.metaType() == QMetaType::fromType<QVariantHash>();
}

QList<QVariantMap> readObjectList(const QVariantMap &map, const QString &key)
{
    QList<QVariantMap> result;
    for (const QVariant &item : readList(map, key)) {
        if (!isObject(item))
            wrongType(key, "a list of objects", item);
        result.append(item.toMap());
    }
    return result;
}

// Lists are stored as QVariantList so that QJsonValue::fromVariant turns them into JSON arrays.
QVariantList toVariantList(const QStringList &list)
{
    return QVariantList(list.cbegin(), list.cend());
}

QVariantList toVariantList(const QList<QVariantMap> &list)
{
    QVariantList result;
    result.reserve(list.size());
    for (const QVariantMap &item : list)
        result.append(item);
    return result;
}

} // namespace

// Everything before the first colon, e.g. "host:443" gives "host"; with no colon the whole server
// text is returned.
QString TunnelConfig::label() const
{
    return m_f.server.section(QLatin1Char(':'), 0, 0);
}

// skew_check_url is always written from apiBaseUrl and is not a field, so fromMap never reads it
// back. kill_switch comes after strategies, which is why the optional keys are appended one by one
// instead of being listed above.
OrderedMap TunnelConfig::toMap() const
{
    OrderedMap map{
        {QStringLiteral("server"), m_f.server},
        {QStringLiteral("transport"), m_f.transport},
        {QStringLiteral("sni"), m_f.sni},
        {QStringLiteral("fingerprint"), m_f.fingerprint},
        {QStringLiteral("user_id"), m_f.userId},
        {QStringLiteral("psk"), m_f.psk},
        {QStringLiteral("listen"), m_f.listen},
        {QStringLiteral("rotation_threshold_kb"), m_f.rotationThresholdKb},
        {QStringLiteral("traffic_profile"), m_f.trafficProfile},
        {QStringLiteral("dns_upstream"), m_f.dnsUpstream},
        {QStringLiteral("disable_ipv6"), m_f.disableIpv6},
        {QStringLiteral("system_kill_switch"), m_f.systemKillSwitch},
        {QStringLiteral("dns_listen"), m_f.dnsListen},
        {QStringLiteral("split_tunnel_mode"), m_f.splitTunnelMode},
        {QStringLiteral("split_tunnel_cidrs"), toVariantList(m_f.splitTunnelCidrs)},
        {QStringLiteral("split_tunnel_domains"), toVariantList(m_f.splitTunnelDomains)},
    };
    if (!m_f.strategies.isEmpty())
        map.append({QStringLiteral("strategies"), toVariantList(m_f.strategies)});
    map.append({QStringLiteral("kill_switch"), m_f.killSwitch});
    if (!m_f.tlsFingerprintOverride.isEmpty())
        map.append({QStringLiteral("tls_fingerprint_override"), m_f.tlsFingerprintOverride});
    map.append({QStringLiteral("skew_check_url"), apiBaseUrl()});
    if (!m_f.discoverUrl.isEmpty())
        map.append({QStringLiteral("discover_url"), m_f.discoverUrl});
    if (!m_f.bootstrap.isEmpty())
        map.append({QStringLiteral("bootstrap"), m_f.bootstrap});
    return map;
}

// The policy keys come after every key of toMap, and an empty token leaves policy_access_token out
// entirely.
QByteArray TunnelConfig::toJson(const QString &accessToken) const
{
    OrderedMap map = toMap();
    map.append({QStringLiteral("policy_base_url"), apiBaseUrl()});
    map.append({QStringLiteral("policy_public_key"), policyPublicKey()});
    if (!accessToken.isEmpty())
        map.append({QStringLiteral("policy_access_token"), accessToken});
    return orderedJson(map);
}

// Starting from a default Fields gives each absent key the same default a default-built
// configuration has; the three list keys default to empty.
TunnelConfig TunnelConfig::fromMap(const QVariantMap &map)
{
    const Fields d;
    Fields f;
    f.server = readText(map, QStringLiteral("server"), d.server);
    f.transport = readText(map, QStringLiteral("transport"), d.transport);
    f.sni = readText(map, QStringLiteral("sni"), d.sni);
    f.fingerprint = readText(map, QStringLiteral("fingerprint"), d.fingerprint);
    f.userId = readText(map, QStringLiteral("user_id"), d.userId);
    f.psk = readText(map, QStringLiteral("psk"), d.psk);
    f.listen = readText(map, QStringLiteral("listen"), d.listen);
    f.rotationThresholdKb =
        readInt(map, QStringLiteral("rotation_threshold_kb"), d.rotationThresholdKb);
    f.trafficProfile = readText(map, QStringLiteral("traffic_profile"), d.trafficProfile);
    f.dnsUpstream = readText(map, QStringLiteral("dns_upstream"), d.dnsUpstream);
    f.disableIpv6 = readBool(map, QStringLiteral("disable_ipv6"), d.disableIpv6);
    f.systemKillSwitch = readBool(map, QStringLiteral("system_kill_switch"), d.systemKillSwitch);
    f.dnsListen = readText(map, QStringLiteral("dns_listen"), d.dnsListen);
    f.splitTunnelMode = readText(map, QStringLiteral("split_tunnel_mode"), d.splitTunnelMode);
    f.splitTunnelCidrs = readTextList(map, QStringLiteral("split_tunnel_cidrs"));
    f.splitTunnelDomains = readTextList(map, QStringLiteral("split_tunnel_domains"));
    f.strategies = readObjectList(map, QStringLiteral("strategies"));
    f.killSwitch = readBool(map, QStringLiteral("kill_switch"), d.killSwitch);
    f.tlsFingerprintOverride =
        readText(map, QStringLiteral("tls_fingerprint_override"), d.tlsFingerprintOverride);
    // Bootstrap data of another shape is dropped rather than refused.
    const QVariant bootstrap = map.value(QStringLiteral("bootstrap"));
    f.bootstrap = isObject(bootstrap) ? bootstrap.toMap() : QVariantMap();
    f.discoverUrl = readText(map, QStringLiteral("discover_url"), d.discoverUrl);
    return TunnelConfig(std::move(f));
}

// When a key appears twice, the later value wins, because insert overwrites the earlier one.
TunnelConfig TunnelConfig::fromMap(const OrderedMap &map)
{
    return fromMap(toVariantMap(map));
}

// Server, credentials, transport and the other stored fields are kept. The first five overrides
// always replace their fields, while each optional one does so only when it is set.
TunnelConfig TunnelConfig::copyWith(const Overrides &o) const
{
    Fields f = m_f;
    f.disableIpv6 = o.disableIpv6;
    f.dnsUpstream = o.dnsUpstream;
    f.killSwitch = o.killSwitch;
    f.systemKillSwitch = o.systemKillSwitch;
    f.tlsFingerprintOverride = o.tlsFingerprintOverride;
    if (o.splitTunnelMode)
        f.splitTunnelMode = *o.splitTunnelMode;
    if (o.splitTunnelCidrs)
        f.splitTunnelCidrs = *o.splitTunnelCidrs;
    if (o.splitTunnelDomains)
        f.splitTunnelDomains = *o.splitTunnelDomains;
    if (o.listen)
        f.listen = *o.listen;
    return TunnelConfig(std::move(f));
}

QString TunnelConfig::defaultSni()
{
    return QString::fromUtf8(korvan::build::defaultSni);
}

QString TunnelConfig::defaultDiscoverUrl()
{
    return QString::fromUtf8(korvan::build::nodeDiscoveryUrl);
}

QString TunnelConfig::apiBaseUrl()
{
    return QString::fromUtf8(korvan::build::defaultApiBaseUrl);
}

QString TunnelConfig::policyPublicKey()
{
    return QString::fromUtf8(korvan::build::policyPublicKey);
}

QByteArray orderedJson(const OrderedMap &map)
{
    // QJsonObject sorts its keys, so the object is written by hand; each key and value is
    // encoded by Qt as the single element of an array, whose brackets are then cut off.
    auto encode = [](const QJsonValue &value) {
        // For a text "a", the array encodes as ["a"], five bytes, and mid(1, 3) leaves "a" with
        // its quotes.
        const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        return array.mid(1, array.size() - 2);
    };
    QByteArray out = "{";
    for (const auto &[key, value] : map) {
        // out holds only "{" before the first pair, so a comma goes before every pair but the
        // first; an empty map gives "{}".
        if (out.size() > 1)
            out += ',';
        out += encode(QJsonValue(key));
        out += ':';
        // fromVariant turns a QVariantList into an array and a QVariantMap into an object, so
        // nested strategies and bootstrap data keep their structure.
        out += encode(QJsonValue::fromVariant(value));
    }
    out += '}';
    return out;
}

// The result is sorted by key, and a repeated key keeps its last value.
QVariantMap toVariantMap(const OrderedMap &map)
{
    QVariantMap result;
    for (const auto &[key, value] : map)
        result.insert(key, value);
    return result;
}
