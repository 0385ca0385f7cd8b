// The ping run against the dev server's loopback nodes, through the real bridge and core.
#include "app/rootfixture.h"

#include "account/locations.h"
#include "locations/locationpinger.h"
#include "tunnel/korvanbridge.h"

#include <QCoroTimer>
#include <QJsonArray>
#include <QSignalSpy>
#include <QThreadPool>
#include <QTimer>

using namespace std::chrono_literals;

namespace {

// The dev server's nodes, the bridge over the stand-in core, and the locations list read
// straight from the API as the "pro" demo account: nothing else measures the nodes meanwhile.
struct PingFixture {
    DevServerProcess server;
    KorvanBridge bridge{coreLibrary()};
    QString token;
    QList<LocationServer> servers;

    // Leaves `count` servers listed.
    explicit PingFixture(int count)
    {
        QJsonObject device{{QStringLiteral("device_label"), QStringLiteral("Windows")},
                           {QStringLiteral("device_id"), QStringLiteral("ping-test")},
                           {QStringLiteral("platform"), QStringLiteral("windows")},
                           {QStringLiteral("hw_id_kind"), QStringLiteral("cookie")},
                           {QStringLiteral("device_model"), QStringLiteral("TEST-PC")}};
        QJsonObject body = device;
        body.insert(QStringLiteral("email"), demoEmail);
        body.insert(QStringLiteral("password"), demoPassword);
        QJsonObject answer;
        server.call("POST", QStringLiteral("/v1/auth/login"), body, {}, &answer);
        token = answer.value(QStringLiteral("access_token")).toString();
        for (const LocationCountry &country : list())
            for (const LocationCity &city : country.cities)
                for (const LocationServer &s : city.servers) {
                    if (servers.size() < count)
                        servers.append(s);
                    else
                        server.admin("PUT", QStringLiteral("/servers/%1").arg(s.id),
                                     {{QStringLiteral("enabled"), false}});
                }
    }
    ~PingFixture()
    {
        // Tests given up on end before the next test and before the core is torn down.
        KorvanBridge::workerPool()->waitForDone(15000);
    }

    QList<LocationCountry> list()
    {
        QJsonObject answer;
        server.call("GET", QStringLiteral("/v1/locations"), {}, token, &answer);
        QList<LocationCountry> countries;
        for (const QJsonValue &c : answer.value(QStringLiteral("countries")).toArray())
            countries.append(LocationCountry::fromJson(c.toObject()));
        return countries;
    }

    // The list, after `waitMs` (a slow answer).
    LocationPinger::CountriesSource source(int waitMs = 0)
    {
        return [this, waitMs]() -> QCoro::Task<QList<LocationCountry>> {
            if (waitMs > 0) {
                QTimer timer;
                timer.setSingleShot(true);
                timer.start(waitMs);
                co_await timer;
            }
            co_return list();
        };
    }

    void setDelay(const QString &id, int delayMs)
    {
        server.admin("PUT", QStringLiteral("/servers/%1").arg(id),
                     {{QStringLiteral("delay_ms"), delayMs}});
    }
    QJsonObject nodeStats()
    {
        QJsonObject stats;
        server.admin("GET", QStringLiteral("/nodes"), {}, &stats);
        return stats;
    }
    QJsonObject handshakes() { return nodeStats().value(QStringLiteral("handshakes")).toObject(); }
    bool resetStats() { return server.admin("DELETE", QStringLiteral("/nodes")) == 204; }
};

bool awaitRun(LocationPinger &pinger, int timeoutMs = 20000)
{
    return TestSupport::awaitTask(pinger.run(), timeoutMs);
}

} // namespace

class TestLocationPinger : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(coreLibrary()->init()); }
    void atMostSixHandshakesAtOnce();
    void twoPressesWhileTheListLoadsMeasureOnce();
    void silentNodeIsNotAvailableAndTheRunGoesOn();
    void emptyHostsAreNotMeasured();
    void connectWhileEveryMeasurementHangs();
    void goneMidRun();
};

void TestLocationPinger::atMostSixHandshakesAtOnce()
{
    PingFixture f(13);
    QCOMPARE(f.servers.size(), 13);
    for (const LocationServer &s : f.servers)
        f.setDelay(s.id, 120); // long enough that the workers overlap
    QVERIFY(f.resetStats());

    LocationPinger pinger(&f.bridge, f.source());
    QVERIFY(awaitRun(pinger));
    const QJsonObject stats = f.nodeStats();
    QCOMPARE(stats.value(QStringLiteral("max_concurrent")).toInt(), 6);
    const QJsonObject handshakes = stats.value(QStringLiteral("handshakes")).toObject();
    QCOMPARE(handshakes.size(), 13);
    for (const LocationServer &s : f.servers) {
        QCOMPARE(handshakes.value(s.id).toInt(), 1);
        QVERIFY2(pinger.result(s.id).value_or(-1) >= 0, qPrintable(s.id));
    }
    QVERIFY(!pinger.running());
}

