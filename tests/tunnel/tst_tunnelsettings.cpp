// Settings, the saved list of configurations, the account's configurations and the latency
// measurement of the tunnel controller.
#include "tunnelfixture.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTcpServer>

namespace {

QStringList servers(const Tunnel &p)
{
    QStringList out;
    for (const TunnelConfig &c : p.servers()->configs())
        out << c.server();
    return out;
}

QString h(int n)
{
    return QStringLiteral("127.0.0.%1:9").arg(n); // loopback only: pings really connect
}

// Every server its own latency (n * 11 ms for h(n)), so that a result on the wrong
// configuration shows.
QJsonObject latencyByServer(const QList<int> &hosts)
{
    QJsonObject byServer;
    for (const int n : hosts)
        byServer.insert(h(n), n * 11);
    return {{"test_latency_by_server", byServer}};
}

const QStringList oldKeys{QStringLiteral("server"),
                          QStringLiteral("sni"),
                          QStringLiteral("fingerprint"),
                          QStringLiteral("user_id"),
                          QStringLiteral("psk"),
                          QStringLiteral("listen"),
                          QStringLiteral("traffic_profile"),
                          QStringLiteral("rotation_threshold_kb")};

bool anyOldKey(const Preferences &prefs)
{
    return std::any_of(oldKeys.cbegin(), oldKeys.cend(),
                       [&](const QString &key) { return prefs.contains(key); });
}

// Accepts connections and never answers: a connection test to it hangs until its limit.
class SilentServer {
public:
    SilentServer() { m_server.listen(QHostAddress::LocalHost); }
    [[nodiscard]] QString address() const
    {
        return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort());
    }

private:
    QTcpServer m_server;
};

// The failure text an operation ends with, empty on success.
QString failureOf(const TunnelOperation &op)
{
    try {
        if (!awaitOp(op))
            return QStringLiteral("(did not finish)");
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

} // namespace

class TestTunnelSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void freshInstallation();
    void storedValuesAndIndex_data();
    void storedValuesAndIndex();
    void damagedSavedList_data();
    void damagedSavedList();
    void singleServerMigration();
    void unsealableMigratedKey_data();
    void unsealableMigratedKey();
    void dnsMigrationFromActiveConfig();
    void favouritesFirstKeepActiveAndLatencies();
    void sync_data();
    void sync();
    void tunnelKeysAreSealed();
    void unavailableSecureStorage_data();
    void unavailableSecureStorage();
    void setterEffects();
    void settingCoreCallHasALimit();
    void autostartRefusedIsUndone();
    void autostartRefusalKeepsTheConnectionError();
    void dnsEntry_data();
    void dnsEntry();
    void dnsRefusedByRunningSession();
    void pingsInOrder();
    void supersededRunResolvesWithTheNewest();
    void pingResultsFollowTheirConfiguration_data();
    void pingResultsFollowTheirConfiguration();
};

void TestTunnelSettings::freshInstallation()
{
    TunnelFixture f;
    Tunnel &p = *f.tunnel;
    QVERIFY(!p.settings()->desktopVpnEnabled()); // before loading
    QVERIFY(p.settings()->disableIPv6());
    QVERIFY(awaitOp(p.loadConfig()));
    QVERIFY(p.servers()->isLoaded());
    QVERIFY(p.settings()->desktopVpnEnabled());
    QVERIFY(p.settings()->disableIPv6());
    QCOMPARE(p.settings()->dnsUpstream(), QStringLiteral("1.1.1.1:53"));
    QCOMPARE(p.servers()->activeIndex(), -1);
    QCOMPARE(p.servers()->configCount(), 0);
    QVERIFY(!p.settings()->killSwitch() && !p.settings()->autoConnect() &&
            !p.settings()->systemKillSwitch());
    QVERIFY(!f.prefs.contains(QStringLiteral("saved_configs")));
}

void TestTunnelSettings::storedValuesAndIndex_data()
{
    QTest::addColumn<int>("configs");
    QTest::addColumn<qint64>("stored"); // -2: absent
    QTest::addColumn<int>("active");
    QTest::newRow("index 5 with two configurations") << 2 << qint64(5) << 0;
    QTest::newRow("index 1 kept") << 2 << qint64(1) << 1;
    QTest::newRow("absent with entries") << 2 << qint64(-2) << 0;
    QTest::newRow("a stored -1 stays") << 2 << qint64(-1) << -1;
    QTest::newRow("empty list") << 0 << qint64(3) << -1;
}

