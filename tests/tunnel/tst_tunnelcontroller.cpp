// The connection state machine against the stand-in core and its fault control.
#include "tunnelfixture.h"

#include "tunnel/systemeventservice.h"

#include <QSignalSpy>

using State = TunnelController::TunnelState;

namespace {

const QString server = QStringLiteral("127.0.0.1:9");

QJsonObject statsOverride(bool connected, const char *connState)
{
    const QJsonObject stats{{"bytes_up", 10},         {"bytes_down", 20},
                            {"connected", connected}, {"conn_state", connState},
                            {"kill_switch", true},    {"kill_switch_armed", false}};
    return {
        {"stats_override", QString::fromUtf8(QJsonDocument(stats).toJson(QJsonDocument::Compact))}};
}

QByteArray coreLog(const TunnelFixture &f)
{
    QFile file(f.m_env.localAppData() + QStringLiteral("/korvan/korvan.log"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Records every distinct state the controller passes through.
struct StateTrail {
    QList<State> states;
    explicit StateTrail(TunnelController *p)
    {
        states.append(p->state());
        QObject::connect(p, &TunnelController::stateChanged, p, [this, p] {
            if (states.constLast() != p->state())
                states.append(p->state());
        });
    }
};

class Lock : public TunnelLockCollaborator {
public:
    bool required = true;
    bool answer = false;
    QString askedWith;
    [[nodiscard]] bool requireBiometricOnConnect() const override { return required; }
    QCoro::Task<bool> authenticateForConnect(QString reason) override
    {
        askedWith = reason;
        co_return answer;
    }
};

} // namespace

class TestTunnelController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void doubleConnectStartsOneAttempt();
    void disconnectDuringConnectWaitsForIt();
    void startTimeOut_data();
    void startTimeOut();
    void abandonedStartIsWaitedForAndStopped();
    void retryAfterAbandonedStartReplacesLateSession();
    void startFailureAndLiveSnapshot_data();
    void startFailureAndLiveSnapshot();
    void coreStopsByItself_data();
    void coreStopsByItself();
    void statisticsTickNotifiesOnlyTheStatistics();
    void refusedStopWhileRunningIsAnError();
    void connectWithoutServerOrRefusedCheck();
    void foregroundOnlyForStuckAttempt_data();
    void foregroundOnlyForStuckAttempt();
    void wakeRecovery_data();
    void wakeRecovery();
    void networkLossAndRecovery_data();
    void networkLossAndRecovery();
    void adoptsRunningSession();
    void adoptionWaitsForWorkInFlight_data();
    void adoptionWaitsForWorkInFlight();
    void hungStopIsBounded();
    void connectBehindAHungStopIsBounded();
    void wakeRecoveryIsBounded();
    void hungKillSwitchDoesNotHoldTheAttempt();
    void lateStartAfterDisconnectIsStopped();
    void destroyedDuringStart();
    void statsStreamErrorsAreReported();
    void trafficBlockedFollowsTheSessionMode_data();
    void trafficBlockedFollowsTheSessionMode();
    void autoConnectOncePerRun();
    void settingsAndRulesReachTheAttempt();
    void systemResolverProbe();
};

void TestTunnelController::doubleConnectStartsOneAttempt()
{
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    f.setFaults({{"start_delay_ms", 150}});
    // A listener that reacts to the first notification of the attempt joins it too.
    std::optional<TunnelOperation> fromListener;
    QObject::connect(f.tunnel->controller(), &TunnelController::stateChanged, f.tunnel.get(), [&] {
        if (!fromListener && f.tunnel->controller()->state() == State::Connecting)
            fromListener = f.tunnel->controller()->connect();
    });
    const TunnelOperation first = f.tunnel->controller()->connect();
    const TunnelOperation second = f.tunnel->controller()->connect();
    QCOMPARE(f.tunnel->controller()->state(), State::Connecting);
    QVERIFY(awaitOp(second));
    QVERIFY(first.isFinished());
    QVERIFY(fromListener && fromListener->isFinished());
    QCOMPARE(f.tunnel->controller()->state(), State::Connected);
    QVERIFY(!f.newLog().contains("connect ignored"));
    QVERIFY(f.tunnel->statistics()->connectedAt().isValid());
    QCOMPARE(f.countInLog("[tunnel_provider] connected OK, starting stats stream"), 1);
    QVERIFY(f.tunnel->controller()->connectivityMonitorRunning());
    QVERIFY(f.tunnel->controller()->statsSubscribed());
    // A third press while connected is ignored, with the state printed as the log prints it.
    QVERIFY(awaitOp(f.tunnel->controller()->connect()));
    QVERIFY(
        f.newLog().contains("[tunnel_provider] connect ignored — state is TunnelState.connected"));
}

void TestTunnelController::disconnectDuringConnectWaitsForIt()
{
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    f.setFaults({{"start_delay_ms", 150}});
    StateTrail trail(f.tunnel->controller());
    f.tunnel->controller()->connect();
    QVERIFY(awaitOp(f.tunnel->controller()->disconnect()));
    QCOMPARE(trail.states, (QList<State>{State::Disconnected, State::Connecting, State::Connected,
                                         State::Disconnecting, State::Disconnected}));
    QVERIFY(!TunnelFixture::ffi()->isRunning());
    QVERIFY(!f.tunnel->statistics()->hasStats());
    QVERIFY(!f.tunnel->statistics()->connectedAt().isValid());
    QVERIFY(!f.tunnel->controller()->connectivityMonitorRunning());
    QVERIFY(!f.tunnel->controller()->statsSubscribed());
}

void TestTunnelController::startTimeOut_data()
{
    QTest::addColumn<bool>("desktop");
    QTest::addColumn<QString>("text");
    QTest::newRow("system-wide") << true << "TIMEOUT: startDesktopVPN did not return in 20s";
    QTest::newRow("proxy") << false << "TIMEOUT: startTunnel did not return in 20s";
}

// The attempt's report names the configuration it was built from, even when another one has
// been selected while it ran.
void TestTunnelController::startTimeOut()
{
    QFETCH(bool, desktop);
    QFETCH(QString, text);
    TunnelFixture f;
    TunnelConfig::Fields other = TunnelFixture::config(QStringLiteral("127.0.0.1:7")).fields();
    other.sni = QStringLiteral("other.example");
    QVERIFY(f.loadWith({TunnelFixture::config(server), TunnelConfig(other)}, desktop));
    QStringList reports;
    f.tunnel->controller()->setErrorReporter(
        [&](const QString &e, const QString &addr, const QString &sni) {
            reports << e << addr << sni;
        });
    f.setFaults({{"start_delay_ms", 1500}});
    const TunnelOperation op = f.tunnel->controller()->connect();
    f.tunnel->servers()->selectConfig(1);
    QVERIFY(awaitOp(op));
    QCOMPARE(f.tunnel->controller()->state(), State::Error);
    QCOMPARE(f.tunnel->controller()->lastError(), text);
    QCOMPARE(reports, (QStringList{text, server, TunnelConfig::defaultSni()}));
    QVERIFY(f.newLog().contains("[tunnel_provider] ERROR: " + text.toUtf8()));
    QVERIFY(f.tunnel->controller()->statsSubscribed());
    QVERIFY(f.tunnel->controller()->connectivityMonitorRunning());
}

// The start goes on in the core after the time limit; a disconnect waits for it (the time-out
// stays on screen) and then stops the session it produced.
void TestTunnelController::abandonedStartIsWaitedForAndStopped()
{
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    f.setFaults({{"start_delay_ms", 1500}});
    QVERIFY(awaitOp(f.tunnel->controller()->connect()));
    QCOMPARE(f.tunnel->controller()->state(), State::Error);
    const TunnelOperation down = f.tunnel->controller()->disconnect();
    settle(150);
    QVERIFY(!down.isFinished());
    QCOMPARE(f.tunnel->controller()->state(), State::Error);
    QCOMPARE(f.tunnel->controller()->lastError(),
             QStringLiteral("TIMEOUT: startTunnel did not return in 20s"));
    QVERIFY(awaitOp(down));
    QCOMPARE(f.tunnel->controller()->state(), State::Disconnected);
    QVERIFY(!TunnelFixture::ffi()->isRunning());
}

void TestTunnelController::retryAfterAbandonedStartReplacesLateSession()
{
    TunnelOptions settings = TunnelFixture::shortSettings();
    settings.startLimit = 800ms; // the retry waits for the first start within this limit too
    TunnelFixture f(settings);
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    f.setFaults({{"start_delay_ms", 1000}});
    QVERIFY(awaitOp(f.tunnel->controller()->connect()));
    QCOMPARE(f.tunnel->controller()->state(), State::Error);
    f.setFaults({});
    // Waits for the first start; the session it left behind is replaced, not refused.
    QVERIFY(awaitOp(f.tunnel->controller()->connect()));
    QCOMPARE(f.tunnel->controller()->state(), State::Connected);
    QCOMPARE(f.tunnel->controller()->lastError(), QString());
    QVERIFY(TunnelFixture::ffi()->isRunning());
    QVERIFY(awaitOp(f.tunnel->controller()->disconnect()));
    QVERIFY(!TunnelFixture::ffi()->isRunning());
}

void TestTunnelController::startFailureAndLiveSnapshot_data()
{
    QTest::addColumn<QString>("connState");
    QTest::addColumn<State>("after");
    QTest::newRow("live") << "connected" << State::Connected;
    QTest::newRow("core reconnecting by itself") << "reconnecting" << State::Connecting;
}

void TestTunnelController::startFailureAndLiveSnapshot()
{
    QFETCH(QString, connState);
    QFETCH(State, after);
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    f.setFaults({{"start_error", "handshake refused"}});
    QVERIFY(awaitOp(f.tunnel->controller()->connect()));
    QCOMPARE(f.tunnel->controller()->state(), State::Error);
    QCOMPARE(f.tunnel->controller()->lastError(), QStringLiteral("handshake refused"));

    // A snapshot that says not connected changes nothing.
    f.setFaults(statsOverride(false, "disconnected"));
    QTRY_VERIFY(f.tunnel->statistics()->hasStats());
    QCOMPARE(f.tunnel->controller()->state(), State::Error);

    f.setFaults(statsOverride(true, connState.toUtf8().constData()));
    QTRY_COMPARE(f.tunnel->controller()->state(), after);
    QCOMPARE(f.tunnel->controller()->lastError(), QString());
    QVERIFY(f.newLog().contains("[tunnel_provider] error cleared — core reports " +
                                connState.toUtf8()));
    QVERIFY(f.tunnel->statistics()->killSwitchUnarmed());
    QCOMPARE(f.tunnel->statistics()->connectedAt().isValid(), after == State::Connected);
}

void TestTunnelController::coreStopsByItself_data()
{
    QTest::addColumn<bool>("withSnapshot");
    QTest::newRow("snapshot says not connected") << true;
    QTest::newRow("no statistics any more") << false;
}

void TestTunnelController::coreStopsByItself()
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

// A statistics tick notifies the statistics holder alone: what binds to the state, the settings
// or the list is not evaluated again every second.
void TestTunnelController::statisticsTickNotifiesOnlyTheStatistics()
{
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    ServerList *servers = f.tunnel->servers();
    // The measurement after loading is over: its results are list notifications of their own.
    QTRY_VERIFY(!servers->latencies().isEmpty() && !servers->isPinging());
    QVERIFY(awaitOp(f.tunnel->controller()->connect()));
    QTRY_VERIFY(f.tunnel->statistics()->hasStats());

    NotifyCount controller(f.tunnel->controller());
    NotifyCount settings(f.tunnel->settings());
    NotifyCount list(servers);
    QSignalSpy ticks(f.tunnel->statistics(), &TunnelStatistics::statsChanged);
    QTRY_VERIFY(ticks.count() >= 5);
    QCOMPARE(controller.count(), 0);
    QCOMPARE(settings.count(), 0);
    QCOMPARE(list.count(), 0);
    QCOMPARE(f.tunnel->controller()->state(), State::Connected);
}

void TestTunnelController::refusedStopWhileRunningIsAnError()
{
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    QVERIFY(awaitOp(f.tunnel->controller()->connect()));
    f.setFaults({{"stop_error", "firewall busy"}});
    QVERIFY(awaitOp(f.tunnel->controller()->disconnect()));
    QCOMPARE(f.tunnel->controller()->state(), State::Error);
    QCOMPARE(f.tunnel->controller()->lastError(), QStringLiteral("firewall busy"));
    QVERIFY(TunnelFixture::ffi()->isRunning());
    QVERIFY(f.tunnel->controller()->statsSubscribed());

    f.setFaults({});
    QVERIFY(awaitOp(f.tunnel->controller()->disconnect()));
    QCOMPARE(f.tunnel->controller()->state(), State::Disconnected);
    // The last error stays for the screens; only a new attempt clears it.
    QCOMPARE(f.tunnel->controller()->lastError(), QStringLiteral("firewall busy"));
}

void TestTunnelController::connectWithoutServerOrRefusedCheck()
{
    TunnelFixture f;
    QVERIFY(f.loadWith({}));
    QVERIFY(awaitOp(f.tunnel->controller()->connect()));
    QCOMPARE(f.tunnel->controller()->lastError(), QStringLiteral("No server selected"));
    QVERIFY(!f.tunnel->controller()->statsSubscribed());

    QVERIFY(awaitOp(f.tunnel->servers()->addConfig(TunnelFixture::config(server))));
    Lock lock;
    f.tunnel->controller()->setLockCollaborator(&lock);
    f.tunnel->controller()->setBiometricConnectReason(QString());
    f.tunnel->controller()->setBiometricConnectReason(QStringLiteral("Confirm to connect"));
    QVERIFY(awaitOp(f.tunnel->controller()->connect()));
    QCOMPARE(lock.askedWith, QStringLiteral("Confirm to connect"));
    QCOMPARE(f.tunnel->controller()->state(), State::Error);
    QCOMPARE(f.tunnel->controller()->lastError(), QStringLiteral("biometric_required_canceled"));
    QVERIFY(!f.tunnel->controller()->statsSubscribed());
    QVERIFY(!f.tunnel->controller()->connectivityMonitorRunning());
    QVERIFY(!TunnelFixture::ffi()->isRunning());

    lock.answer = true;
    QVERIFY(awaitOp(f.tunnel->controller()->connect()));
    QCOMPARE(f.tunnel->controller()->state(), State::Connected);
}

void TestTunnelController::foregroundOnlyForStuckAttempt_data()
{
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<bool>("recovers");
    QTest::newRow("19 s") << 19 << false;
    QTest::newRow("21 s") << 21 << true;
}

void TestTunnelController::foregroundOnlyForStuckAttempt()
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
        settle(100);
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

void TestTunnelController::wakeRecovery_data()
{
    QTest::addColumn<bool>("connected");
    QTest::newRow("while disconnected") << false;
    QTest::newRow("while connected") << true;
}

void TestTunnelController::wakeRecovery()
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

void TestTunnelController::networkLossAndRecovery_data()
{
    QTest::addColumn<bool>("autoConnect");
    QTest::newRow("automatic connection on") << true;
    QTest::newRow("automatic connection off") << false;
}

void TestTunnelController::networkLossAndRecovery()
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
        settle(100);
        QCOMPARE(f.tunnel->controller()->state(), State::Error);
        QVERIFY(!f.newLog().contains("Network recovered"));
    }
}

