// The saved list of configurations: loading, migration, sealing, the account's
// configurations and the latency measurement.
#include "support/eventloopgap.h"
#include "support/filedamage.h"
#include "tunnelfixture.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTcpServer>

namespace {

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

} // namespace

class TestServerList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void damagedSavedList_data();
    void damagedSavedList();
    void unwritableFolderKeepsTheListInMemory();
    void singleServerMigration();
    void unsealableMigratedKey_data();
    void unsealableMigratedKey();
    void favouritesFirstKeepActiveAndLatencies();
    void sync_data();
    void sync();
    void tunnelKeysAreSealed();
    void sharedPartsAreStoredOnce();
    void olderCopiesInEveryConfigurationStillRead();
    void unavailableSecureStorage_data();
    void unavailableSecureStorage();
    void pingsInOrder();
    void supersededRunResolvesWithTheNewest();
    void pingResultsFollowTheirConfiguration_data();
    void pingResultsFollowTheirConfiguration();
};

// One bad entry costs only itself; an undecodable text costs nothing else.
void TestServerList::damagedSavedList_data()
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

void TestServerList::damagedSavedList()
{
    QFETCH(QString, saved);
    QFETCH(QStringList, kept);
    TunnelFixture f;
    f.prefs.setText(QStringLiteral("saved_configs"), saved);
    QVERIFY(awaitOp(f.tunnel->loadConfig()));
    QCOMPARE(servers(*f.tunnel), kept);
    QVERIFY(f.newLog().contains("saved configuration"));
}

// A list that cannot be saved is still the list in force, and the saved one is not lost.
void TestServerList::unwritableFolderKeepsTheListInMemory()
{
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(h(1))}));
    QVERIFY(f.prefs.sync());
    QFile onDisk(f.prefs.location());
    QVERIFY(onDisk.open(QIODevice::ReadOnly));
    const QByteArray saved = onDisk.readAll();
    onDisk.close();
    {
        TestSupport::ReadOnlyFolder folder(QFileInfo(f.prefs.location()).path());
        if (!folder.ok())
            QSKIP("no folder here can be made read-only");
        QVERIFY(awaitOp(f.tunnel->servers()->addConfig(TunnelFixture::config(h(2)))));
        QCOMPARE(servers(*f.tunnel), (QStringList{h(1), h(2)}));
        QVERIFY(f.newLog().contains("saved configurations kept in memory only"));
    }
    QVERIFY(onDisk.open(QIODevice::ReadOnly));
    QCOMPARE(onDisk.readAll(), saved);
}

void TestServerList::singleServerMigration()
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

void TestServerList::unsealableMigratedKey_data()
{
    QTest::addColumn<QString>("then");
    QTest::newRow("sealed later in the same run") << "save";
    QTest::newRow("signed out before it could be sealed") << "sign-out";
    QTest::newRow("sealed at the next start") << "next start";
}

// An old psk that cannot be sealed yet stays in the old keys only until it can be, and never
// comes back as a configuration after a sign-out.
void TestServerList::unsealableMigratedKey()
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

void TestServerList::favouritesFirstKeepActiveAndLatencies()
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

void TestServerList::sync_data()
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

void TestServerList::sync()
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

void TestServerList::tunnelKeysAreSealed()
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

namespace {

// One document's configurations: every one holds the same bootstrap data, as the binder
// gives them.
QList<TunnelConfig> issued(int count, const QVariantMap &bootstrap)
{
    QList<TunnelConfig> configs;
    for (int i = 0; i < count; ++i) {
        // Loopback addresses of their own (127.0.0.0/8), each refusing at once.
        const QString server = QStringLiteral("127.1.%1.%2:9").arg(i / 250).arg(i % 250 + 1);
        TunnelConfig::Fields f = TunnelFixture::config(server, QStringLiteral("psk-1")).fields();
        f.bootstrap = bootstrap;
        configs.append(TunnelConfig(std::move(f)));
    }
    return configs;
}

QVariantMap bigBootstrap()
{
    return {{QStringLiteral("revision"), 7},
            {QStringLiteral("blob"), QString(4096, QLatin1Char('b'))}};
}

// The preference file's size once the list of `count` configurations is saved; `gap` the
// longest the event loop stood still meanwhile.
struct Stall {
    qint64 longest = 0; ///< the longest time the event loop stood still, in ms
    qint64 total = 0;   ///< the whole installation, in ms
};

qint64 storedSize(int count, QList<TunnelConfig> *reread = nullptr, Stall *stall = nullptr,
                  Stall *rereading = nullptr)
{
    TunnelFixture f;
    if (!f.loadWith({}))
        return -1;
    const QList<TunnelConfig> configs = issued(count, bigBootstrap());
    QElapsedTimer installing;
    installing.start();
    TestSupport::EventLoopGap probe;
    if (!awaitOp(f.tunnel->servers()->syncManagedConfigs(configs), 60000))
        return -1;
    if (stall)
        *stall = {probe.longest(), installing.elapsed()};
    f.prefs.sync();
    if (reread) {
        Tunnel again(&f.bridge, &f.prefs, &f.sealer, TunnelFixture::shortSettings(), &f.clock);
        QElapsedTimer loading;
        loading.start();
        TestSupport::EventLoopGap probe;
        if (!awaitOp(again.loadConfig(), 60000))
            return -1;
        if (rereading)
            *rereading = {probe.longest(), loading.elapsed()};
        *reread = again.servers()->configs();
    }
    return QFileInfo(f.m_env.preferencesFile()).size();
}

} // namespace

