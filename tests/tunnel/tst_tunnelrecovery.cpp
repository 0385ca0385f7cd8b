// Recovery against the stand-in core: a core that stops by itself, sleep and wake, network
// loss, adopting a running session and connecting at launch.
#include "controllerfixture.h"

#include <QElapsedTimer>

class TestTunnelRecovery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void coreStopsByItself_data();
    void coreStopsByItself();
    void foregroundOnlyForStuckAttempt_data();
    void foregroundOnlyForStuckAttempt();
    void wakeRecovery_data();
    void wakeRecovery();
    void networkLossAndRecovery_data();
    void networkLossAndRecovery();
    void adoptsRunningSession();
    void adoptionWaitsForWorkInFlight_data();
    void adoptionWaitsForWorkInFlight();
    void wakeRecoveryIsBounded();
    void autoConnectOncePerRun();
    void hungCoreAtStartStillLoads();
};

void TestTunnelRecovery::coreStopsByItself_data()
{
    QTest::addColumn<bool>("withSnapshot");
    QTest::newRow("snapshot says not connected") << true;
    QTest::newRow("no statistics any more") << false;
}

void TestTunnelRecovery::coreStopsByItself()
{
    QFETCH(bool, withSnapshot);
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    QVERIFY(awaitOp(f.tunnel->controller()->connect()));
    QCOMPARE(f.tunnel->controller()->state(), State::Connected);
    if (withSnapshot)
        f.setFaults(statsOverride(false, "disconnected"));
    else
        TunnelFixture::ffi()->stopTunnel(); // behind the controller's back
    QTRY_COMPARE(f.tunnel->controller()->state(), State::Error);
    QCOMPARE(f.tunnel->controller()->lastError(),
             QStringLiteral("The tunnel stopped unexpectedly"));
    QVERIFY(!f.tunnel->statistics()->connectedAt().isValid());
    QVERIFY(f.tunnel->controller()->statsSubscribed());

    // The recovery watch brings the session back when the core reports it live again.
    f.setFaults(statsOverride(true, "connected"));
    QTRY_COMPARE(f.tunnel->controller()->state(), State::Connected);
    QCOMPARE(f.tunnel->controller()->lastError(), QString());
}

void TestTunnelRecovery::foregroundOnlyForStuckAttempt_data()
{
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<bool>("recovers");
    QTest::newRow("19 s") << 19 << false;
    QTest::newRow("21 s") << 21 << true;
}

void TestTunnelRecovery::foregroundOnlyForStuckAttempt()
{
    QFETCH(int, ageSeconds);
    QFETCH(bool, recovers);
    TunnelFixture f;
    SystemEventService events(&f.clock, {1h, 30s});
    f.tunnel->controller()->bindSystemEvents(&events);
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    QVERIFY(awaitOp(f.tunnel->controller()->connect()));
    f.setFaults(statsOverride(true, "reconnecting"));
    QTRY_COMPARE(f.tunnel->controller()->state(), State::Connecting);
    QVERIFY(!f.tunnel->controller()->connectInFlight());

    f.clock.advance(ageSeconds * 1000);
    events.handleMethodCall(QStringLiteral("didBecomeActive"));
    if (!recovers) {
        // The event itself decides: a recovery would have begun (and said so) by now.
        QVERIFY(!f.newLog().contains("system foreground"));
        return;
    }
    QTRY_VERIFY(f.newLog().contains("[tunnel_provider] wake cycle finished (foreground)"));
    const QByteArray log = f.newLog();
    for (const char *line :
         {"[tunnel_provider] system foreground — recovering tunnel (state=connecting, "
          "autoConnect=false, hasConfig=true)",
          "[tunnel_provider] wake: previous session torn down",
          "[tunnel_provider] wake: reconnect settled as connected"})
        QVERIFY2(log.contains(line), line);
}

void TestTunnelRecovery::wakeRecovery_data()
{
    QTest::addColumn<bool>("connected");
    QTest::newRow("while disconnected") << false;
    QTest::newRow("while connected") << true;
}

