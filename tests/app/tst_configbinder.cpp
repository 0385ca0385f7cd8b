#include "app/accountconfigbinder.h"
#include "support/eventloopgap.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

QJsonObject json(const char *text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text), &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("bad fixture: %s", qPrintable(error.errorString()));
    return document.object();
}

QStringList servers(const QList<TunnelConfig> &configs)
{
    QStringList result;
    for (const TunnelConfig &config : configs)
        result.append(config.server());
    return result;
}

// A document with two servers, credentials, strategies and bootstrap data.
const char *const fullDocument = R"({
    "issued_at": "2026-12-01T10:00:00Z", "expires_at": "2026-12-02T10:00:00Z",
    "tunnel": {"user_id": "u-1", "psk": "secret-psk"},
    "nodes": [
        {"id": "n1", "host": "10.0.0.1:443", "hostname": "front.example"},
        {"id": "n2", "host": "10.0.0.2:443"}
    ],
    "strategies": [
        {"node_id": "n1", "kind": "tls", "weight": 2},
        {"node_id": "n1", "kind": "ws"},
        {"node_id": "", "kind": "orphan"},
        "not an object",
        {"kind": "no node"}
    ],
    "bootstrap": {"resolvers": ["1.1.1.1"]}
})";

} // namespace

class TestConfigBinder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void convertsEveryNodeWithItsSettings();
    void addressChoice_data();
    void addressChoice();
    void noUsableCredentialsGiveNothing_data();
    void noUsableCredentialsGiveNothing();
    void fingerprintText_data();
    void fingerprintText();
    void fingerprintFollowsConvertedFields_data();
    void fingerprintFollowsConvertedFields();
    void largeDocumentConvertsInLinearTime();
};

void TestConfigBinder::convertsEveryNodeWithItsSettings()
{
    const QList<TunnelConfig> configs = AccountConfigBinder::toTunnelConfigs(json(fullDocument));
    QCOMPARE(servers(configs), (QStringList{"10.0.0.1:443", "10.0.0.2:443"}));

    const TunnelConfig &first = configs[0];
    QCOMPARE(first.sni(), QStringLiteral("front.example"));
    QCOMPARE(first.userId(), QStringLiteral("u-1"));
    QCOMPARE(first.psk(), QStringLiteral("secret-psk"));
    QCOMPARE(first.transport(), QStringLiteral("tls"));
    QCOMPARE(first.fingerprint(), QStringLiteral("chrome"));
    QCOMPARE(first.listen(), QStringLiteral("127.0.0.1:10800"));
    QCOMPARE(first.rotationThresholdKb(), 64);
    QCOMPARE(first.trafficProfile(), QStringLiteral("browsing"));
    QCOMPARE(first.dnsUpstream(), QStringLiteral("1.1.1.1:53"));
    QVERIFY(first.disableIpv6());
    QVERIFY(!first.killSwitch());
    QVERIFY(!first.systemKillSwitch());
    QCOMPARE(first.splitTunnelMode(), QStringLiteral("exclude"));
    QVERIFY(first.splitTunnelCidrs().isEmpty() && first.splitTunnelDomains().isEmpty());
    QCOMPARE(first.discoverUrl(), TunnelConfig::defaultDiscoverUrl());
    // Both strategies of n1, whole and in order; the malformed ones are skipped.
    QCOMPARE(first.strategies().size(), 2);
    QCOMPARE(first.strategies()[0].value("weight").toInt(), 2);
    QCOMPARE(first.strategies()[1].value("kind").toString(), QStringLiteral("ws"));
    QCOMPARE(first.bootstrap().value("resolvers").toStringList(), QStringList{"1.1.1.1"});

    const TunnelConfig &second = configs[1];
    QCOMPARE(second.sni(), TunnelConfig::defaultSni());
    QVERIFY(second.strategies().isEmpty());
    QCOMPARE(second.bootstrap(), first.bootstrap());
}