void TestTunnelSettings::storedValuesAndIndex()
{
    QFETCH(int, configs);
    QFETCH(qint64, stored);
    QFETCH(int, active);
    TunnelFixture f;
    if (stored != -2)
        f.prefs.setInteger(QStringLiteral("active_config_index"), stored);
    f.prefs.setBoolean(QStringLiteral("kill_switch"), true);
    f.prefs.setBoolean(QStringLiteral("disable_ipv6"), false);
    f.prefs.setText(QStringLiteral("tls_fingerprint_override"), QStringLiteral("firefox"));
    QList<TunnelConfig> list;
    for (int i = 0; i < configs; ++i)
        list << TunnelFixture::config(h(i));
    QVERIFY(f.loadWith(list));
    QCOMPARE(f.tunnel->servers()->activeIndex(), active);
    QCOMPARE(f.tunnel->servers()->configCount(), configs);
    QVERIFY(f.tunnel->settings()->killSwitch());
    QVERIFY(!f.tunnel->settings()->disableIPv6());
    QCOMPARE(f.tunnel->settings()->tlsFingerprintOverride(), QStringLiteral("firefox"));
    QVERIFY(!f.tunnel->settings()->desktopVpnEnabled()); // stored off by the fixture
}

// One bad entry costs only itself; an undecodable text costs nothing else.
void TestTunnelSettings::damagedSavedList_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QStringList>("kept");
    const QString good1 = QString::fromUtf8(orderedJson(TunnelFixture::config(h(1)).toMap()));
    const QString good2 = QString::fromUtf8(orderedJson(TunnelFixture::config(h(2)).toMap()));
    QTest::newRow("not JSON") << "[{\"server\":" << QStringList();
    QTest::newRow("not a list") << "{\"server\":\"127.0.0.1:9\"}" << QStringList();
    QTest::newRow("wrong type in one map")
        << "[" + good1 + ",{\"server\":\"127.0.0.99:9\",\"rotation_threshold_kb\":\"64\"}," +
               good2 + "]"
        << QStringList{h(1), h(2)};
    QTest::newRow("one element not a map") << "[" + good1 + ",42]" << QStringList{h(1)};
}

void TestTunnelSettings::damagedSavedList()
{
    QFETCH(QString, saved);
    QFETCH(QStringList, kept);
    TunnelFixture f;
    f.prefs.setText(QStringLiteral("saved_configs"), saved);
    QVERIFY(awaitOp(f.tunnel->loadConfig()));
    QCOMPARE(servers(*f.tunnel), kept);
    QVERIFY(f.newLog().contains("saved configuration"));
}

void TestTunnelSettings::singleServerMigration()
{
    TunnelFixture f;
    f.prefs.setText(QStringLiteral("server"), QStringLiteral("old.example:443"));
    f.prefs.setText(QStringLiteral("psk"), QStringLiteral("old-secret"));
    f.prefs.setText(QStringLiteral("user_id"), QStringLiteral("u-7"));
    f.prefs.setInteger(QStringLiteral("rotation_threshold_kb"), 128);
    QVERIFY(awaitOp(f.tunnel->loadConfig()));
    QCOMPARE(f.tunnel->servers()->configCount(), 1);
    const TunnelConfig c = f.tunnel->servers()->configs().constFirst();
    QCOMPARE(c.server(), QStringLiteral("old.example:443"));
    QCOMPARE(c.listen(), QStringLiteral("127.0.0.1:1080"));
    QCOMPARE(c.sni(), TunnelConfig::defaultSni());
    QCOMPARE(c.fingerprint(), QStringLiteral("chrome"));
    QCOMPARE(c.psk(), QStringLiteral("old-secret"));
    QCOMPARE(c.userId(), QStringLiteral("u-7"));
    QCOMPARE(c.rotationThresholdKb(), 128);
    QCOMPARE(f.tunnel->servers()->activeIndex(), 0);
    QCOMPARE(f.countInLog("migrated the single-server setting"), 1);
    // Saved once, and the old keys are gone so that a sign-out does not bring them back.
    QVERIFY(f.prefs.contains(QStringLiteral("saved_configs")));
    for (const char *key : {"server", "psk", "user_id", "rotation_threshold_kb"})
        QVERIFY2(!f.prefs.contains(QString::fromLatin1(key)), key);
    QVERIFY(!f.prefs.text(QStringLiteral("saved_configs"))->contains(QStringLiteral("old-secret")));

    QVERIFY(awaitOp(f.tunnel->servers()->resetAccountState()));
    Tunnel again(&f.bridge, &f.prefs, &f.sealer, TunnelFixture::shortSettings(), &f.clock);
    QVERIFY(awaitOp(again.loadConfig()));
    QCOMPARE(again.servers()->configCount(), 0);
}