void TestTunnelRecovery::wakeRecovery()
{
    QFETCH(bool, connected);
    TunnelFixture f;
    SystemEventService events(&f.clock, {1h, 30s});
    f.tunnel->controller()->bindSystemEvents(&events);
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    if (connected)
        QVERIFY(awaitOp(f.tunnel->controller()->connect()));
    StateTrail trail(f.tunnel->controller());

    // Held by the core so the cycle is surely in flight at the second event (a quick core can
    // answer before the cycle awaits it, and then the cycle is over at once).
    f.setFaults({{"recover_delay_ms", 200}});
    events.handleMethodCall(QStringLiteral("wake"));
    QVERIFY(f.tunnel->controller()->wakeInFlight());
    // A second event during the cycle is turned away.
    events.handleMethodCall(QStringLiteral("wake"));
    QTRY_VERIFY(f.newLog().contains("[tunnel_provider] wake cycle finished (wake)"));
    const QByteArray log = f.newLog();
    QVERIFY(
        log.contains("[tunnel_provider] system wake ignored — a wake cycle is still in flight"));
    QVERIFY(!f.tunnel->controller()->wakeInFlight());
    // Networking is recovered in either case.
    QVERIFY(coreLog(f).contains("recover networking: nothing to undo"));
    if (connected) {
        QCOMPARE(trail.states,
                 (QList<State>{State::Connected, State::Disconnecting, State::Disconnected,
                               State::Connecting, State::Connected}));
        QVERIFY(log.contains("[tunnel_provider] wake: reconnect settled as connected"));
    } else {
        QCOMPARE(trail.states, QList<State>{State::Disconnected});
        QVERIFY(log.contains("[tunnel_provider] nothing to recover — state=disconnected is not "
                             "an active session"));
        QVERIFY(!log.contains("connected OK"));
    }
}

void TestTunnelRecovery::networkLossAndRecovery_data()
{
    QTest::addColumn<bool>("autoConnect");
    QTest::newRow("automatic connection on") << true;
    QTest::newRow("automatic connection off") << false;
}

void TestTunnelRecovery::networkLossAndRecovery()
{
    QFETCH(bool, autoConnect);
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    QVERIFY(awaitOp(f.tunnel->settings()->setAutoConnect(autoConnect)));
    f.setFaults({{"start_error", "no route"}});
    // Lost for one probe, then back.
    f.probe.outcomes = {ProbeOutcome::SocketError, ProbeOutcome::OtherError,
                        ProbeOutcome::Resolved};
    QVERIFY(awaitOp(f.tunnel->controller()->connect()));
    QCOMPARE(f.tunnel->controller()->state(), State::Error);
    f.setFaults({});
    QTRY_VERIFY(f.probe.lookups >= 4);
    QVERIFY(!f.tunnel->controller()->networkLost());
    if (autoConnect) {
        QTRY_COMPARE(f.tunnel->controller()->state(), State::Connected);
        QCOMPARE(f.countInLog("[tunnel_provider] Network recovered, reconnecting..."), 1);
    } else {
        // The answer that cleared networkLost decided it: a reconnect would have begun.
        QCOMPARE(f.tunnel->controller()->state(), State::Error);
        QVERIFY(!f.newLog().contains("Network recovered"));
    }
}

