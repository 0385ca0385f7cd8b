// The speed test screen's state: runs on the selected server and on every saved server, Stop,
// a screen that goes, failures, against the stand-in core.
#include "speedtestfixture.h"

#include "speedtest/speedtestcontroller.h"
#include "tunnel/serverlist.h"

#include <QTcpServer>

namespace {

using Phase = SpeedTestPhase;
using State = TunnelStates::State;

struct ControllerFixture : SpeedTestFixture {
    /// Saved servers h(1).. h(n), the first selected and connected.
    bool connectedWith(int n, const QString &lastListen = QStringLiteral("127.0.0.1:0"))
    {
        QList<TunnelConfig> configs;
        for (int i = 1; i <= n; ++i) {
            TunnelConfig::Fields fields = config(h(i)).fields();
            if (i == n)
                fields.listen = lastListen;
            configs << TunnelConfig(fields);
        }
        return loadWith(configs) && awaitOp(tunnel->controller()->connect(), 5000) &&
               tunnel->controller()->state() == State::Connected;
    }

    std::unique_ptr<SpeedTestController> make()
    {
        SpeedTestController::Holders holders;
        holders.tunnel = tunnel->controller();
        holders.servers = tunnel->servers();
        holders.bridge = &bridge;
        holders.preferences = &prefs;
        holders.engine = shortSettings();
        holders.settings.reconnectCheck = 20ms;
        holders.settings.reconnectLimit = 2s;
        return std::make_unique<SpeedTestController>(holders);
    }

    [[nodiscard]] bool tunnelSettled() const
    {
        return QTest::qWaitFor([this] { return !tunnel->controller()->busy(); }, 10000);
    }
};

// Runs the test and waits until it started and ended again.
bool runToEnd(SpeedTestController &c, bool all, int timeoutMs = 60000)
{
    QSignalSpy running(&c, &SpeedTestController::runningChanged);
    c.runTest(all);
    return QTest::qWaitFor([&] { return running.size() >= 2; }, timeoutMs) && !c.running();
}

} // namespace

class TestSpeedTestController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(TunnelFixture::ffi()->init()); }
    void notConnectedRunsNothing();
    void selectedServerRun();
    void allServersOneAfterAnother();
    void stoppedRunStillReports();
    void stopThenStartAtOnce();
    void leavingDuringTheReconnect_data();
    void leavingDuringTheReconnect();
    void screenGoneMidMeasurement();
    void failedRunEndsInError();
    void lastServerDownGoesBack();
};

void TestSpeedTestController::notConnectedRunsNothing()
{
    ControllerFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(h(1))}));
    auto c = f.make();
    QSignalSpy notices(c.get(), &SpeedTestController::notice);
    c->runTest(false);
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.at(0).at(0).toString(), QStringLiteral("speedTestNotConnected"));
    QVERIFY(!c->running());
    QCOMPARE(c->phase(), Phase::Idle);
}

void TestSpeedTestController::selectedServerRun()
{
    ControllerFixture f;
    QVERIFY(f.connectedWith(2));
    auto c = f.make();
    QVERIFY(c->historyLoading());
    c->loadHistory();
    QVERIFY(!c->historyLoading());
    QSignalSpy servers(c.get(), &SpeedTestController::serverChanged);
    QVERIFY(runToEnd(*c, false));
    QCOMPARE(servers.size(), 2); // 0/1, then 1/1
    QCOMPARE(c->phase(), Phase::Done);
    QCOMPARE(c->results().size(), 1);
    QCOMPARE(c->results().at(0).serverAddress, h(1));
    QVERIFY(c->shownMbps() > 0);
    QCOMPARE(c->shownMbps(), c->results().at(0).sample.downloadMbps);
    QCOMPARE(c->history().size(), 1);
    c->clearHistory();
    QCOMPARE(c->history().size(), 0);
}

void TestSpeedTestController::allServersOneAfterAnother()
{
    ControllerFixture f;
    QVERIFY(f.connectedWith(3));
    auto c = f.make();
    QStringList seen;
    QList<double> overallAtStart;
    QObject::connect(c.get(), &SpeedTestController::serverChanged, c.get(), [&] {
        if (c->serverIndex() > 0) {
            seen << QStringLiteral("%1/%2").arg(c->serverIndex()).arg(c->serverTotal());
            // Moving on clears the finished server's phase.
            QCOMPARE(c->phase(), Phase::Idle);
            overallAtStart << c->overallProgress();
        }
    });
    QVERIFY(runToEnd(*c, true));
    QCOMPARE(seen, (QStringList{"1/3", "2/3", "3/3"}));
    QCOMPARE(overallAtStart, (QList<double>{0.0, 1.0 / 3, 2.0 / 3}));
    QCOMPARE(c->results().size(), 3);
    QCOMPARE(c->phase(), Phase::Done);
    // The tunnel stays on the last server tested.
    QCOMPARE(f.tunnel->servers()->activeIndex(), 2);
    QCOMPARE(f.tunnel->controller()->state(), State::Connected);
    const QVariantList board = c->leaderboard();
    QCOMPARE(board.size(), 3);
    QVERIFY(board.at(0).toMap().value("downloadMbps").toDouble() >=
            board.at(1).toMap().value("downloadMbps").toDouble());
}