void TestLocationPinger::twoPressesWhileTheListLoadsMeasureOnce()
{
    PingFixture f(13);
    QCOMPARE(f.servers.size(), 13);
    QVERIFY(f.resetStats());

    LocationPinger pinger(&f.bridge, f.source(300));
    QSignalSpy running(&pinger, &LocationPinger::runningChanged);
    pinger.start();
    const bool offAtOnce = pinger.running(); // the button is off before the list arrives
    pinger.start();
    // Every run's workers have ended before the counts are read.
    QVERIFY(QTest::qWaitFor(
        [&] {
            return pinger.results().size() == f.servers.size() && !pinger.running() &&
                   KorvanBridge::workerPool()->activeThreadCount() == 0;
        },
        20000));
    const QJsonObject handshakes = f.handshakes();
    for (const LocationServer &s : f.servers)
        QCOMPARE(handshakes.value(s.id).toInt(), 1);
    QVERIFY(offAtOnce);
    QCOMPARE(running.count(), 2);
}

void TestLocationPinger::silentNodeIsNotAvailableAndTheRunGoesOn()
{
    PingFixture f(13);
    QCOMPARE(f.servers.size(), 13);
    const QString silent = f.servers.at(2).id;
    f.setDelay(silent, -1);

    LocationPinger pinger(&f.bridge, f.source(), {6, 400ms});
    QVERIFY(awaitRun(pinger));
    QCOMPARE(pinger.result(silent), std::optional<int>(-1));
    for (const LocationServer &s : f.servers)
        if (s.id != silent)
            QVERIFY2(pinger.result(s.id).value_or(-1) >= 0, qPrintable(s.id));
}

void TestLocationPinger::emptyHostsAreNotMeasured()
{
    PingFixture f(2);
    QCOMPARE(f.servers.size(), 2);
    QVERIFY(f.resetStats());
    LocationCountry country;
    country.code = QStringLiteral("DE");
    LocationCity city;
    city.name = QStringLiteral("Frankfurt");
    LocationServer hostless;
    hostless.id = QStringLiteral("no-host");
    city.servers = {f.servers.at(0), hostless, f.servers.at(1)};
    country.cities = {city};
    LocationPinger pinger(&f.bridge, [country]() -> QCoro::Task<QList<LocationCountry>> {
        co_return QList<LocationCountry>{country};
    });
    QVERIFY(awaitRun(pinger));
    QVERIFY(!pinger.result(QStringLiteral("no-host")));
    QCOMPARE(pinger.results().size(), 2);
    QCOMPARE(f.handshakes().size(), 2);
}

void TestLocationPinger::connectWhileEveryMeasurementHangs()
{
    RootFixture root;
    PingFixture f(13);
    QCOMPARE(f.servers.size(), 13);
    for (const LocationServer &s : f.servers)
        f.setDelay(s.id, -1);
    // Each run gives up on all 13 and leaves their core calls running: five runs hold more
    // core calls than the pool's room for everything else.
    LocationPinger pinger(root.app->bridge(), f.source(), {6, 30ms});
    for (int i = 0; i < 5; ++i)
        QVERIFY(awaitRun(pinger));
    for (const LocationServer &s : f.servers)
        QCOMPARE(pinger.result(s.id), std::optional<int>(-1));
    QVERIFY(KorvanBridge::workerPool()->activeThreadCount() >= 64);
    QVERIFY(root.connectUserConfig());
}

void TestLocationPinger::goneMidRun()
{
    PingFixture f(13);
    QCOMPARE(f.servers.size(), 13);
    for (const LocationServer &s : f.servers)
        f.setDelay(s.id, 150);
    auto pinger = std::make_unique<LocationPinger>(&f.bridge, f.source());
    QSignalSpy results(pinger.get(), &LocationPinger::resultChanged);
    pinger->start();
    QVERIFY(results.wait(5000));
    pinger.reset(); // the view went away with measurements in flight
    QVERIFY(QTest::qWaitFor([] { return KorvanBridge::workerPool()->activeThreadCount() == 0; },
                            10000));
    QCoreApplication::sendPostedEvents(); // the abandoned workers resume and end
}

QTEST_GUILESS_MAIN(TestLocationPinger)
#include "tst_locationpinger.moc"