void TestTunnelSettings::unsealableMigratedKey_data()
{
    QTest::addColumn<QString>("then");
    QTest::newRow("sealed later in the same run") << "save";
    QTest::newRow("signed out before it could be sealed") << "sign-out";
    QTest::newRow("sealed at the next start") << "next start";
}

// An old psk that cannot be sealed yet stays in the old keys only until it can be, and never
// comes back as a configuration after a sign-out.
void TestTunnelSettings::unsealableMigratedKey()
{
    QFETCH(QString, then);
    TunnelFixture f;
    f.prefs.setText(QStringLiteral("server"), QStringLiteral("old.example:443"));
    f.prefs.setText(QStringLiteral("psk"), QStringLiteral("old-secret"));
    f.storage.setFailWrites(true); // no data key can be made
    QVERIFY(awaitOp(f.tunnel->loadConfig()));
    QCOMPARE(f.tunnel->servers()->configs().constFirst().psk(), QStringLiteral("old-secret"));
    QVERIFY(!f.prefs.text(QStringLiteral("saved_configs"))->contains(QStringLiteral("old-secret")));
    QCOMPARE(f.prefs.text(QStringLiteral("psk")), QStringLiteral("old-secret"));
    f.storage.setFailWrites(false);

    if (then == QLatin1String("save")) {
        QVERIFY(awaitOp(f.tunnel->servers()->syncManagedConfigs({TunnelFixture::config(h(1))})));
        QVERIFY(!anyOldKey(f.prefs));
        Tunnel reread(&f.bridge, &f.prefs, &f.sealer, TunnelFixture::shortSettings(), &f.clock);
        QVERIFY(awaitOp(reread.loadConfig()));
        QCOMPARE(servers(reread), (QStringList{QStringLiteral("old.example:443"), h(1)}));
        QCOMPARE(reread.servers()->configs().constFirst().psk(), QStringLiteral("old-secret"));
    } else if (then == QLatin1String("sign-out")) {
        QVERIFY(awaitOp(f.tunnel->servers()->resetAccountState()));
        QVERIFY(!anyOldKey(f.prefs));
        Tunnel again(&f.bridge, &f.prefs, &f.sealer, TunnelFixture::shortSettings(), &f.clock);
        QVERIFY(awaitOp(again.loadConfig()));
        QCOMPARE(again.servers()->configCount(), 0);
    } else {
        // The saved list holds the migrated server without its key; the old keys still do.
        DataSealer sealer(&f.storage);
        Tunnel next(&f.bridge, &f.prefs, &sealer, TunnelFixture::shortSettings(), &f.clock);
        QVERIFY(awaitOp(next.loadConfig()));
        QCOMPARE(next.servers()->configCount(), 1);
        QCOMPARE(next.servers()->configs().constFirst().psk(), QStringLiteral("old-secret"));
        QVERIFY(!anyOldKey(f.prefs));
        const QString saved = *f.prefs.text(QStringLiteral("saved_configs"));
        QVERIFY(!saved.contains(QStringLiteral("old-secret")));
        QVERIFY(saved.contains(QStringLiteral("ks1:")));
    }
}

void TestTunnelSettings::dnsMigrationFromActiveConfig()
{
    TunnelFixture f;
    TunnelConfig::Fields custom = TunnelFixture::config(h(2)).fields();
    custom.dnsUpstream = QStringLiteral("9.9.9.9:53");
    f.prefs.setInteger(QStringLiteral("active_config_index"), 1);
    QVERIFY(f.loadWith({TunnelFixture::config(h(1)), TunnelConfig(custom)}));
    QCOMPARE(f.tunnel->settings()->dnsUpstream(), QStringLiteral("9.9.9.9:53"));
    QCOMPARE(f.prefs.text(QStringLiteral("dns_upstream")), QStringLiteral("9.9.9.9:53"));
}

void TestTunnelSettings::favouritesFirstKeepActiveAndLatencies()
{
    TunnelFixture f;
    f.prefs.setTextList(QStringLiteral("favorite_configs"), {h(3)});
    f.prefs.setInteger(QStringLiteral("active_config_index"), 1);
    f.setFaults(latencyByServer({1, 2, 3}));
    QVERIFY(f.loadWith(
        {TunnelFixture::config(h(1)), TunnelFixture::config(h(2)), TunnelFixture::config(h(3))}));
    QCOMPARE(servers(*f.tunnel), (QStringList{h(3), h(1), h(2)}));
    QCOMPARE(f.tunnel->servers()->activeConfig()->server(), h(2));
    QCOMPARE(f.tunnel->servers()->activeIndex(), 2);
    // The measurement 3 s (here: a moment) after loading, stored by position.
    QTRY_COMPARE(f.tunnel->servers()->latencies().size(), 3);
    QCOMPARE(f.tunnel->servers()->latencies(), (QMap<int, int>{{0, 33}, {1, 11}, {2, 22}}));
    QCOMPARE(f.tunnel->servers()->latencyMap().value(QStringLiteral("0")).toInt(), 33);
}