// What every configuration of a document shares is stored once: the file grows with the
// number of servers alone, not with servers times the document's size.
void TestServerList::sharedPartsAreStoredOnce()
{
    constexpr int n = 5000;
    const qint64 none = storedSize(0);
    QList<TunnelConfig> reread;
    const qint64 half = storedSize(n);
    Stall installing, loading;
    const qint64 full = storedSize(2 * n, &reread, &installing, &loading);
    QVERIFY(none > 0 && half > 0 && full > 0);
    qInfo("preference file: %lld bytes empty, %lld for %d servers, %lld for %d; the event loop "
          "stood still for at most %lld ms of the %lld ms that %d took to install, and %lld ms "
          "of the %lld ms they took to load",
          none, half, n, full, 2 * n, installing.longest, installing.total, 2 * n, loading.longest,
          loading.total);
    // Sealing, writing out, reading and opening the list run beside the window, which keeps
    // drawing through most of it: on this thread the loop stood still nearly throughout.
    for (const Stall &stall : {installing, loading})
        QVERIFY2(stall.longest * 2 < stall.total,
                 qPrintable(QStringLiteral("%1 of %2 ms").arg(stall.longest).arg(stall.total)));
    const qint64 perServer = (full - half) / n;
    // Far below the 4 KB each server would add with its own copy.
    QVERIFY2(perServer < 1500, qPrintable(QString::number(perServer)));
    // Linear: the second n servers cost what the first n did.
    QVERIFY2(std::abs((full - half) - (half - none)) < (half - none) / 10,
             qPrintable(QStringLiteral("%1 %2 %3").arg(none).arg(half).arg(full)));

    QCOMPARE(reread.size(), 2 * n);
    QCOMPARE(reread.constFirst().bootstrap(), bigBootstrap());
    QCOMPARE(reread.constLast().bootstrap(), bigBootstrap());
    QCOMPARE(reread.constLast().psk(), QStringLiteral("psk-1"));
    // Read back as one shared copy, not one each.
    QVERIFY(reread.constFirst().bootstrap().isSharedWith(reread.constLast().bootstrap()));
}

// A file of an older version holds a copy in every configuration: it is read, and rewritten
// with the copy stored once.
void TestServerList::olderCopiesInEveryConfigurationStillRead()
{
    TunnelFixture f;
    QVERIFY(f.loadWith(issued(50, bigBootstrap())));
    const QList<TunnelConfig> configs = f.tunnel->servers()->configs();
    QCOMPARE(configs.size(), 50);
    for (const TunnelConfig &config : configs)
        QCOMPARE(config.bootstrap(), bigBootstrap());
    QCOMPARE(configs.constLast().psk(), QStringLiteral("psk-1"));
    const QString saved = *f.prefs.text(QStringLiteral("saved_configs"));
    QVERIFY2(saved.size() < 50 * 1500, qPrintable(QString::number(saved.size())));
    QVERIFY(f.prefs.text(QStringLiteral("saved_config_shared"))->contains(QStringLiteral("bbbb")));

    Tunnel again(&f.bridge, &f.prefs, &f.sealer, TunnelFixture::shortSettings(), &f.clock);
    QVERIFY(awaitOp(again.loadConfig()));
    QCOMPARE(again.servers()->configs().constLast().bootstrap(), bigBootstrap());
}

void TestServerList::unavailableSecureStorage_data()
{
    QTest::addColumn<bool>("writesWork");
    QTest::newRow("reads and writes fail") << false;
    // A new data key here would orphan every value the stored one sealed.
    QTest::newRow("reads fail, writes work") << true;
}

// Without secure storage sealed keys cannot be read: those configurations load without one,
// nothing else is lost, and the sealed text survives for a later run.
void TestServerList::unavailableSecureStorage()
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

void TestServerList::pingsInOrder()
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
void TestServerList::supersededRunResolvesWithTheNewest()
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

void TestServerList::pingResultsFollowTheirConfiguration_data()
{
    QTest::addColumn<bool>("forgotten");
    QTest::newRow("list forgotten, then a new one") << true;
    QTest::newRow("list reordered") << false;
}

// A measurement that overlaps a change of the list stores each result with the configuration
// it measured, or drops it; a newer run supersedes it.
void TestServerList::pingResultsFollowTheirConfiguration()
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
    const TunnelOperation oldRun = f.tunnel->servers()->pingAllServers();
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
    // The old run ends only after its hung test's time-out, which must not land on any
    // configuration.
    QVERIFY(awaitOp(oldRun));
    QCOMPARE(f.tunnel->servers()->latencies(), expected);
}

QTEST_GUILESS_MAIN(TestServerList)
#include "tst_serverlist.moc"