void TestTunnelController::adoptsRunningSession()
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
void TestTunnelController::adoptionWaitsForWorkInFlight_data()
{
    QTest::addColumn<QString>("inFlight");
    QTest::newRow("a connect waiting for a hung stop") << "connect";
    QTest::newRow("a wake cycle") << "wake";
    QTest::newRow("an abandoned start") << "abandoned start";
}

void TestTunnelController::adoptionWaitsForWorkInFlight()
{
    QFETCH(QString, inFlight);
    TunnelOptions settings = TunnelFixture::shortSettings();
    settings.stopLimit = 200ms;
    settings.startLimit = 400ms;
    TunnelFixture f(settings);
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

// A stop that does not return is given up on: an error the user sees, with the recovery watch;
// when the stop returns after all, the session it ended is shown as ended.
void TestTunnelController::hungStopIsBounded()
{
    TunnelOptions settings = TunnelFixture::shortSettings();
    settings.stopLimit = 300ms;
    TunnelFixture f(settings);
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    QVERIFY(awaitOp(f.tunnel->controller()->connect()));
    f.setFaults({{"stop_delay_ms", 2500}});
    const TunnelOperation down = f.tunnel->controller()->disconnect();
    QVERIFY(awaitOp(down, 1500));
    const QString text = QStringLiteral("TIMEOUT: stopTunnel did not return in 300ms");
    QCOMPARE(f.tunnel->controller()->state(), State::Error);
    QCOMPARE(f.tunnel->controller()->lastError(), text);
    QVERIFY(f.newLog().contains("[tunnel_provider] disconnect failed: " + text.toUtf8()));
    QVERIFY(f.tunnel->controller()->statsSubscribed());
    QVERIFY(f.tunnel->controller()->connectivityMonitorRunning());
    QVERIFY(!f.tunnel->controller()->busy());

    QTRY_COMPARE_WITH_TIMEOUT(f.tunnel->controller()->state(), State::Disconnected, 5000);
    QVERIFY(!TunnelFixture::ffi()->isRunning());
    QVERIFY(!f.tunnel->controller()->statsSubscribed());
    QVERIFY(!f.tunnel->controller()->connectivityMonitorRunning());
}

// A connect never starts beside a stop still inside the core, and never waits for it without
// a limit either.
void TestTunnelController::connectBehindAHungStopIsBounded()
{
    TunnelOptions settings = TunnelFixture::shortSettings();
    settings.stopLimit = 200ms;
    settings.startLimit = 300ms;
    TunnelFixture f(settings);
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    QVERIFY(awaitOp(f.tunnel->controller()->connect()));
    // The core keeps the session while its stop hangs; its statistics say it is down, so the
    // error stays while the connect waits.
    QJsonObject faults = statsOverride(false, "disconnected");
    faults.insert(QStringLiteral("stop_delay_ms"), 3000);
    f.setFaults(faults);
    QVERIFY(awaitOp(f.tunnel->controller()->disconnect()));
    QCOMPARE(f.tunnel->controller()->state(), State::Error);

    QVERIFY(awaitOp(f.tunnel->controller()->connect(), 1500));
    const QString text = QStringLiteral("TIMEOUT: the previous core call did not return in 300ms");
    QCOMPARE(f.tunnel->controller()->state(), State::Error);
    QCOMPARE(f.tunnel->controller()->lastError(), text);
    QVERIFY(f.newLog().contains("[tunnel_provider] ERROR: " + text.toUtf8()));
    QVERIFY(!coreLog(f).contains("already running"));
}

// The network recovery of a wake cycle is limited like every core call; the cycle ends and the
// user sees why.
void TestTunnelController::wakeRecoveryIsBounded()
{
    TunnelOptions settings = TunnelFixture::shortSettings();
    settings.recoverLimit = 200ms;
    TunnelFixture f(settings);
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

// The kill switch is armed after the start; a core that does not answer that call does not
// keep the attempt in flight (which would block every disconnect).
void TestTunnelController::hungKillSwitchDoesNotHoldTheAttempt()
{
    TunnelOptions settings = TunnelFixture::shortSettings();
    settings.killSwitchLimit = 200ms;
    TunnelFixture f(settings);
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    f.setFaults({{"kill_switch_delay_ms", 3000}});
    QVERIFY(awaitOp(f.tunnel->controller()->connect(), 1500));
    QCOMPARE(f.tunnel->controller()->state(), State::Connected);
    QVERIFY(!f.tunnel->controller()->connectInFlight());
    QVERIFY(f.tunnel->controller()->statsSubscribed());
    QVERIFY(f.newLog().contains(
        "[tunnel_provider] kill switch call did not return in 200ms; going on"));
    f.setFaults({});
    QVERIFY(awaitOp(f.tunnel->controller()->disconnect()));
    QCOMPARE(f.tunnel->controller()->state(), State::Disconnected);
}

// A disconnect does not wait for an abandoned start without a limit; when that start brings a
// session up after the disconnect, the session is stopped again.
void TestTunnelController::lateStartAfterDisconnectIsStopped()
{
    TunnelOptions settings = TunnelFixture::shortSettings();
    settings.startLimit = 300ms;
    settings.stopLimit = 200ms;
    TunnelFixture f(settings);
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    f.setFaults({{"start_delay_ms", 1500}, {"start_delay_unlocked", true}});
    QVERIFY(awaitOp(f.tunnel->controller()->connect()));
    QCOMPARE(f.tunnel->controller()->lastError(),
             QStringLiteral("TIMEOUT: startTunnel did not return in 20s"));
    f.setFaults({});
    QVERIFY(awaitOp(f.tunnel->controller()->disconnect(), 1000));
    QCOMPARE(f.tunnel->controller()->state(), State::Disconnected);

    QTRY_VERIFY_WITH_TIMEOUT(f.newLog().contains("[tunnel_provider] stopping a session that "
                                                 "started after its attempt was given up"),
                             5000);
    QTRY_VERIFY(!TunnelFixture::ffi()->isRunning());
    QTRY_VERIFY(!f.tunnel->controller()->busy());
    QCOMPARE(f.tunnel->controller()->state(), State::Disconnected);
    QVERIFY(coreLog(f).contains("stopped: "));
}

// The controller may go while a start is pending; the start's return and its time limit then
// touch nothing of it (run under the sanitizer build).
void TestTunnelController::destroyedDuringStart()
{
    TunnelOptions settings = TunnelFixture::shortSettings();
    settings.startLimit = 200ms;
    TunnelFixture f(settings);
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    f.setFaults({{"start_delay_ms", 500}});
    const TunnelOperation up =
        f.tunnel->controller()->connect(); // the start is handed to the core at once
    f.tunnel.reset();
    QVERIFY(awaitOp(up));
    settle(600); // past the limit and the start's return
    QVERIFY(up.isFinished());
}

// A failing statistics call is written once per run of failures, and the stream goes on.
void TestTunnelController::statsStreamErrorsAreReported()
{
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    QVERIFY(awaitOp(f.tunnel->controller()->connect()));
    const QByteArray line = "[tunnel_provider] stats stream error: ";
    f.setFaults({{"stats_override", "not json"}});
    QTRY_COMPARE(f.countInLog(line), 1);
    const int polls = f.bridge.statsStream()->polls();
    QTRY_VERIFY(f.bridge.statsStream()->polls() >= polls + 4);
    QCOMPARE(f.countInLog(line), 1);
    QCOMPARE(f.tunnel->controller()->state(), State::Connected);

    f.setFaults(statsOverride(true, "connected"));
    QTRY_COMPARE(f.tunnel->statistics()->statsMap().value(QStringLiteral("bytesDown")).toLongLong(),
                 20);
    f.setFaults({{"stats_override", R"({"bytes_up":"many"})"}});
    QTRY_COMPARE(f.countInLog(line), 2);
    QVERIFY(f.tunnel->controller()->statsSubscribed());
}

void TestTunnelController::trafficBlockedFollowsTheSessionMode_data()
{
    QTest::addColumn<bool>("systemWide");
    QTest::newRow("system-wide session") << true;
    QTest::newRow("proxy session") << false;
}

// Only a system-wide session blocks traffic with its kill switch; the mode setting changed
// while that session runs does not change what it is.
void TestTunnelController::trafficBlockedFollowsTheSessionMode()
{
    QFETCH(bool, systemWide);
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(server)}, systemWide));
    QVERIFY(!f.tunnel->statistics()->trafficBlocked());
    QJsonObject armed{{"bytes_up", 1},
                      {"connected", true},
                      {"conn_state", "connected"},
                      {"kill_switch", true},
                      {"kill_switch_armed", true}};
    f.setFaults({{"stats_override",
                  QString::fromUtf8(QJsonDocument(armed).toJson(QJsonDocument::Compact))}});
    QVERIFY(awaitOp(f.tunnel->controller()->connect()));
    QTRY_VERIFY(f.tunnel->statistics()->hasStats());
    QCOMPARE(f.tunnel->statistics()->sessionSystemWide(), systemWide);
    QCOMPARE(f.tunnel->statistics()->trafficBlocked(), systemWide);

    f.tunnel->settings()->setDesktopVpnEnabled(!systemWide);
    QCOMPARE(f.tunnel->statistics()->sessionSystemWide(), systemWide);
    QCOMPARE(f.tunnel->statistics()->trafficBlocked(), systemWide);

    // The session dies with its kill switch still armed: still the same session's mode.
    armed.insert(QStringLiteral("connected"), false);
    armed.insert(QStringLiteral("conn_state"), QStringLiteral("disconnected"));
    f.setFaults({{"stats_override",
                  QString::fromUtf8(QJsonDocument(armed).toJson(QJsonDocument::Compact))}});
    QTRY_COMPARE(f.tunnel->controller()->state(), State::Error);
    QCOMPARE(f.tunnel->statistics()->trafficBlocked(), systemWide);

    // Without statistics nothing is reported, whatever the mode.
    f.setFaults({});
    QVERIFY(awaitOp(f.tunnel->controller()->disconnect()));
    QVERIFY(!f.tunnel->statistics()->trafficBlocked());
}

