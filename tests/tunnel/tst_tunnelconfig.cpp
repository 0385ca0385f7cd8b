/*
 * Tests that TunnelConfig keeps its values, types and key order through toMap, fromMap, JSON text
 * and copyWith. fullConfig builds one config with every optional field set, and keysOf and
 * keyOrder read key order from an OrderedMap or from raw JSON text. Each test slot is paired with
 * a _data slot whose rows QTest feeds to it through QFETCH, so a failure names the row.
 */
#include "tunnel/tunnelconfig.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// Keys that toMap writes first, in this order, for every config shown here; the optional keys
// follow them, as the mapKeyOrder rows list.
const QStringList fixedKeys{"server",
                            "transport",
                            "sni",
                            "fingerprint",
                            "user_id",
                            "psk",
                            "listen",
                            "rotation_threshold_kb",
                            "traffic_profile",
                            "dns_upstream",
                            "disable_ipv6",
                            "system_kill_switch",
                            "dns_listen",
                            "split_tunnel_mode",
                            "split_tunnel_cidrs",
                            "split_tunnel_domains"};

// Sets every field, optional ones included, so toMap emits every key; several values differ from
// the defaults checked in defaults() (rotationThresholdKb 128 against 64, transport obfs against
// tls), so a field lost in a round trip changes the result.
TunnelConfig fullConfig()
{
    return TunnelConfig({
        .server = "node1.example:8443",
        .transport = "obfs",
        .sni = "front.example",
        .fingerprint = "firefox",
        .userId = "u-1",
        .psk = "c2VjcmV0",
        .listen = "127.0.0.1:1080",
        .rotationThresholdKb = 128,
        .trafficProfile = "streaming",
        .dnsUpstream = "9.9.9.9:53",
        .disableIpv6 = false,
        .systemKillSwitch = true,
        .dnsListen = "127.0.0.1:5353",
        .splitTunnelMode = "include",
        .splitTunnelCidrs = {"10.0.0.0/8", "192.168.0.0/16"},
        .splitTunnelDomains = {"bank.example"},
        .strategies = {QVariantMap{{"name", "a"}, {"weight", 2}}, QVariantMap{{"name", "b"}}},
        .killSwitch = true,
        .tlsFingerprintOverride = "safari",
        .bootstrap = QVariantMap{{"nodes", QVariantList{"n1", "n2"}}, {"ttl", 60}},
        .discoverUrl = "http://127.0.0.1:9/v1/nodes",
    });
}

// Collects each entry's first member in iteration order, which is the order toMap inserted the
// keys.
QStringList keysOf(const OrderedMap &map)
{
    QStringList keys;
    for (const auto &entry : map)
        keys.append(entry.first);
    return keys;
}

// Top-level keys of a JSON object text in the order they are written.
QStringList keyOrder(const QByteArray &json, const QStringList &expected)
{
    // Records where the text "key": first occurs for each expected key and skips keys that do not
    // occur; for the text {"b":1,"a":2} with expected {a,b} the offsets are 7 and 1, giving {b,a}.
    QList<std::pair<qsizetype, QString>> found;
    for (const QString &key : expected) {
        const qsizetype at = json.indexOf('"' + key.toUtf8() + "\":");
        if (at >= 0)
            found.append({at, key});
    }
    // Pairs sort by offset first, so the keys come out in written order.
    std::sort(found.begin(), found.end());
    QStringList keys;
    for (const auto &entry : found)
        keys.append(entry.second);
    return keys;
}

} // namespace

class TestTunnelConfig : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mapKeyOrder_data();
    void mapKeyOrder();
    void defaults();
    void roundTrip_data();
    void roundTrip();
    void strictTyping_data();
    void strictTyping();
    void jsonAddsPolicyKeys_data();
    void jsonAddsPolicyKeys();
    void copyWithReplaces_data();
    void copyWithReplaces();
    void label_data();
    void label();
};

// With discoverUrl emptied and strategies, fingerprint override and bootstrap at their empty
// defaults, those keys are left out; kill_switch and skew_check_url are written in both rows.
void TestTunnelConfig::mapKeyOrder_data()
{
    QTest::addColumn<TunnelConfig>("config");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("optional keys left out")
        << TunnelConfig({.discoverUrl = ""})
        << fixedKeys + QStringList{"kill_switch", "skew_check_url"};
    QTest::newRow("every key")
        << fullConfig()
        << fixedKeys + QStringList{"strategies",     "kill_switch",  "tls_fingerprint_override",
                                   "skew_check_url", "discover_url", "bootstrap"};
}

void TestTunnelConfig::mapKeyOrder()
{
    QFETCH(TunnelConfig, config);
    QFETCH(QStringList, keys);
    const OrderedMap map = config.toMap();
    QCOMPARE(keysOf(map), keys);
    // skew_check_url is filled from apiBaseUrl in both rows, not from a field of the config.
    QCOMPARE(toVariantMap(map).value("skew_check_url").toString(), TunnelConfig::apiBaseUrl());
    QVERIFY(!TunnelConfig::apiBaseUrl().isEmpty());
}