void TestTunnelRecovery::adoptsRunningSession()
{
    TunnelFixture f;
    const QByteArray json = TunnelFixture::config(server).toJson(QString());
    QCOMPARE(TunnelFixture::ffi()->startTunnel(json), QString());
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    QCOMPARE(f.tunnel->controller()->state(), State::Connected);
    QVERIFY(f.newLog().contains("[tunnel_provider] adopting an already-running tunnel"));
    QVERIFY(f.tunnel->controller()->statsSubscribed());
    // Watched like a session of this process: one that dies without a last snapshot ends in
    // the error state.
    QVERIFY(f.tunnel->controller()->connectivityMonitorRunning());
    QCOMPARE(TunnelFixture::ffi()->stopTunnel(), QString()); // behind the controller's back
    QTRY_COMPARE(f.tunnel->controller()->state(), State::Error);
    QCOMPARE(f.tunnel->controller()->lastError(),
             QStringLiteral("The tunnel stopped unexpectedly"));
    QVERIFY(f.newLog().contains("[tunnel_provider] core reports no running session while "
                                "connected"));

    // On resume, only a settled controller adopts: not while a disconnect is in flight.
    QCOMPARE(TunnelFixture::ffi()->startTunnel(json), QString());
    f.tunnel->controller()->handleApplicationResumed();
    // The core is asked on a worker. A statistics tick that sees the session first clears the
    // error instead, so the adoptions are counted from here on.
    QTRY_COMPARE(f.tunnel->controller()->state(), State::Connected);
    const int adoptions = f.countInLog("adopting an already-running tunnel");
    f.setFaults({{"stop_delay_ms", 200}});
    const TunnelOperation down = f.tunnel->controller()->disconnect();
    f.tunnel->controller()->handleApplicationResumed();
    QVERIFY(awaitOp(down));
    QCOMPARE(f.tunnel->controller()->state(), State::Disconnected);
    QCOMPARE(f.countInLog("adopting an already-running tunnel"), adoptions);
}

// Work in flight owns the session's fate even where the state alone would allow adoption
// (disconnected or error), with a session running in the core meanwhile.
void TestTunnelRecovery::adoptionWaitsForWorkInFlight_data()
{
    QTest::addColumn<QString>("inFlight");
    QTest::newRow("a connect waiting for a hung stop") << "connect";
    QTest::newRow("a wake cycle") << "wake";
    QTest::newRow("an abandoned start") << "abandoned start";
}

void TestTunnelRecovery::adoptionWaitsForWorkInFlight()
{
    QFETCH(QString, inFlight);
    KorvanBridgeSettings limits = TunnelFixture::shortLimits();
    limits.stopLimit = 200ms;
    limits.startLimit = 400ms;
    TunnelFixture f(TunnelFixture::shortSettings(), limits);
    SystemEventService events(&f.clock, {1h, 30s});
    f.tunnel->controller()->bindSystemEvents(&events);
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    const QByteArray json = TunnelFixture::config(server).toJson(QString());
    std::optional<TunnelOperation> pending;

    if (inFlight == QLatin1String("connect")) {
        QVERIFY(awaitOp(f.tunnel->controller()->connect()));
        // The stop is given up on while the core still runs the session; the next connect
        // waits for that stop.
        QJsonObject faults = statsOverride(false, "disconnected");
        faults.insert(QStringLiteral("stop_delay_ms"), 1500);
        f.setFaults(faults);
        QVERIFY(awaitOp(f.tunnel->controller()->disconnect()));
        QCOMPARE(f.tunnel->controller()->state(), State::Error);
        pending = f.tunnel->controller()->connect();
        QVERIFY(f.tunnel->controller()->connectInFlight());
    } else if (inFlight == QLatin1String("wake")) {
        f.setFaults({{"recover_delay_ms", 300}});
        events.handleMethodCall(QStringLiteral("wake"));
        QVERIFY(f.tunnel->controller()->wakeInFlight());
        QCOMPARE(TunnelFixture::ffi()->startTunnel(json), QString());
    } else {
        // The start sleeps outside the core's lock, so a session can come up meanwhile.
        QJsonObject faults = statsOverride(false, "disconnected");
        faults.insert(QStringLiteral("start_delay_ms"), 1200);
        faults.insert(QStringLiteral("start_delay_unlocked"), true);
        f.setFaults(faults);
        pending = f.tunnel->controller()->connect();
        // The start has read its delay and sleeps; this one starts at once.
        QTRY_COMPARE(TunnelFixture::ffi()->getConnectionState(), QStringLiteral("connecting"));
        f.setFaults(statsOverride(false, "disconnected"));
        QCOMPARE(TunnelFixture::ffi()->startTunnel(json), QString());
        QVERIFY(awaitOp(*pending));
        pending.reset();
    }
    QVERIFY(TunnelFixture::ffi()->isRunning());
    QVERIFY(f.tunnel->controller()->state() == State::Disconnected ||
            f.tunnel->controller()->state() == State::Error);
    f.tunnel->controller()->handleApplicationResumed();
    QVERIFY(awaitOp(f.tunnel->controller()->adoptRunningTunnel()));
    QVERIFY(f.tunnel->controller()->state() != State::Connected);
    QCOMPARE(f.countInLog("adopting an already-running tunnel"), 0);
    if (pending)
        QVERIFY(awaitOp(*pending));
    QTRY_VERIFY(!f.tunnel->controller()->busy());
    if (inFlight == QLatin1String("connect"))
        return; // the stop, once it returns, has ended the session
    // Settled, it adopts: the abandoned start, too, must have returned by then.
    // Asked again only until it has adopted: the adopted session soon reports itself down.
    const auto adoptedOnce = [&f] {
        if (f.countInLog("adopting an already-running tunnel") == 0)
            (void)awaitOp(f.tunnel->controller()->adoptRunningTunnel());
        return f.countInLog("adopting an already-running tunnel") == 1;
    };
    QTRY_VERIFY_WITH_TIMEOUT(adoptedOnce(), 5000);
}