void TestTunnelController::autoConnectOncePerRun()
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

// The attempt carries the settings of the moment it started, and the split-tunnel rules.
void TestTunnelController::settingsAndRulesReachTheAttempt()
{
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    QVERIFY(awaitOp(f.tunnel->settings()->setDnsUpstream(QStringLiteral("9.9.9.9:53"))));
    QVERIFY(awaitOp(f.tunnel->settings()->setKillSwitch(true)));
    SplitTunnelRules rules;
    rules.excludedIPs = {QStringLiteral("192.0.2.0/24")};
    rules.excludedDomains = {QStringLiteral("bank.example")};
    f.setFaults({{"start_delay_ms", 100}});
    const TunnelOperation up = f.tunnel->controller()->connect(rules);
    // Changed while connecting: stored, but the running attempt keeps what it started with.
    f.tunnel->settings()->setDnsUpstream(QStringLiteral("8.8.8.8:53"));
    QVERIFY(awaitOp(up));
    QCOMPARE(f.tunnel->controller()->state(), State::Connected);
    QTRY_VERIFY(f.tunnel->statistics()->hasStats());
    QVERIFY(f.tunnel->statistics()->lastStats()->killSwitch);
    QCOMPARE(f.prefs.text(QStringLiteral("dns_upstream")), QStringLiteral("8.8.8.8:53"));
    QVERIFY(coreLog(f).contains("split tunnel (exclude): CIDRs: 192.0.2.0/24; domains: "
                                "bank.example"));
}

void TestTunnelController::systemResolverProbe()
{
    TunnelOptions s = TunnelFixture::shortSettings();
    TunnelFixture f(s);
    // The default probe asks the operating system; "localhost" resolves without a network.
    TunnelOptions real = TunnelFixture::shortSettings();
    real.probeHost = QStringLiteral("localhost");
    Tunnel provider(&f.bridge, &f.prefs, nullptr, real, &f.clock);
    f.setFaults({{"start_error", "down"}});
    QVERIFY(awaitOp(provider.servers()->addConfig(TunnelFixture::config(server))));
    QVERIFY(awaitOp(provider.controller()->connect()));
    QVERIFY(provider.controller()->connectivityMonitorRunning());
    settle(200);
    QVERIFY(!provider.controller()->networkLost());
}

QTEST_GUILESS_MAIN(TestTunnelController)
#include "tst_tunnelcontroller.moc"