void TestTunnelConfig::defaults()
{
    // Only server is given; every other field falls back to the defaults asserted below.
    const TunnelConfig c = TunnelConfig::fromMap(QVariantMap{{"server", "h:1"}});
    QCOMPARE(c.server(), "h:1");
    QCOMPARE(c.transport(), "tls");
    QCOMPARE(c.sni(), TunnelConfig::defaultSni());
    QCOMPARE(c.fingerprint(), "chrome");
    QCOMPARE(c.listen(), "127.0.0.1:10800");
    QCOMPARE(c.rotationThresholdKb(), 64);
    QCOMPARE(c.trafficProfile(), "browsing");
    QCOMPARE(c.dnsUpstream(), "1.1.1.1:53");
    QCOMPARE(c.disableIpv6(), true);
    QCOMPARE(c.systemKillSwitch(), false);
    QCOMPARE(c.dnsListen(), "127.0.0.1:53");
    QCOMPARE(c.splitTunnelMode(), "exclude");
    QCOMPARE(c.killSwitch(), false);
    QVERIFY(c.userId().isEmpty() && c.psk().isEmpty() && c.tlsFingerprintOverride().isEmpty());
    QVERIFY(c.strategies().isEmpty() && c.bootstrap().isEmpty());
    QVERIFY(c.discoverUrl().endsWith("/v1/nodes"));
    QVERIFY(!c.sni().isEmpty());
}

// The JSON rows pass numbers through JSON text, so rotation_threshold_kb comes back as qlonglong
// and fromMap has to accept that type.
void TestTunnelConfig::roundTrip_data()
{
    QTest::addColumn<TunnelConfig>("config");
    QTest::addColumn<bool>("throughJsonText");
    QTest::newRow("full, in memory") << fullConfig() << false;
    QTest::newRow("full, through stored JSON") << fullConfig() << true;
    QTest::newRow("defaults, through stored JSON") << TunnelConfig() << true;
}

void TestTunnelConfig::roundTrip()
{
    QFETCH(TunnelConfig, config);
    QFETCH(bool, throughJsonText);
    QVariantMap map = toVariantMap(config.toMap());
    if (throughJsonText)
        map = QJsonDocument::fromJson(orderedJson(config.toMap())).object().toVariantMap();
    const TunnelConfig back = TunnelConfig::fromMap(map);
    // Both sides go through toVariantMap so the comparison covers every written key; strategies
    // and the bootstrap ttl are then checked on the parsed config itself.
    QCOMPARE(toVariantMap(back.toMap()), toVariantMap(config.toMap()));
    QCOMPARE(back.strategies(), config.strategies());
    QCOMPARE(back.bootstrap().value("ttl").toInt(), config.bootstrap().value("ttl").toInt());
}

// raises means fromMap throws TunnelConfigError; rows cover text or fraction for an integer, text
// or number for a boolean, and wrong list contents. A wrongly typed bootstrap, an unknown key and
// a null value do not throw.
void TestTunnelConfig::strictTyping_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("raises");
    QTest::newRow("integer as text") << "rotation_threshold_kb" << QVariant("64") << true;
    QTest::newRow("integer as fraction") << "rotation_threshold_kb" << QVariant(64.5) << true;
    QTest::newRow("integer from JSON")
        << "rotation_threshold_kb" << QVariant(qlonglong(64)) << false;
    QTest::newRow("boolean as text") << "disable_ipv6" << QVariant("true") << true;
    QTest::newRow("boolean as number") << "kill_switch" << QVariant(1) << true;
    QTest::newRow("text as number") << "server" << QVariant(5) << true;
    QTest::newRow("text as list") << "sni" << QVariant(QVariantList{"a"}) << true;
    QTest::newRow("list as text") << "split_tunnel_cidrs" << QVariant("10.0.0.0/8") << true;
    QTest::newRow("list of numbers") << "split_tunnel_domains" << QVariant(QVariantList{1}) << true;
    QTest::newRow("strategies as object")
        << "strategies" << QVariant(QVariantMap{{"a", 1}}) << true;
    QTest::newRow("strategies of texts") << "strategies" << QVariant(QVariantList{"a"}) << true;
    QTest::newRow("bootstrap as list") << "bootstrap" << QVariant(QVariantList{1, 2}) << false;
    QTest::newRow("bootstrap as text") << "bootstrap" << QVariant("x") << false;
    QTest::newRow("unknown key") << "skew_check_url" << QVariant(42) << false;
    QTest::newRow("null is absent") << "listen" << QVariant::fromValue(nullptr) << false;
}

void TestTunnelConfig::strictTyping()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(bool, raises);
    // server is always present so only the key under test varies.
    const QVariantMap map{{"server", "h:1"}, {key, value}};
    if (raises) {
        // The cast drops the returned config; only the throw is checked.
        QVERIFY_THROWS_EXCEPTION(TunnelConfigError, (void)TunnelConfig::fromMap(map));
        return;
    }
    const TunnelConfig c = TunnelConfig::fromMap(map);
    // For every row that does not throw, a bad bootstrap is dropped to empty and a null listen
    // keeps its default.
    QVERIFY(c.bootstrap().isEmpty());
    QCOMPARE(c.listen(), "127.0.0.1:10800");
}