void TestConfigBinder::addressChoice_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("server"); // empty: the node is skipped

    QTest::newRow("host first") << R"({"host":"h:1","address":"a:2","listen_addr":"l:3"})"
                                << "h:1";
    QTest::newRow("address without host") << R"({"address":"a:2","listen_addr":"l:3"})"
                                          << "a:2";
    QTest::newRow("listen_addr alone") << R"({"listen_addr":"l:3"})"
                                       << "l:3";
    QTest::newRow("null host reads as absent") << R"({"host":null,"address":"a:2"})"
                                               << "a:2";
    // "host" is present, so it decides even when empty.
    QTest::newRow("empty host skips the node") << R"({"host":"","address":"a:2"})"
                                               << "";
    QTest::newRow("no address") << R"({"id":"x"})"
                                << "";
    QTest::newRow("host of another type") << R"({"host":443})"
                                          << "";
}

void TestConfigBinder::addressChoice()
{
    QFETCH(QString, node);
    QFETCH(QString, server);
    const QByteArray document = R"({"tunnel":{"user_id":"u","psk":"p"},"nodes":[)" + node.toUtf8() +
                                R"(,"not a node",{"host":"last:9"}]})";
    QStringList expected;
    if (!server.isEmpty())
        expected.append(server);
    expected.append(QStringLiteral("last:9"));
    QCOMPARE(servers(AccountConfigBinder::toTunnelConfigs(json(document.constData()))), expected);
}

void TestConfigBinder::noUsableCredentialsGiveNothing_data()
{
    QTest::addColumn<QString>("tunnel");
    QTest::newRow("no tunnel") << "";
    QTest::newRow("no psk") << R"("tunnel":{"user_id":"u"},)";
    QTest::newRow("no user id") << R"("tunnel":{"psk":"p"},)";
    QTest::newRow("tunnel not an object") << R"("tunnel":"u:p",)";
}

void TestConfigBinder::noUsableCredentialsGiveNothing()
{
    QFETCH(QString, tunnel);
    const QByteArray document = "{" + tunnel.toUtf8() + R"("nodes":[{"host":"h:1"}]})";
    QVERIFY(AccountConfigBinder::toTunnelConfigs(json(document.constData())).isEmpty());
}

void TestConfigBinder::fingerprintText_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("prefix");

    QTest::newRow("times and sorted addresses")
        << R"({"issued_at":"t1","expires_at":"t2","nodes":[{"host":"b:1"},{"address":"a:2"}]})"
        << "t1|t2|a:2,b:1|";
    QTest::newRow("absent times") << R"({"nodes":[{"host":"h:1"}]})"
                                  << "null|null|h:1|";
    QTest::newRow("numeric times") << R"({"issued_at":1700000000,"expires_at":1.5,"nodes":[]})"
                                   << "1700000000|1.5||";
    // listen_addr does not take part: the node counts as the empty text.
    QTest::newRow("listen_addr only") << R"({"nodes":[{"listen_addr":"l:3"},{"host":"h:1"}]})"
                                      << "null|null|,h:1|";
}

void TestConfigBinder::fingerprintText()
{
    QFETCH(QString, document);
    QFETCH(QString, prefix);
    const QString etag = AccountConfigBinder::etagFor(json(document.toUtf8().constData()));
    QVERIFY2(etag.startsWith(prefix), qPrintable(etag));
}