void TestTunnelSettings::sync_data()
{
    QTest::addColumn<QStringList>("userAdded");
    QTest::addColumn<QStringList>("managedBefore");
    QTest::addColumn<QString>("activeBefore");
    QTest::addColumn<QStringList>("incoming");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("active");
    QTest::addColumn<QStringList>("managedAfter");

    QTest::newRow("active server kept although its position changes")
        << QStringList() << QStringList{h(1), h(2), h(3)} << h(3) << QStringList{h(3), h(4)}
        << QStringList{h(3), h(4)} << 0 << QStringList{h(3), h(4)};
    QTest::newRow("active server gone: index 0")
        << QStringList() << QStringList{h(1), h(2)} << h(2) << QStringList{h(5)}
        << QStringList{h(5)} << 0 << QStringList{h(5)};
    QTest::newRow("user-added replaced and becoming managed")
        << QStringList{h(7)} << QStringList{h(1)} << h(1) << QStringList{h(7), h(8)}
        << QStringList{h(7), h(8)} << 0 << QStringList{h(7), h(8)};
    QTest::newRow("empty sync keeps user-added")
        << QStringList{h(7)} << QStringList{h(1), h(2)} << h(2) << QStringList()
        << QStringList{h(7)} << 0 << QStringList();
    QTest::newRow("empty sync with nothing left")
        << QStringList() << QStringList{h(1)} << h(1) << QStringList() << QStringList() << -1
        << QStringList();
}

void TestTunnelSettings::sync()
{
    QFETCH(QStringList, userAdded);
    QFETCH(QStringList, managedBefore);
    QFETCH(QString, activeBefore);
    QFETCH(QStringList, incoming);
    QFETCH(QStringList, after);
    QFETCH(int, active);
    QFETCH(QStringList, managedAfter);
    TunnelFixture f;
    f.setFaults({{"test_latency_ms", 42}});
    QVERIFY(awaitOp(f.tunnel->loadConfig()));
    QList<TunnelConfig> first;
    for (const QString &s : managedBefore)
        first << TunnelFixture::config(s);
    QVERIFY(awaitOp(f.tunnel->servers()->syncManagedConfigs(first)));
    for (const QString &s : userAdded) {
        TunnelConfig::Fields mine = TunnelFixture::config(s).fields();
        mine.sni = QStringLiteral("mine.example");
        QVERIFY(awaitOp(f.tunnel->servers()->addConfig(TunnelConfig(mine))));
    }
    f.tunnel->servers()->selectConfig(servers(*f.tunnel).indexOf(activeBefore));

    QList<TunnelConfig> second;
    for (const QString &s : incoming)
        second << TunnelFixture::config(s);
    QSignalSpy spy(f.tunnel->servers(), &ServerList::configsChanged);
    QVERIFY(awaitOp(f.tunnel->servers()->syncManagedConfigs(second)));
    QVERIFY(spy.count() >= 1);
    QCOMPARE(servers(*f.tunnel), after);
    QCOMPARE(f.tunnel->servers()->activeIndex(), active);
    QCOMPARE(f.tunnel->servers()->managedKeyList(), managedAfter);
    for (const TunnelConfig &c : f.tunnel->servers()->configs())
        QCOMPARE(c.sni(), managedAfter.contains(c.server()) ? TunnelConfig::defaultSni()
                                                            : QStringLiteral("mine.example"));
    QCOMPARE(f.prefs.textList(QStringLiteral("managed_config_keys")).value_or(QStringList()),
             managedAfter);
    // Saved: a fresh controller reads the same list back.
    Tunnel reread(&f.bridge, &f.prefs, &f.sealer, TunnelFixture::shortSettings(), &f.clock);
    QVERIFY(awaitOp(reread.loadConfig()));
    QCOMPARE(servers(reread), after);
    QCOMPARE(reread.servers()->activeIndex(), active);
    // The sync starts a measurement of the new list.
    QTRY_COMPARE(f.tunnel->servers()->latencies().size(), after.size());
}