void TestTunnelConfig::jsonAddsPolicyKeys_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QStringList>("tail");
    // An empty token leaves policy_access_token out; a non-empty one adds it after the other two
    // policy keys.
    QTest::newRow("signed out") << "" << QStringList{"policy_base_url", "policy_public_key"};
    QTest::newRow("signed in") << "tok-123"
                               << QStringList{"policy_base_url", "policy_public_key",
                                              "policy_access_token"};
}

void TestTunnelConfig::jsonAddsPolicyKeys()
{
    QFETCH(QString, token);
    QFETCH(QStringList, tail);
    const TunnelConfig config = fullConfig();
    const QByteArray json = config.toJson(token);

    QJsonParseError error{};
    const QJsonObject object = QJsonDocument::fromJson(json, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(object.value("policy_base_url").toString(), TunnelConfig::apiBaseUrl());
    QCOMPARE(object.value("policy_public_key").toString(), TunnelConfig::policyPublicKey());
    QCOMPARE(object.contains("policy_access_token"), !token.isEmpty());
    if (!token.isEmpty())
        QCOMPARE(object.value("policy_access_token").toString(), token);
    // Integers are written as JSON integers, which read back as LongLong rather than double.
    QCOMPARE(object.value("rotation_threshold_kb").toVariant().typeId(), QMetaType::LongLong);
    QCOMPARE(object.value("split_tunnel_cidrs").toVariant().toStringList(),
             config.splitTunnelCidrs());

    // Probes every config key plus all three policy keys; keyOrder drops the ones the text lacks,
    // so the signed-out row ends with two policy keys.
    const QStringList probe =
        keysOf(config.toMap()) +
        QStringList{"policy_base_url", "policy_public_key", "policy_access_token"};
    QCOMPARE(keyOrder(json, probe), keysOf(config.toMap()) + tail);
}

void TestTunnelConfig::copyWithReplaces_data()
{
    QTest::addColumn<bool>("withSplit");
    QTest::newRow("split rules given") << true;
    QTest::newRow("split rules kept") << false;
}

void TestTunnelConfig::copyWithReplaces()
{
    QFETCH(bool, withSplit);
    const TunnelConfig base = fullConfig();
    // Designated initializers have to follow the declaration order in Overrides. Fields given here
    // replace the base values, including the empty tlsFingerprintOverride, which replaces
    // "safari".
    TunnelConfig::Overrides o{.disableIpv6 = true,
                              .dnsUpstream = "8.8.8.8:53",
                              .killSwitch = false,
                              .systemKillSwitch = false,
                              .tlsFingerprintOverride = ""};
    if (withSplit) {
        o.splitTunnelMode = "exclude";
        o.splitTunnelCidrs = QStringList{"172.16.0.0/12"};
        // An explicitly empty list replaces the base's {"bank.example"}; in the other row the
        // split fields are not set and the base values stay.
        o.splitTunnelDomains = QStringList{};
    }
    const TunnelConfig c = base.copyWith(o);
    QCOMPARE(c.disableIpv6(), true);
    QCOMPARE(c.dnsUpstream(), "8.8.8.8:53");
    QCOMPARE(c.killSwitch(), false);
    QCOMPARE(c.systemKillSwitch(), false);
    QCOMPARE(c.tlsFingerprintOverride(), "");
    QCOMPARE(c.splitTunnelMode(), withSplit ? "exclude" : base.splitTunnelMode());
    QCOMPARE(c.splitTunnelCidrs(),
             withSplit ? QStringList{"172.16.0.0/12"} : base.splitTunnelCidrs());
    QCOMPARE(c.splitTunnelDomains(), withSplit ? QStringList{} : base.splitTunnelDomains());
    // Everything else is taken over.
    QCOMPARE(c.server(), base.server());
    QCOMPARE(c.psk(), base.psk());
    QCOMPARE(c.rotationThresholdKb(), base.rotationThresholdKb());
    QCOMPARE(c.strategies(), base.strategies());
    QCOMPARE(c.discoverUrl(), base.discoverUrl());
    // The base still holds its own value, so copyWith builds a new config and leaves the base
    // unchanged.
    QCOMPARE(base.dnsUpstream(), "9.9.9.9:53");
}

// The label is the server text without its port; text with no port and empty text come back
// unchanged.
void TestTunnelConfig::label_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("label");
    QTest::newRow("host and port") << "de1.example:443"
                                   << "de1.example";
    QTest::newRow("no port") << "de1.example"
                             << "de1.example";
    QTest::newRow("empty") << ""
                           << "";
}

void TestTunnelConfig::label()
{
    QFETCH(QString, server);
    QFETCH(QString, label);
    // Only server is set, so the label depends on that field alone.
    QCOMPARE(TunnelConfig({.server = server}).label(), label);
}

QTEST_GUILESS_MAIN(TestTunnelConfig)
#include "tst_tunnelconfig.moc"