void TestSpeedTestController::stoppedRunStillReports()
{
    ControllerFixture f;
    QVERIFY(f.connectedWith(1));
    auto c = f.make();
    c->runTest(false);
    QTRY_VERIFY(c->phase() == Phase::Download);
    c->stop();
    // Finished in the background: stored, and still this run's result while the screen is open.
    QTRY_VERIFY_WITH_TIMEOUT(c->results().size() == 1, 20000);
    QCOMPARE(c->phase(), Phase::Idle);
    QVERIFY(!c->running());
    QCOMPARE(c->shownMbps(), c->results().at(0).sample.downloadMbps);
    QTRY_VERIFY(f.prefs.contains(SpeedTestHistory::preferenceKey));
}

void TestSpeedTestController::stopThenStartAtOnce()
{
    ControllerFixture f;
    QVERIFY(f.connectedWith(1));
    auto c = f.make();
    c->runTest(false);
    QTRY_VERIFY(c->phase() == Phase::Download);
    c->stop();
    QVERIFY(!c->running());
    QCOMPARE(c->phase(), Phase::Idle);
    QCOMPARE(c->serverTotal(), 0);
    QVERIFY(runToEnd(*c, false));
    // The stopped run's result belongs to the stopped run, not to this one.
    QCOMPARE(c->results().size(), 1);
    QCOMPARE(c->phase(), Phase::Done);
    // Both measured, one after the other, and both stored.
    QCOMPARE(c->history().size(), 2);
}

void TestSpeedTestController::leavingDuringTheReconnect_data()
{
    QTest::addColumn<bool>("leave");
    QTest::newRow("stop") << false;
    QTest::newRow("screen gone") << true;
}

void TestSpeedTestController::leavingDuringTheReconnect()
{
    QFETCH(bool, leave);
    ControllerFixture f;
    QVERIFY(f.connectedWith(2));
    auto c = f.make();
    f.setFaults({{"stop_delay_ms", 300}});
    bool left = false;
    QObject::connect(f.tunnel->controller(), &TunnelController::stateChanged, &f.m_context, [&] {
        if (left || f.tunnel->controller()->state() != State::Disconnecting)
            return;
        left = true;
        if (leave)
            c.reset();
        else
            c->stop();
    });
    c->runTest(true);
    QTRY_VERIFY_WITH_TIMEOUT(left, 20000);
    QVERIFY(f.tunnelSettled());
    // Nothing after the wait: the next server is neither selected nor connected.
    QCOMPARE(f.tunnel->servers()->activeIndex(), 0);
    QCOMPARE(f.tunnel->controller()->state(), State::Disconnected);
    if (!leave) {
        QVERIFY(!c->running());
        QCOMPARE(c->results().size(), 1);
    }
}

void TestSpeedTestController::screenGoneMidMeasurement()
{
    ControllerFixture f;
    QVERIFY(f.connectedWith(1));
    auto c = f.make();
    c->runTest(false);
    QTRY_VERIFY(c->phase() == Phase::Download);
    c.reset();
    // The measurement finishes on its own and is stored; nothing of the screen is touched.
    QTRY_VERIFY_WITH_TIMEOUT(f.prefs.contains(SpeedTestHistory::preferenceKey), 20000);
    QCOMPARE(f.service.loadHistory().size(), 1);
    QCOMPARE(f.service.loadHistory().at(0).serverAddress, h(1));
}

void TestSpeedTestController::failedRunEndsInError()
{
    ControllerFixture f;
    QVERIFY(f.connectedWith(1));
    f.setFaults({{"socks_connect_reply", 5}});
    auto c = f.make();
    QVERIFY(runToEnd(*c, false));
    QCOMPARE(c->phase(), Phase::Error);
    QCOMPARE(c->shownMbps(), -1.0);
    QCOMPARE(c->results().size(), 1);
    QCOMPARE(c->leaderboard().at(0).toMap().value("error").toString(),
             QStringLiteral("Exception: SOCKS5 CONNECT failed (rep=5)"));
    QCOMPARE(c->history().size(), 0);
}

void TestSpeedTestController::lastServerDownGoesBack()
{
    // The last server's listen port is taken, so the core cannot start it.
    QTcpServer taken;
    QVERIFY(taken.listen(QHostAddress::LocalHost));
    ControllerFixture f;
    QVERIFY(f.connectedWith(2, QStringLiteral("127.0.0.1:%1").arg(taken.serverPort())));
    auto c = f.make();
    QVERIFY(runToEnd(*c, true));
    QCOMPARE(c->results().size(), 1);
    QCOMPARE(c->phase(), Phase::Done);
    // Back on the server tested last, connected.
    QCOMPARE(f.tunnel->servers()->activeIndex(), 0);
    QCOMPARE(f.tunnel->controller()->state(), State::Connected);
}

QTEST_GUILESS_MAIN(TestSpeedTestController)
#include "tst_speedtestcontroller.moc"