void TestTunnelSettings::tunnelKeysAreSealed()
{
    TunnelFixture f;
    // A key saved in the clear by an older version is used and rewritten sealed; the rewrite
    // keeps the stored active index.
    f.prefs.setInteger(QStringLiteral("active_config_index"), 1);
    QVERIFY(f.loadWith({TunnelFixture::config(h(1), QStringLiteral("plain-secret")),
                        TunnelFixture::config(h(3))}));
    QCOMPARE(f.tunnel->servers()->activeIndex(), 1);
    QCOMPARE(f.prefs.integer(QStringLiteral("active_config_index")), qint64(1));
    QCOMPARE(f.tunnel->servers()->configs().constFirst().psk(), QStringLiteral("plain-secret"));
    const QString saved = *f.prefs.text(QStringLiteral("saved_configs"));
    QVERIFY(!saved.contains(QStringLiteral("plain-secret")));
    const QJsonArray array = QJsonDocument::fromJson(saved.toUtf8()).array();
    const QString stored = array.at(0).toObject().value(QStringLiteral("psk")).toString();
    QVERIFY(DataSealer::isSealed(stored));
    // The map keeps its layout and key names.
    QCOMPARE(array.at(0).toObject().keys().size(),
             QVariantMap(toVariantMap(TunnelFixture::config(h(1)).toMap())).size());

    QVERIFY(awaitOp(f.tunnel->servers()->syncManagedConfigs(
        {TunnelFixture::config(h(2), QStringLiteral("managed-secret"))})));
    QVERIFY(
        !f.prefs.text(QStringLiteral("saved_configs"))->contains(QStringLiteral("managed-secret")));
    Tunnel reread(&f.bridge, &f.prefs, &f.sealer, TunnelFixture::shortSettings(), &f.clock);
    QVERIFY(awaitOp(reread.loadConfig()));
    QCOMPARE(reread.servers()->configs().at(0).psk(), QStringLiteral("plain-secret"));
    QCOMPARE(reread.servers()->configs().at(2).psk(), QStringLiteral("managed-secret"));
}

void TestTunnelSettings::unavailableSecureStorage_data()
{
    QTest::addColumn<bool>("writesWork");
    QTest::newRow("reads and writes fail") << false;
    // A new data key here would orphan every value the stored one sealed.
    QTest::newRow("reads fail, writes work") << true;
}

// Without secure storage sealed keys cannot be read: those configurations load without one,
// nothing else is lost, and the sealed text survives for a later run.
void TestTunnelSettings::unavailableSecureStorage()
{
    QFETCH(bool, writesWork);
    QString sealedList;
    QString dataKey;
    {
        TunnelFixture f;
        QVERIFY(f.loadWith(
            {TunnelFixture::config(h(1), QStringLiteral("s1")), TunnelFixture::config(h(2))}));
        sealedList = *f.prefs.text(QStringLiteral("saved_configs"));
        dataKey = f.storage.entries().value(QString::fromLatin1(DataSealer::keyName));
    }
    QVERIFY(!dataKey.isEmpty());
    TunnelFixture f;
    f.storage.setEntry(QString::fromLatin1(DataSealer::keyName), dataKey);
    f.storage.setFailReads(true);
    f.storage.setFailWrites(!writesWork);
    f.prefs.setText(QStringLiteral("saved_configs"), sealedList);
    QVERIFY(awaitOp(f.tunnel->loadConfig()));
    QCOMPARE(servers(*f.tunnel), (QStringList{h(1), h(2)}));
    QCOMPARE(f.tunnel->servers()->configs().at(0).psk(), QString());
    QVERIFY(awaitOp(f.tunnel->servers()->selectConfig(1)));
    QVERIFY(
        awaitOp(f.tunnel->servers()->addConfig(TunnelFixture::config(h(3), QStringLiteral("s3")))));
    const QString saved = *f.prefs.text(QStringLiteral("saved_configs"));
    QVERIFY(!saved.contains(QStringLiteral("\"s3\"")));
    const QJsonArray array = QJsonDocument::fromJson(saved.toUtf8()).array();
    QCOMPARE(array.at(0).toObject().value(QStringLiteral("psk")).toString(),
             QJsonDocument::fromJson(sealedList.toUtf8())
                 .array()
                 .at(0)
                 .toObject()
                 .value(QStringLiteral("psk"))
                 .toString());
    // The stored data key is the one it was: a later run with working storage opens the list.
    QCOMPARE(f.storage.entries().value(QString::fromLatin1(DataSealer::keyName)), dataKey);
    {
        MemorySecureStorage working;
        working.setEntry(QString::fromLatin1(DataSealer::keyName),
                         f.storage.entries().value(QString::fromLatin1(DataSealer::keyName)));
        DataSealer later(&working);
        Tunnel next(&f.bridge, &f.prefs, &later, TunnelFixture::shortSettings(), &f.clock);
        QVERIFY(awaitOp(next.loadConfig()));
        QCOMPARE(next.servers()->configs().at(0).psk(), QStringLiteral("s1"));
    }
    // The next sync brings the key back.
    QVERIFY(awaitOp(f.tunnel->servers()->syncManagedConfigs(
        {TunnelFixture::config(h(1), QStringLiteral("s1"))})));
    QCOMPARE(f.tunnel->servers()->configs().at(0).psk(), QStringLiteral("s1"));
}

