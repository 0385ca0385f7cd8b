// The connection state machine against the stand-in core and its fault control.
#include "tunnelfixture.h"

#include "tunnel/systemeventservice.h"

#include <QSignalSpy>

using State = TunnelProvider::TunnelState;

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
    explicit StateTrail(TunnelProvider *p)
    {
        states.append(p->state());
        QObject::connect(p, &TunnelProvider::changed, p, [this, p] {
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

class TestTunnelProvider : public QObject {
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

void TestTunnelProvider::doubleConnectStartsOneAttempt()
{
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    f.setFaults({{"start_delay_ms", 150}});
    // A listener that reacts to the first notification of the attempt joins it too.
    std::optional<TunnelOperation> fromListener;
    QObject::connect(f.provider.get(), &TunnelProvider::changed, f.provider.get(), [&] {
        if (!fromListener && f.provider->state() == State::Connecting)
            fromListener = f.provider->connect();
    });
    const TunnelOperation first = f.provider->connect();
    const TunnelOperation second = f.provider->connect();
    QCOMPARE(f.provider->state(), State::Connecting);
    QVERIFY(awaitOp(second));
    QVERIFY(first.isFinished());
    QVERIFY(fromListener && fromListener->isFinished());
    QCOMPARE(f.provider->state(), State::Connected);
    QVERIFY(!f.newLog().contains("connect ignored"));
    QVERIFY(f.provider->connectedAt().isValid());
    QCOMPARE(f.countInLog("[tunnel_provider] connected OK, starting stats stream"), 1);
    QVERIFY(f.provider->connectivityMonitorRunning());
    QVERIFY(f.provider->statsSubscribed());
    // A third press while connected is ignored, with the state printed as the log prints it.
    QVERIFY(awaitOp(f.provider->connect()));
    QVERIFY(
        f.newLog().contains("[tunnel_provider] connect ignored — state is TunnelState.connected"));
}

void TestTunnelProvider::disconnectDuringConnectWaitsForIt()
{
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    f.setFaults({{"start_delay_ms", 150}});
    StateTrail trail(f.provider.get());
    f.provider->connect();
    QVERIFY(awaitOp(f.provider->disconnect()));
    QCOMPARE(trail.states, (QList<State>{State::Disconnected, State::Connecting, State::Connected,
                                         State::Disconnecting, State::Disconnected}));
    QVERIFY(!TunnelFixture::ffi()->isRunning());
    QVERIFY(!f.provider->hasStats());
    QVERIFY(!f.provider->connectedAt().isValid());
    QVERIFY(!f.provider->connectivityMonitorRunning());
    QVERIFY(!f.provider->statsSubscribed());
}

void TestTunnelProvider::startTimeOut_data()
{
    QTest::addColumn<bool>("desktop");
    QTest::addColumn<QString>("text");
    QTest::newRow("system-wide") << true << "TIMEOUT: startDesktopVPN did not return in 20s";
    QTest::newRow("proxy") << false << "TIMEOUT: startTunnel did not return in 20s";
}

// The attempt's report names the configuration it was built from, even when another one has
// been selected while it ran.
void TestTunnelProvider::startTimeOut()
{
    QFETCH(bool, desktop);
    QFETCH(QString, text);
    TunnelFixture f;
    TunnelConfig::Fields other = TunnelFixture::config(QStringLiteral("127.0.0.1:7")).fields();
    other.sni = QStringLiteral("other.example");
    QVERIFY(f.loadWith({TunnelFixture::config(server), TunnelConfig(other)}, desktop));
    QStringList reports;
    f.provider->setErrorReporter([&](const QString &e, const QString &addr, const QString &sni) {
        reports << e << addr << sni;
    });
    f.setFaults({{"start_delay_ms", 1500}});
    const TunnelOperation op = f.provider->connect();
    f.provider->selectConfig(1);
    QVERIFY(awaitOp(op));
    QCOMPARE(f.provider->state(), State::Error);
    QCOMPARE(f.provider->lastError(), text);
    QCOMPARE(reports, (QStringList{text, server, TunnelConfig::defaultSni()}));
    QVERIFY(f.newLog().contains("[tunnel_provider] ERROR: " + text.toUtf8()));
    QVERIFY(f.provider->statsSubscribed());
    QVERIFY(f.provider->connectivityMonitorRunning());
}

// The start goes on in the core after the time limit; a disconnect waits for it (the time-out
// stays on screen) and then stops the session it produced.
void TestTunnelProvider::abandonedStartIsWaitedForAndStopped()
{
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    f.setFaults({{"start_delay_ms", 1500}});
    QVERIFY(awaitOp(f.provider->connect()));
    QCOMPARE(f.provider->state(), State::Error);
    const TunnelOperation down = f.provider->disconnect();
    settle(150);
    QVERIFY(!down.isFinished());
    QCOMPARE(f.provider->state(), State::Error);
    QCOMPARE(f.provider->lastError(), QStringLiteral("TIMEOUT: startTunnel did not return in 20s"));
    QVERIFY(awaitOp(down));
    QCOMPARE(f.provider->state(), State::Disconnected);
    QVERIFY(!TunnelFixture::ffi()->isRunning());
}

void TestTunnelProvider::retryAfterAbandonedStartReplacesLateSession()
{
    TunnelProviderSettings settings = TunnelFixture::shortSettings();
    settings.startLimit = 800ms; // the retry waits for the first start within this limit too
    TunnelFixture f(settings);
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    f.setFaults({{"start_delay_ms", 1000}});
    QVERIFY(awaitOp(f.provider->connect()));
    QCOMPARE(f.provider->state(), State::Error);
    f.setFaults({});
    // Waits for the first start; the session it left behind is replaced, not refused.
    QVERIFY(awaitOp(f.provider->connect()));
    QCOMPARE(f.provider->state(), State::Connected);
    QCOMPARE(f.provider->lastError(), QString());
    QVERIFY(TunnelFixture::ffi()->isRunning());
    QVERIFY(awaitOp(f.provider->disconnect()));
    QVERIFY(!TunnelFixture::ffi()->isRunning());
}

void TestTunnelProvider::startFailureAndLiveSnapshot_data()
{
    QTest::addColumn<QString>("connState");
    QTest::addColumn<State>("after");
    QTest::newRow("live") << "connected" << State::Connected;
    QTest::newRow("core reconnecting by itself") << "reconnecting" << State::Connecting;
}

void TestTunnelProvider::startFailureAndLiveSnapshot()
{
    QFETCH(QString, connState);
    QFETCH(State, after);
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    f.setFaults({{"start_error", "handshake refused"}});
    QVERIFY(awaitOp(f.provider->connect()));
    QCOMPARE(f.provider->state(), State::Error);
    QCOMPARE(f.provider->lastError(), QStringLiteral("handshake refused"));

    // A snapshot that says not connected changes nothing.
    f.setFaults(statsOverride(false, "disconnected"));
    QTRY_VERIFY(f.provider->hasStats());
    QCOMPARE(f.provider->state(), State::Error);

    f.setFaults(statsOverride(true, connState.toUtf8().constData()));
    QTRY_COMPARE(f.provider->state(), after);
    QCOMPARE(f.provider->lastError(), QString());
    QVERIFY(f.newLog().contains("[tunnel_provider] error cleared — core reports " +
                                connState.toUtf8()));
    QVERIFY(f.provider->killSwitchUnarmed());
    QCOMPARE(f.provider->connectedAt().isValid(), after == State::Connected);
}

void TestTunnelProvider::coreStopsByItself_data()
{
    QTest::addColumn<bool>("withSnapshot");
    QTest::newRow("snapshot says not connected") << true;
    QTest::newRow("no statistics any more") << false;
}

void TestTunnelProvider::coreStopsByItself()
{
    QFETCH(bool, withSnapshot);
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    QVERIFY(awaitOp(f.provider->connect()));
    QCOMPARE(f.provider->state(), State::Connected);
    if (withSnapshot)
        f.setFaults(statsOverride(false, "disconnected"));
    else
        TunnelFixture::ffi()->stopTunnel(); // behind the controller's back
    QTRY_COMPARE(f.provider->state(), State::Error);
    QCOMPARE(f.provider->lastError(), QStringLiteral("The tunnel stopped unexpectedly"));
    QVERIFY(!f.provider->connectedAt().isValid());
    QVERIFY(f.provider->statsSubscribed());

    // The recovery watch brings the session back when the core reports it live again.
    f.setFaults(statsOverride(true, "connected"));
    QTRY_COMPARE(f.provider->state(), State::Connected);
    QCOMPARE(f.provider->lastError(), QString());
}

void TestTunnelProvider::refusedStopWhileRunningIsAnError()
{
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    QVERIFY(awaitOp(f.provider->connect()));
    f.setFaults({{"stop_error", "firewall busy"}});
    QVERIFY(awaitOp(f.provider->disconnect()));
    QCOMPARE(f.provider->state(), State::Error);
    QCOMPARE(f.provider->lastError(), QStringLiteral("firewall busy"));
    QVERIFY(TunnelFixture::ffi()->isRunning());
    QVERIFY(f.provider->statsSubscribed());

    f.setFaults({});
    QVERIFY(awaitOp(f.provider->disconnect()));
    QCOMPARE(f.provider->state(), State::Disconnected);
    // The last error stays for the screens; only a new attempt clears it.
    QCOMPARE(f.provider->lastError(), QStringLiteral("firewall busy"));
}

void TestTunnelProvider::connectWithoutServerOrRefusedCheck()
{
    TunnelFixture f;
    QVERIFY(f.loadWith({}));
    QVERIFY(awaitOp(f.provider->connect()));
    QCOMPARE(f.provider->lastError(), QStringLiteral("No server selected"));
    QVERIFY(!f.provider->statsSubscribed());

    QVERIFY(awaitOp(f.provider->addConfig(TunnelFixture::config(server))));
    Lock lock;
    f.provider->setLockCollaborator(&lock);
    f.provider->setBiometricConnectReason(QString());
    f.provider->setBiometricConnectReason(QStringLiteral("Confirm to connect"));
    QVERIFY(awaitOp(f.provider->connect()));
    QCOMPARE(lock.askedWith, QStringLiteral("Confirm to connect"));
    QCOMPARE(f.provider->state(), State::Error);
    QCOMPARE(f.provider->lastError(), QStringLiteral("biometric_required_canceled"));
    QVERIFY(!f.provider->statsSubscribed());
    QVERIFY(!f.provider->connectivityMonitorRunning());
    QVERIFY(!TunnelFixture::ffi()->isRunning());

    lock.answer = true;
    QVERIFY(awaitOp(f.provider->connect()));
    QCOMPARE(f.provider->state(), State::Connected);
}

void TestTunnelProvider::foregroundOnlyForStuckAttempt_data()
{
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<bool>("recovers");
    QTest::newRow("19 s") << 19 << false;
    QTest::newRow("21 s") << 21 << true;
}

void TestTunnelProvider::foregroundOnlyForStuckAttempt()
{
    QFETCH(int, ageSeconds);
    QFETCH(bool, recovers);
    TunnelFixture f;
    SystemEventService events(&f.clock, {1h, 30s});
    f.provider->bindSystemEvents(&events);
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    QVERIFY(awaitOp(f.provider->connect()));
    f.setFaults(statsOverride(true, "reconnecting"));
    QTRY_COMPARE(f.provider->state(), State::Connecting);
    QVERIFY(!f.provider->connectInFlight());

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

void TestTunnelProvider::wakeRecovery_data()
{
    QTest::addColumn<bool>("connected");
    QTest::newRow("while disconnected") << false;
    QTest::newRow("while connected") << true;
}

void TestTunnelProvider::wakeRecovery()
{
    QFETCH(bool, connected);
    TunnelFixture f;
    SystemEventService events(&f.clock, {1h, 30s});
    f.provider->bindSystemEvents(&events);
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    if (connected)
        QVERIFY(awaitOp(f.provider->connect()));
    StateTrail trail(f.provider.get());

    // Held by the core so the cycle is surely in flight at the second event (a quick core can
    // answer before the cycle awaits it, and then the cycle is over at once).
    f.setFaults({{"recover_delay_ms", 200}});
    events.handleMethodCall(QStringLiteral("wake"));
    QVERIFY(f.provider->wakeInFlight());
    // A second event during the cycle is turned away.
    events.handleMethodCall(QStringLiteral("wake"));
    QTRY_VERIFY(f.newLog().contains("[tunnel_provider] wake cycle finished (wake)"));
    const QByteArray log = f.newLog();
    QVERIFY(
        log.contains("[tunnel_provider] system wake ignored — a wake cycle is still in flight"));
    QVERIFY(!f.provider->wakeInFlight());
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

void TestTunnelProvider::networkLossAndRecovery_data()
{
    QTest::addColumn<bool>("autoConnect");
    QTest::newRow("automatic connection on") << true;
    QTest::newRow("automatic connection off") << false;
}

void TestTunnelProvider::networkLossAndRecovery()
{
    QFETCH(bool, autoConnect);
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    QVERIFY(awaitOp(f.provider->setAutoConnect(autoConnect)));
    f.setFaults({{"start_error", "no route"}});
    // Lost for one probe, then back.
    f.probe.outcomes = {ProbeOutcome::SocketError, ProbeOutcome::OtherError,
                        ProbeOutcome::Resolved};
    QVERIFY(awaitOp(f.provider->connect()));
    QCOMPARE(f.provider->state(), State::Error);
    f.setFaults({});
    QTRY_VERIFY(f.probe.lookups >= 4);
    QVERIFY(!f.provider->networkLost());
    if (autoConnect) {
        QTRY_COMPARE(f.provider->state(), State::Connected);
        QCOMPARE(f.countInLog("[tunnel_provider] Network recovered, reconnecting..."), 1);
    } else {
        settle(100);
        QCOMPARE(f.provider->state(), State::Error);
        QVERIFY(!f.newLog().contains("Network recovered"));
    }
}

void TestTunnelProvider::adoptsRunningSession()
{
    TunnelFixture f;
    const QByteArray json = TunnelFixture::config(server).toJson();
    QCOMPARE(TunnelFixture::ffi()->startTunnel(json), QString());
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    QCOMPARE(f.provider->state(), State::Connected);
    QVERIFY(f.newLog().contains("[tunnel_provider] adopting an already-running tunnel"));
    QVERIFY(f.provider->statsSubscribed());
    // Watched like a session of this process: one that dies without a last snapshot ends in
    // the error state.
    QVERIFY(f.provider->connectivityMonitorRunning());
    QCOMPARE(TunnelFixture::ffi()->stopTunnel(), QString()); // behind the controller's back
    QTRY_COMPARE(f.provider->state(), State::Error);
    QCOMPARE(f.provider->lastError(), QStringLiteral("The tunnel stopped unexpectedly"));
    QVERIFY(f.newLog().contains("[tunnel_provider] core reports no running session while "
                                "connected"));

    // On resume, only a settled controller adopts: not while a disconnect is in flight.
    QCOMPARE(TunnelFixture::ffi()->startTunnel(json), QString());
    f.provider->handleApplicationResumed();
    QCOMPARE(f.provider->state(), State::Connected);
    f.setFaults({{"stop_delay_ms", 200}});
    const TunnelOperation down = f.provider->disconnect();
    f.provider->handleApplicationResumed();
    QVERIFY(awaitOp(down));
    QCOMPARE(f.provider->state(), State::Disconnected);
    QCOMPARE(f.countInLog("adopting an already-running tunnel"), 2);
}

// Work in flight owns the session's fate even where the state alone would allow adoption
// (disconnected or error), with a session running in the core meanwhile.
void TestTunnelProvider::adoptionWaitsForWorkInFlight_data()
{
    QTest::addColumn<QString>("inFlight");
    QTest::newRow("a connect waiting for a hung stop") << "connect";
    QTest::newRow("a wake cycle") << "wake";
    QTest::newRow("an abandoned start") << "abandoned start";
}

void TestTunnelProvider::adoptionWaitsForWorkInFlight()
{
    QFETCH(QString, inFlight);
    TunnelProviderSettings settings = TunnelFixture::shortSettings();
    settings.stopLimit = 200ms;
    settings.startLimit = 400ms;
    TunnelFixture f(settings);
    SystemEventService events(&f.clock, {1h, 30s});
    f.provider->bindSystemEvents(&events);
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    const QByteArray json = TunnelFixture::config(server).toJson();
    std::optional<TunnelOperation> pending;

    if (inFlight == QLatin1String("connect")) {
        QVERIFY(awaitOp(f.provider->connect()));
        // The stop is given up on while the core still runs the session; the next connect
        // waits for that stop.
        QJsonObject faults = statsOverride(false, "disconnected");
        faults.insert(QStringLiteral("stop_delay_ms"), 1500);
        f.setFaults(faults);
        QVERIFY(awaitOp(f.provider->disconnect()));
        QCOMPARE(f.provider->state(), State::Error);
        pending = f.provider->connect();
        QVERIFY(f.provider->connectInFlight());
    } else if (inFlight == QLatin1String("wake")) {
        f.setFaults({{"recover_delay_ms", 300}});
        events.handleMethodCall(QStringLiteral("wake"));
        QVERIFY(f.provider->wakeInFlight());
        QCOMPARE(TunnelFixture::ffi()->startTunnel(json), QString());
    } else {
        // The start sleeps outside the core's lock, so a session can come up meanwhile.
        QJsonObject faults = statsOverride(false, "disconnected");
        faults.insert(QStringLiteral("start_delay_ms"), 1200);
        faults.insert(QStringLiteral("start_delay_unlocked"), true);
        f.setFaults(faults);
        pending = f.provider->connect();
        // The start has read its delay and sleeps; this one starts at once.
        QTRY_COMPARE(TunnelFixture::ffi()->getConnectionState(), QStringLiteral("connecting"));
        f.setFaults(statsOverride(false, "disconnected"));
        QCOMPARE(TunnelFixture::ffi()->startTunnel(json), QString());
        QVERIFY(awaitOp(*pending));
        pending.reset();
    }
    QVERIFY(TunnelFixture::ffi()->isRunning());
    QVERIFY(f.provider->state() == State::Disconnected || f.provider->state() == State::Error);
    f.provider->handleApplicationResumed();
    QVERIFY(awaitOp(f.provider->adoptRunningTunnel()));
    QVERIFY(f.provider->state() != State::Connected);
    QCOMPARE(f.countInLog("adopting an already-running tunnel"), 0);
    if (pending)
        QVERIFY(awaitOp(*pending));
    QTRY_VERIFY(!f.provider->busy());
    if (inFlight == QLatin1String("connect"))
        return; // the stop, once it returns, has ended the session
    // Settled, it adopts: the abandoned start, too, must have returned by then.
    QTRY_VERIFY_WITH_TIMEOUT(awaitOp(f.provider->adoptRunningTunnel()) &&
                                 f.countInLog("adopting an already-running tunnel") == 1,
                             5000);
}

// A stop that does not return is given up on: an error the user sees, with the recovery watch;
// when the stop returns after all, the session it ended is shown as ended.
void TestTunnelProvider::hungStopIsBounded()
{
    TunnelProviderSettings settings = TunnelFixture::shortSettings();
    settings.stopLimit = 300ms;
    TunnelFixture f(settings);
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    QVERIFY(awaitOp(f.provider->connect()));
    f.setFaults({{"stop_delay_ms", 2500}});
    const TunnelOperation down = f.provider->disconnect();
    QVERIFY(awaitOp(down, 1500));
    const QString text = QStringLiteral("TIMEOUT: stopTunnel did not return in 300ms");
    QCOMPARE(f.provider->state(), State::Error);
    QCOMPARE(f.provider->lastError(), text);
    QVERIFY(f.newLog().contains("[tunnel_provider] disconnect failed: " + text.toUtf8()));
    QVERIFY(f.provider->statsSubscribed());
    QVERIFY(f.provider->connectivityMonitorRunning());
    QVERIFY(!f.provider->busy());

    QTRY_COMPARE_WITH_TIMEOUT(f.provider->state(), State::Disconnected, 5000);
    QVERIFY(!TunnelFixture::ffi()->isRunning());
    QVERIFY(!f.provider->statsSubscribed());
    QVERIFY(!f.provider->connectivityMonitorRunning());
}

// A connect never starts beside a stop still inside the core, and never waits for it without
// a limit either.
void TestTunnelProvider::connectBehindAHungStopIsBounded()
{
    TunnelProviderSettings settings = TunnelFixture::shortSettings();
    settings.stopLimit = 200ms;
    settings.startLimit = 300ms;
    TunnelFixture f(settings);
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    QVERIFY(awaitOp(f.provider->connect()));
    // The core keeps the session while its stop hangs; its statistics say it is down, so the
    // error stays while the connect waits.
    QJsonObject faults = statsOverride(false, "disconnected");
    faults.insert(QStringLiteral("stop_delay_ms"), 3000);
    f.setFaults(faults);
    QVERIFY(awaitOp(f.provider->disconnect()));
    QCOMPARE(f.provider->state(), State::Error);

    QVERIFY(awaitOp(f.provider->connect(), 1500));
    const QString text = QStringLiteral("TIMEOUT: the previous core call did not return in 300ms");
    QCOMPARE(f.provider->state(), State::Error);
    QCOMPARE(f.provider->lastError(), text);
    QVERIFY(f.newLog().contains("[tunnel_provider] ERROR: " + text.toUtf8()));
    QVERIFY(!coreLog(f).contains("already running"));
}

// The network recovery of a wake cycle is limited like every core call; the cycle ends and the
// user sees why.
void TestTunnelProvider::wakeRecoveryIsBounded()
{
    TunnelProviderSettings settings = TunnelFixture::shortSettings();
    settings.recoverLimit = 200ms;
    TunnelFixture f(settings);
    SystemEventService events(&f.clock, {1h, 30s});
    f.provider->bindSystemEvents(&events);
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    QVERIFY(awaitOp(f.provider->connect()));
    f.setFaults({{"recover_delay_ms", 3000}});
    events.handleMethodCall(QStringLiteral("wake"));
    QTRY_VERIFY_WITH_TIMEOUT(f.newLog().contains("[tunnel_provider] wake cycle finished (wake)"),
                             1500);
    const QString text = QStringLiteral("TIMEOUT: recoverNetworking did not return in 200ms");
    QVERIFY(f.newLog().contains("[tunnel_provider] wake recovery failed: " + text.toUtf8()));
    QCOMPARE(f.provider->state(), State::Error);
    QCOMPARE(f.provider->lastError(), text);
    QVERIFY(f.provider->statsSubscribed());
    QVERIFY(f.provider->connectivityMonitorRunning());
    QVERIFY(!f.provider->wakeInFlight());
}

// The kill switch is armed after the start; a core that does not answer that call does not
// keep the attempt in flight (which would block every disconnect).
void TestTunnelProvider::hungKillSwitchDoesNotHoldTheAttempt()
{
    TunnelProviderSettings settings = TunnelFixture::shortSettings();
    settings.killSwitchLimit = 200ms;
    TunnelFixture f(settings);
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    f.setFaults({{"kill_switch_delay_ms", 3000}});
    QVERIFY(awaitOp(f.provider->connect(), 1500));
    QCOMPARE(f.provider->state(), State::Connected);
    QVERIFY(!f.provider->connectInFlight());
    QVERIFY(f.provider->statsSubscribed());
    QVERIFY(f.newLog().contains(
        "[tunnel_provider] kill switch call did not return in 200ms; going on"));
    f.setFaults({});
    QVERIFY(awaitOp(f.provider->disconnect()));
    QCOMPARE(f.provider->state(), State::Disconnected);
}

// A disconnect does not wait for an abandoned start without a limit; when that start brings a
// session up after the disconnect, the session is stopped again.
void TestTunnelProvider::lateStartAfterDisconnectIsStopped()
{
    TunnelProviderSettings settings = TunnelFixture::shortSettings();
    settings.startLimit = 300ms;
    settings.stopLimit = 200ms;
    TunnelFixture f(settings);
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    f.setFaults({{"start_delay_ms", 1500}, {"start_delay_unlocked", true}});
    QVERIFY(awaitOp(f.provider->connect()));
    QCOMPARE(f.provider->lastError(), QStringLiteral("TIMEOUT: startTunnel did not return in 20s"));
    f.setFaults({});
    QVERIFY(awaitOp(f.provider->disconnect(), 1000));
    QCOMPARE(f.provider->state(), State::Disconnected);

    QTRY_VERIFY_WITH_TIMEOUT(f.newLog().contains("[tunnel_provider] stopping a session that "
                                                 "started after its attempt was given up"),
                             5000);
    QTRY_VERIFY(!TunnelFixture::ffi()->isRunning());
    QTRY_VERIFY(!f.provider->busy());
    QCOMPARE(f.provider->state(), State::Disconnected);
    QVERIFY(coreLog(f).contains("stopped: "));
}

// The controller may go while a start is pending; the start's return and its time limit then
// touch nothing of it (run under the sanitizer build).
void TestTunnelProvider::destroyedDuringStart()
{
    TunnelProviderSettings settings = TunnelFixture::shortSettings();
    settings.startLimit = 200ms;
    TunnelFixture f(settings);
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    f.setFaults({{"start_delay_ms", 500}});
    const TunnelOperation up = f.provider->connect(); // the start is handed to the core at once
    f.provider.reset();
    QVERIFY(awaitOp(up));
    settle(600); // past the limit and the start's return
    QVERIFY(up.isFinished());
}

// A failing statistics call is written once per run of failures, and the stream goes on.
void TestTunnelProvider::statsStreamErrorsAreReported()
{
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    QVERIFY(awaitOp(f.provider->connect()));
    const QByteArray line = "[tunnel_provider] stats stream error: ";
    f.setFaults({{"stats_override", "not json"}});
    QTRY_COMPARE(f.countInLog(line), 1);
    const int polls = f.bridge.statsStream()->polls();
    QTRY_VERIFY(f.bridge.statsStream()->polls() >= polls + 4);
    QCOMPARE(f.countInLog(line), 1);
    QCOMPARE(f.provider->state(), State::Connected);

    f.setFaults(statsOverride(true, "connected"));
    QTRY_COMPARE(f.provider->statsMap().value(QStringLiteral("bytesDown")).toLongLong(), 20);
    f.setFaults({{"stats_override", R"({"bytes_up":"many"})"}});
    QTRY_COMPARE(f.countInLog(line), 2);
    QVERIFY(f.provider->statsSubscribed());
}

void TestTunnelProvider::trafficBlockedFollowsTheSessionMode_data()
{
    QTest::addColumn<bool>("systemWide");
    QTest::newRow("system-wide session") << true;
    QTest::newRow("proxy session") << false;
}

// Only a system-wide session blocks traffic with its kill switch; the mode setting changed
// while that session runs does not change what it is.
void TestTunnelProvider::trafficBlockedFollowsTheSessionMode()
{
    QFETCH(bool, systemWide);
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(server)}, systemWide));
    QVERIFY(!f.provider->trafficBlocked());
    QJsonObject armed{{"bytes_up", 1},
                      {"connected", true},
                      {"conn_state", "connected"},
                      {"kill_switch", true},
                      {"kill_switch_armed", true}};
    f.setFaults({{"stats_override",
                  QString::fromUtf8(QJsonDocument(armed).toJson(QJsonDocument::Compact))}});
    QVERIFY(awaitOp(f.provider->connect()));
    QTRY_VERIFY(f.provider->hasStats());
    QCOMPARE(f.provider->sessionSystemWide(), systemWide);
    QCOMPARE(f.provider->trafficBlocked(), systemWide);

    f.provider->setDesktopVpnEnabled(!systemWide);
    QCOMPARE(f.provider->sessionSystemWide(), systemWide);
    QCOMPARE(f.provider->trafficBlocked(), systemWide);

    // The session dies with its kill switch still armed: still the same session's mode.
    armed.insert(QStringLiteral("connected"), false);
    armed.insert(QStringLiteral("conn_state"), QStringLiteral("disconnected"));
    f.setFaults({{"stats_override",
                  QString::fromUtf8(QJsonDocument(armed).toJson(QJsonDocument::Compact))}});
    QTRY_COMPARE(f.provider->state(), State::Error);
    QCOMPARE(f.provider->trafficBlocked(), systemWide);

    // Without statistics nothing is reported, whatever the mode.
    f.setFaults({});
    QVERIFY(awaitOp(f.provider->disconnect()));
    QVERIFY(!f.provider->trafficBlocked());
}

void TestTunnelProvider::autoConnectOncePerRun()
{
    TunnelFixture f;
    f.prefs.setBoolean(QStringLiteral("auto_connect"), true);
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    QVERIFY(awaitOp(f.provider->tryAutoConnect()));
    QCOMPARE(f.provider->state(), State::Connected);
    QVERIFY(awaitOp(f.provider->disconnect()));
    QVERIFY(awaitOp(f.provider->tryAutoConnect()));
    QCOMPARE(f.provider->state(), State::Disconnected);
}

// The attempt carries the settings of the moment it started, and the split-tunnel rules.
void TestTunnelProvider::settingsAndRulesReachTheAttempt()
{
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    QVERIFY(awaitOp(f.provider->setDnsUpstream(QStringLiteral("9.9.9.9:53"))));
    QVERIFY(awaitOp(f.provider->setKillSwitch(true)));
    SplitTunnelRules rules;
    rules.excludedIPs = {QStringLiteral("192.0.2.0/24")};
    rules.excludedDomains = {QStringLiteral("bank.example")};
    f.setFaults({{"start_delay_ms", 100}});
    const TunnelOperation up = f.provider->connect(rules);
    // Changed while connecting: stored, but the running attempt keeps what it started with.
    f.provider->setDnsUpstream(QStringLiteral("8.8.8.8:53"));
    QVERIFY(awaitOp(up));
    QCOMPARE(f.provider->state(), State::Connected);
    QTRY_VERIFY(f.provider->hasStats());
    QVERIFY(f.provider->lastStats()->killSwitch);
    QCOMPARE(f.prefs.text(QStringLiteral("dns_upstream")), QStringLiteral("8.8.8.8:53"));
    QVERIFY(coreLog(f).contains("split tunnel (exclude): CIDRs: 192.0.2.0/24; domains: "
                                "bank.example"));
}

void TestTunnelProvider::systemResolverProbe()
{
    TunnelProviderSettings s = TunnelFixture::shortSettings();
    TunnelFixture f(s);
    // The default probe asks the operating system; "localhost" resolves without a network.
    TunnelProviderSettings real = TunnelFixture::shortSettings();
    real.probeHost = QStringLiteral("localhost");
    TunnelProvider provider(&f.bridge, &f.prefs, nullptr, real, &f.clock);
    f.setFaults({{"start_error", "down"}});
    QVERIFY(awaitOp(provider.addConfig(TunnelFixture::config(server))));
    QVERIFY(awaitOp(provider.connect()));
    QVERIFY(provider.connectivityMonitorRunning());
    settle(200);
    QVERIFY(!provider.networkLost());
}

QTEST_GUILESS_MAIN(TestTunnelProvider)
#include "tst_tunnelprovider.moc"