void TestConfigBinder::fingerprintFollowsConvertedFields_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<bool>("changes");

    const QJsonObject base = json(fullDocument);
    auto nodesWith = [&](const char *field, const QJsonValue &value) {
        QJsonArray nodes = base.value("nodes").toArray();
        QJsonObject first = nodes[0].toObject();
        first.insert(QLatin1String(field), value);
        nodes[0] = first;
        return QJsonValue(nodes);
    };

    QTest::newRow("same document") << "issued_at" << base.value("issued_at") << false;
    QTest::newRow("issued_at") << "issued_at" << QJsonValue("2026-12-01T11:00:00Z") << true;
    QTest::newRow("psk rotated") << "tunnel"
                                 << QJsonValue(QJsonObject{{"user_id", "u-1"}, {"psk", "new-psk"}})
                                 << true;
    QTest::newRow("user id changed")
        << "tunnel" << QJsonValue(QJsonObject{{"user_id", "u-2"}, {"psk", "secret-psk"}}) << true;
    QTest::newRow("hostname changed") << "nodes" << nodesWith("hostname", "other.example") << true;
    QTest::newRow("strategy changed")
        << "strategies" << QJsonValue(QJsonArray{QJsonObject{{"node_id", "n1"}, {"kind", "quic"}}})
        << true;
    QTest::newRow("bootstrap changed")
        << "bootstrap" << QJsonValue(QJsonObject{{"resolvers", QJsonArray{"9.9.9.9"}}}) << true;
    QJsonArray reversed;
    for (const QJsonValue &node : base.value("nodes").toArray())
        reversed.prepend(node);
    QTest::newRow("nodes reordered") << "nodes" << QJsonValue(reversed) << false;
    QTest::newRow("unread key") << "policy_disabled" << QJsonValue(true) << false;
}

void TestConfigBinder::fingerprintFollowsConvertedFields()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(bool, changes);
    const QJsonObject base = json(fullDocument);
    QJsonObject changed = base;
    changed.insert(key, value);

    const QString before = AccountConfigBinder::etagFor(base);
    const QString after = AccountConfigBinder::etagFor(changed);
    QCOMPARE(before != after, changes);
    // The fingerprint tells changes apart without holding the credentials themselves.
    QVERIFY(!after.contains(QLatin1String("psk")) && !after.contains(QLatin1String("u-1")));
}

QTEST_GUILESS_MAIN(TestConfigBinder)
#include "tst_configbinder.moc"

// 10,000 servers with bootstrap data that names them all (as the service sends it): the
// conversion and the fingerprint handle the shared data once, never once per server.
void TestConfigBinder::largeDocumentConvertsInLinearTime()
{
    constexpr int count = 10000;
    QJsonArray nodes, strategies, hosts;
    for (int i = 0; i < count; ++i) {
        const QString id = QStringLiteral("n%1").arg(i);
        const QString host = QStringLiteral("10.%1.%2.1:443").arg(i / 250).arg(i % 250);
        nodes.append(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("host"), host}});
        strategies.append(QJsonObject{{QStringLiteral("node_id"), id},
                                      {QStringLiteral("name"), QStringLiteral("tls-direct")}});
        hosts.append(host);
    }
    const QJsonObject document{
        {QStringLiteral("issued_at"), QStringLiteral("2026-12-01T10:00:00Z")},
        {QStringLiteral("tunnel"), QJsonObject{{QStringLiteral("user_id"), QStringLiteral("u")},
                                               {QStringLiteral("psk"), QStringLiteral("k")}}},
        {QStringLiteral("nodes"), nodes},
        {QStringLiteral("strategies"), strategies},
        {QStringLiteral("bootstrap"), QJsonObject{{QStringLiteral("node_hosts"), hosts}}},
    };
    TestSupport::EventLoopGap gap;
    const QList<TunnelConfig> configs = AccountConfigBinder::toTunnelConfigs(document);
    const QString etag = AccountConfigBinder::etagFor(document);
    const qint64 longest = gap.longest();
    qInfo("%d servers: converted and fingerprinted in %lld ms", count, longest);
    QCOMPARE(configs.size(), count);
    QVERIFY(configs.constFirst().bootstrap().isSharedWith(configs.constLast().bootstrap()));
    QVERIFY(!etag.isEmpty());
    // Once per server, the shared data alone would be gigabytes of JSON: many seconds.
    QVERIFY2(longest < 5000, qPrintable(QString::number(longest)));
}