void TestTunnelSettings::setterEffects()
{
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(h(1))}));
    Tunnel &p = *f.tunnel;
    NotifyCount spy(p.settings());
    QVERIFY(awaitOp(p.settings()->setTlsFingerprintOverride(QStringLiteral("safari"))));
    QCOMPARE(f.prefs.text(QStringLiteral("tls_fingerprint_override")), QStringLiteral("safari"));
    QVERIFY(awaitOp(p.settings()->setTlsFingerprintOverride(QString())));
    QVERIFY(!f.prefs.contains(QStringLiteral("tls_fingerprint_override")));
    QVERIFY(awaitOp(p.settings()->setDisableIPv6(false)));
    QVERIFY(awaitOp(p.settings()->setSystemKillSwitch(true)));
    QVERIFY(awaitOp(p.settings()->setAutoConnect(true)));
    p.settings()->setDesktopVpnEnabled(true);
    QCOMPARE(f.prefs.boolean(QStringLiteral("disable_ipv6")), false);
    QCOMPARE(f.prefs.boolean(QStringLiteral("system_kill_switch")), true);
    QCOMPARE(f.prefs.boolean(QStringLiteral("auto_connect")), true);
    QCOMPARE(f.prefs.boolean(QStringLiteral("desktop_vpn")), true);
    QVERIFY(spy.count() >= 6);

    // On a running session the kill switch and DNS go to the core at once.
    p.settings()->setDesktopVpnEnabled(false);
    QVERIFY(awaitOp(p.controller()->connect()));
    f.setFaults({{"kill_switch_error", "no rights"}});
    QVERIFY(awaitOp(p.settings()->setKillSwitch(true)));
    QVERIFY(p.settings()->killSwitch());
    QTRY_VERIFY(p.statistics()->killSwitchUnarmed());
    QVERIFY(awaitOp(p.settings()->setDnsUpstream(QStringLiteral("9.9.9.9:53"))));
    QFile coreLog(f.m_env.localAppData() + QStringLiteral("/korvan/korvan.log"));
    QVERIFY(coreLog.open(QIODevice::ReadOnly));
    QVERIFY(coreLog.readAll().contains("DNS upstream set to 9.9.9.9:53"));
}

void TestTunnelSettings::settingCoreCallHasALimit()
{
    TunnelOptions options = TunnelFixture::shortSettings();
    options.settingLimit = 300ms;
    TunnelFixture f(options);
    QVERIFY(f.loadWith({TunnelFixture::config(h(1))}));
    Tunnel &p = *f.tunnel;
    p.settings()->setDesktopVpnEnabled(false);
    QVERIFY(awaitOp(p.controller()->connect()));
    // A core that does not answer fails the change at the limit instead of holding it.
    f.setFaults({{"kill_switch_delay_ms", 3000}});
    const TunnelOperation change = p.settings()->setKillSwitch(true);
    QString failure;
    try {
        QVERIFY(awaitOp(change, 2500));
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    QCOMPARE(failure, QStringLiteral("TIMEOUT: setKillSwitch did not return in 300ms"));
    QVERIFY(p.settings()->killSwitch());
    QCOMPARE(f.prefs.boolean(QStringLiteral("kill_switch")), true);
}

void TestTunnelSettings::autostartRefusedIsUndone()
{
    TunnelFixture f;
    QVERIFY(awaitOp(f.tunnel->loadConfig()));
    f.setFaults({{"autostart_error", "access denied"}});
    // The caller gets the core's text to show as the switch flips back.
    QCOMPARE(failureOf(f.tunnel->settings()->setAutostart(true)), QStringLiteral("access denied"));
    QVERIFY(!f.tunnel->settings()->autostart());
    QCOMPARE(f.tunnel->controller()->lastError(), QStringLiteral("access denied"));
    QCOMPARE(f.tunnel->controller()->state(), TunnelController::TunnelState::Disconnected);
    QVERIFY(!f.prefs.contains(QStringLiteral("autostart")));

    f.setFaults({});
    QVERIFY(awaitOp(f.tunnel->settings()->setAutostart(true)));
    QVERIFY(f.tunnel->settings()->autostart());
    QCOMPARE(f.prefs.boolean(QStringLiteral("autostart")), true);
    // The registration itself wins over the stored value at the next start.
    QVERIFY(awaitOp(f.tunnel->settings()->setAutostart(false)));
    f.prefs.setBoolean(QStringLiteral("autostart"), true);
    Tunnel again(&f.bridge, &f.prefs, &f.sealer, TunnelFixture::shortSettings(), &f.clock);
    QVERIFY(awaitOp(again.loadConfig()));
    QTRY_VERIFY(!again.settings()->autostart());
}

// A connection that failed keeps its error line; the refusal goes to the caller alone.
void TestTunnelSettings::autostartRefusalKeepsTheConnectionError()
{
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(h(1))}));
    f.setFaults({{"start_error", "handshake failed"}});
    QVERIFY(awaitOp(f.tunnel->controller()->connect()));
    QCOMPARE(f.tunnel->controller()->state(), TunnelController::TunnelState::Error);
    QCOMPARE(f.tunnel->controller()->lastError(), QStringLiteral("handshake failed"));
    f.setFaults({{"autostart_error", "access denied"}});
    QCOMPARE(failureOf(f.tunnel->settings()->setAutostart(true)), QStringLiteral("access denied"));
    QVERIFY(!f.tunnel->settings()->autostart());
    QCOMPARE(f.tunnel->controller()->lastError(), QStringLiteral("handshake failed"));
}