// The network recovery of a wake cycle is limited like every core call; the cycle ends and the
// user sees why.
void TestTunnelRecovery::wakeRecoveryIsBounded()
{
    KorvanBridgeSettings limits = TunnelFixture::shortLimits();
    limits.recoverLimit = 200ms;
    TunnelFixture f(TunnelFixture::shortSettings(), limits);
    SystemEventService events(&f.clock, {1h, 30s});
    f.tunnel->controller()->bindSystemEvents(&events);
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    QVERIFY(awaitOp(f.tunnel->controller()->connect()));
    f.setFaults({{"recover_delay_ms", 3000}});
    events.handleMethodCall(QStringLiteral("wake"));
    QTRY_VERIFY_WITH_TIMEOUT(f.newLog().contains("[tunnel_provider] wake cycle finished (wake)"),
                             1500);
    const QString text = QStringLiteral("TIMEOUT: recoverNetworking did not return in 200ms");
    QVERIFY(f.newLog().contains("[tunnel_provider] wake recovery failed: " + text.toUtf8()));
    QCOMPARE(f.tunnel->controller()->state(), State::Error);
    QCOMPARE(f.tunnel->controller()->lastError(), text);
    QVERIFY(f.tunnel->controller()->statsSubscribed());
    QVERIFY(f.tunnel->controller()->connectivityMonitorRunning());
    QVERIFY(!f.tunnel->controller()->wakeInFlight());
}

void TestTunnelRecovery::autoConnectOncePerRun()
{
    TunnelFixture f;
    f.prefs.setBoolean(QStringLiteral("auto_connect"), true);
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    QVERIFY(awaitOp(f.tunnel->controller()->tryAutoConnect()));
    QCOMPARE(f.tunnel->controller()->state(), State::Connected);
    QVERIFY(awaitOp(f.tunnel->controller()->disconnect()));
    QVERIFY(awaitOp(f.tunnel->controller()->tryAutoConnect()));
    QCOMPARE(f.tunnel->controller()->state(), State::Disconnected);
}

// A core that does not say whether it runs costs the start-up one limit: the list reports
// loaded, auto-connect is armed and the pings start.
void TestTunnelRecovery::hungCoreAtStartStillLoads()
{
    TunnelFixture f;
    f.prefs.setBoolean(QStringLiteral("auto_connect"), true);
    f.setFaults({{"running_delay_ms", 8000}, {"test_latency_ms", 42}});
    QElapsedTimer clock;
    clock.start();
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(f.tunnel->servers()->isLoaded());
    QCOMPARE(f.tunnel->controller()->state(), State::Disconnected);
    QTRY_COMPARE(f.tunnel->servers()->latencies().value(0, -2), 42);
    QVERIFY(awaitOp(f.tunnel->controller()->tryAutoConnect()));
    QCOMPARE(f.tunnel->controller()->state(), State::Connected);
    f.setFaults({});
}

QTEST_GUILESS_MAIN(TestTunnelRecovery)
#include "tst_tunnelrecovery.moc"