void TestTunnelSettings::dnsEntry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // empty: the earlier value stays
    QTest::addColumn<bool>("refused");
    QTest::newRow("IPv4 gets the default port") << "9.9.9.9"
                                                << "9.9.9.9:53" << false;
    QTest::newRow("IPv4 with a port kept") << "10.0.0.1:530"
                                           << "10.0.0.1:530" << false;
    QTest::newRow("preset") << "94.140.14.14:53"
                            << "94.140.14.14:53" << false;
    QTest::newRow("blank") << ""
                           << "" << false;
    QTest::newRow("only spaces") << "   "
                                 << "" << false;
    QTest::newRow("bare IPv6") << "2606:4700::1111"
                               << "[2606:4700::1111]:53" << false;
    QTest::newRow("bracketed IPv6 with a port") << "[::1]:5353"
                                                << "[::1]:5353" << false;
    QTest::newRow("three parts") << "1.1.1"
                                 << "" << true;
    QTest::newRow("octet over 255") << "999.1.1.1"
                                    << "" << true;
    QTest::newRow("port 0") << "1.1.1.1:0"
                            << "" << true;
    QTest::newRow("port too high") << "1.1.1.1:70000"
                                   << "" << true;
    QTest::newRow("host name") << "dns.example"
                               << "" << true;
}

void TestTunnelSettings::dnsEntry()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(bool, refused);
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(h(1))}));
    const QString before = QStringLiteral("8.8.8.8:53");
    QVERIFY(awaitOp(f.tunnel->settings()->setDnsUpstream(before)));
    const QString expected = stored.isEmpty() ? before : stored;

    // Connected, so an accepted value also reaches the core; a refused one never does.
    f.tunnel->settings()->setDesktopVpnEnabled(false);
    QVERIFY(awaitOp(f.tunnel->controller()->connect()));
    const QString failure = failureOf(f.tunnel->settings()->setDnsUpstream(typed));
    QCOMPARE(failure.isEmpty(), !refused);
    if (refused)
        QCOMPARE(failure, QStringLiteral("invalid_dns_upstream"));
    QCOMPARE(f.tunnel->settings()->dnsUpstream(), expected);
    QCOMPARE(f.prefs.text(QStringLiteral("dns_upstream")), expected);
    QFile coreLog(f.m_env.localAppData() + QStringLiteral("/korvan/korvan.log"));
    QVERIFY(coreLog.open(QIODevice::ReadOnly));
    const QByteArray log = coreLog.readAll();
    if (!stored.isEmpty())
        QVERIFY(log.contains("DNS upstream set to " + stored.toUtf8()));
    if (refused)
        QVERIFY(!log.contains("DNS upstream set to " + typed.trimmed().toUtf8() + "\n"));
}

// The core's refusal is the caller's failure, and the value in force stays the one before.
void TestTunnelSettings::dnsRefusedByRunningSession()
{
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(h(1))}));
    f.tunnel->settings()->setDesktopVpnEnabled(false);
    QVERIFY(awaitOp(f.tunnel->controller()->connect()));
    f.setFaults({{"dns_error", "resolver busy"}});
    QCOMPARE(failureOf(f.tunnel->settings()->setDnsUpstream(QStringLiteral("9.9.9.9"))),
             QStringLiteral("resolver busy"));
    QCOMPARE(f.tunnel->settings()->dnsUpstream(), QStringLiteral("1.1.1.1:53"));
    QVERIFY(!f.prefs.contains(QStringLiteral("dns_upstream")));
}

void TestTunnelSettings::pingsInOrder()
{
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(h(1)), TunnelFixture::config(h(2))}));
    f.setFaults({{"test_error", "refused"}, {"test_latency_ms", 30}});
    QSignalSpy spy(f.tunnel->servers(), &ServerList::latenciesChanged);
    QVERIFY(awaitOp(f.tunnel->servers()->pingAllServers()));
    QCOMPARE(f.tunnel->servers()->latencies(), (QMap<int, int>{{0, -1}, {1, -1}}));
    QVERIFY(spy.count() >= 2); // after each server

    f.setFaults({{"test_latency_ms", 30}});
    QVERIFY(awaitOp(f.tunnel->servers()->pingAllServers()));
    QCOMPARE(f.tunnel->servers()->latencies(), (QMap<int, int>{{0, 30}, {1, 30}}));
}

// A run superseded by a newer one (the scheduled run after loading, a sync) resolves only when
// the newest has stored every result, so whoever awaits it sees a complete measurement.
void TestTunnelSettings::supersededRunResolvesWithTheNewest()
{
    TunnelOptions settings = TunnelFixture::shortSettings();
    settings.pingDelay = 1h; // this test starts every run itself
    TunnelFixture f(settings);
    f.setFaults(latencyByServer({1, 2, 3}));
    QVERIFY(f.loadWith(
        {TunnelFixture::config(h(1)), TunnelFixture::config(h(2)), TunnelFixture::config(h(3))}));
    bool newer = false;
    QObject::connect(f.tunnel->servers(), &ServerList::latenciesChanged, f.tunnel.get(), [&] {
        if (!newer && f.tunnel->servers()->latencies().size() == 1) {
            newer = true;
            f.tunnel->servers()->pingAllServers(); // between the first and the second server
        }
    });
    QVERIFY(awaitOp(f.tunnel->servers()->pingAllServers()));
    QVERIFY(newer);
    QCOMPARE(f.tunnel->servers()->latencies(), (QMap<int, int>{{0, 11}, {1, 22}, {2, 33}}));
    QVERIFY(!f.tunnel->servers()->isPinging());
}

void TestTunnelSettings::pingResultsFollowTheirConfiguration_data()
{
    QTest::addColumn<bool>("forgotten");
    QTest::newRow("list forgotten, then a new one") << true;
    QTest::newRow("list reordered") << false;
}

// A measurement that overlaps a change of the list stores each result with the configuration
// it measured, or drops it; a newer run supersedes it.
void TestTunnelSettings::pingResultsFollowTheirConfiguration()
{
    QFETCH(bool, forgotten);
    SilentServer silent;
    TunnelFixture f;
    f.prefs.setTextList(QStringLiteral("favorite_configs"), {h(3)});
    f.setFaults(latencyByServer({1, 2, 3, 5, 6}));
    QVERIFY(f.loadWith({}));
    QVERIFY(awaitOp(f.tunnel->servers()->syncManagedConfigs(
        {TunnelFixture::config(h(1)), TunnelFixture::config(h(2)),
         TunnelFixture::config(silent.address())})));
    f.tunnel->servers()->pingAllServers();
    // Two results stored; the third test now hangs on the silent server.
    QTRY_COMPARE(f.tunnel->servers()->latencies(), (QMap<int, int>{{0, 11}, {1, 22}}));
    QVERIFY(f.tunnel->servers()->isPinging());
    QMap<int, int> expected;
    if (forgotten) {
        QVERIFY(awaitOp(f.tunnel->servers()->resetAccountState()));
        QVERIFY(awaitOp(f.tunnel->servers()->syncManagedConfigs(
            {TunnelFixture::config(h(5)), TunnelFixture::config(h(6))})));
        expected = {{0, 55}, {1, 66}};
    } else {
        // The silent server goes and the favourite comes first: both measured ones move.
        QVERIFY(awaitOp(f.tunnel->servers()->syncManagedConfigs({TunnelFixture::config(h(1)),
                                                                 TunnelFixture::config(h(2)),
                                                                 TunnelFixture::config(h(3))})));
        QCOMPARE(servers(*f.tunnel), (QStringList{h(3), h(1), h(2)}));
        expected = {{0, 33}, {1, 11}, {2, 22}};
    }
    QTRY_COMPARE(f.tunnel->servers()->latencies(), expected);
    // Past the old test's limit: its time-out must not land on any configuration.
    settle(int(TunnelFixture::shortSettings().pingLimit.count()) + 200);
    QCOMPARE(f.tunnel->servers()->latencies(), expected);
}

QTEST_GUILESS_MAIN(TestTunnelSettings)
#include "tst_tunnelsettings.moc"
