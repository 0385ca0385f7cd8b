// The connection attempt against the stand-in core and its fault control: connect and
// disconnect, their limits, and what reaches the core.
#include "controllerfixture.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThreadPool>

namespace {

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

class TestTunnelConnect : public QObject {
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
    void refusedStopWhileRunningIsAnError();
    void connectWithoutServerOrRefusedCheck();
    void hungStopIsBounded();
    void connectBehindAHungStopIsBounded();
    void hungKillSwitchDoesNotHoldTheAttempt();
    void lateStartAfterDisconnectIsStopped();
    void destroyedDuringStart();
    void settingsAndRulesReachTheAttempt();
    void issuedConfigurationsListenWhereTheOptionsSay_data();
    void issuedConfigurationsListenWhereTheOptionsSay();
    void systemResolverProbe();
};

void TestTunnelConnect::doubleConnectStartsOneAttempt()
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

void TestTunnelConnect::disconnectDuringConnectWaitsForIt()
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

void TestTunnelConnect::startTimeOut_data()
{
    QTest::addColumn<bool>("desktop");
    QTest::addColumn<QString>("text");
    QTest::newRow("system-wide") << true << "TIMEOUT: startDesktopVPN did not return in 600ms";
    QTest::newRow("proxy") << false << "TIMEOUT: startTunnel did not return in 600ms";
}

// The attempt's report names the configuration it was built from, even when another one has
// been selected while it ran.
void TestTunnelConnect::startTimeOut()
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
void TestTunnelConnect::abandonedStartIsWaitedForAndStopped()
{
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    f.setFaults({{"start_delay_ms", 1500}});
    QVERIFY(awaitOp(f.tunnel->controller()->connect()));
    QCOMPARE(f.tunnel->controller()->state(), State::Error);
    const TunnelOperation down = f.tunnel->controller()->disconnect();
    // It ends only once the core's start has returned and the session it made is stopped.
    bool lateSessionStoppedFirst = false;
    down.onFinished([&] {
        const QByteArray core = coreLog(f);
        lateSessionStoppedFirst = core.contains("started (") && core.contains("stopped: ");
    });
    QVERIFY(!down.isFinished());
    QCOMPARE(f.tunnel->controller()->state(), State::Error);
    QCOMPARE(f.tunnel->controller()->lastError(),
             QStringLiteral("TIMEOUT: startTunnel did not return in 600ms"));
    QVERIFY(awaitOp(down));
    QVERIFY(lateSessionStoppedFirst);
    QCOMPARE(f.tunnel->controller()->state(), State::Disconnected);
    QVERIFY(!TunnelFixture::ffi()->isRunning());
}

void TestTunnelConnect::retryAfterAbandonedStartReplacesLateSession()
{
    KorvanBridgeSettings limits = TunnelFixture::shortLimits();
    limits.startLimit = 800ms; // the retry waits for the first start within this limit too
    TunnelFixture f(TunnelFixture::shortSettings(), limits);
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

void TestTunnelConnect::startFailureAndLiveSnapshot_data()
{
    QTest::addColumn<QString>("connState");
    QTest::addColumn<State>("after");
    QTest::newRow("live") << "connected" << State::Connected;
    QTest::newRow("core reconnecting by itself") << "reconnecting" << State::Connecting;
}

void TestTunnelConnect::startFailureAndLiveSnapshot()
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

void TestTunnelConnect::refusedStopWhileRunningIsAnError()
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

void TestTunnelConnect::connectWithoutServerOrRefusedCheck()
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

// A stop that does not return is given up on: an error the user sees, with the recovery watch;
// when the stop returns after all, the session it ended is shown as ended.
void TestTunnelConnect::hungStopIsBounded()
{
    KorvanBridgeSettings limits = TunnelFixture::shortLimits();
    limits.stopLimit = 300ms;
    TunnelFixture f(TunnelFixture::shortSettings(), limits);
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
void TestTunnelConnect::connectBehindAHungStopIsBounded()
{
    KorvanBridgeSettings limits = TunnelFixture::shortLimits();
    limits.stopLimit = 200ms;
    limits.startLimit = 300ms;
    TunnelFixture f(TunnelFixture::shortSettings(), limits);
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

// The kill switch is armed after the start; a core that does not answer that call does not
// keep the attempt in flight (which would block every disconnect).
void TestTunnelConnect::hungKillSwitchDoesNotHoldTheAttempt()
{
    KorvanBridgeSettings limits = TunnelFixture::shortLimits();
    limits.killSwitchLimit = 200ms;
    TunnelFixture f(TunnelFixture::shortSettings(), limits);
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
void TestTunnelConnect::lateStartAfterDisconnectIsStopped()
{
    KorvanBridgeSettings limits = TunnelFixture::shortLimits();
    limits.startLimit = 300ms;
    limits.stopLimit = 200ms;
    TunnelFixture f(TunnelFixture::shortSettings(), limits);
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    f.setFaults({{"start_delay_ms", 1500}, {"start_delay_unlocked", true}});
    QVERIFY(awaitOp(f.tunnel->controller()->connect()));
    QCOMPARE(f.tunnel->controller()->lastError(),
             QStringLiteral("TIMEOUT: startTunnel did not return in 300ms"));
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
void TestTunnelConnect::destroyedDuringStart()
{
    KorvanBridgeSettings limits = TunnelFixture::shortLimits();
    limits.startLimit = 200ms;
    TunnelFixture f(TunnelFixture::shortSettings(), limits);
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    f.setFaults({{"start_delay_ms", 500}});
    const TunnelOperation up =
        f.tunnel->controller()->connect(); // the start is handed to the core at once
    f.tunnel.reset();
    QVERIFY(awaitOp(up));
    // Past the limit and the start's return.
    QVERIFY(
        QTest::qWaitFor([] { return KorvanBridge::workerPool()->activeThreadCount() == 0; }, 5000));
    QCoreApplication::processEvents();
    QVERIFY(up.isFinished());
}

// The attempt carries the settings of the moment it started, and the split-tunnel rules.
void TestTunnelConnect::settingsAndRulesReachTheAttempt()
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

void TestTunnelConnect::issuedConfigurationsListenWhereTheOptionsSay_data()
{
    QTest::addColumn<bool>("issued");
    QTest::addColumn<QString>("issuedListen");
    QTest::addColumn<bool>("connects");
    QTest::newRow("issued, a port of its own") << true << "127.0.0.1:0" << true;
    QTest::newRow("issued, where issued") << true << QString() << false;
    QTest::newRow("added by the user: its own address") << false << "127.0.0.1:0" << false;
}

// Every issued configuration listens at one fixed address: a second client (or test run) on
// the machine finds it taken unless it asks for a port of its own.
void TestTunnelConnect::issuedConfigurationsListenWhereTheOptionsSay()
{
    QFETCH(bool, issued);
    QFETCH(QString, issuedListen);
    QFETCH(bool, connects);
    QTcpServer other;
    QVERIFY(other.listen(QHostAddress::LocalHost, 0));
    const QString taken = QStringLiteral("127.0.0.1:%1").arg(other.serverPort());
    TunnelConfig::Fields fields = TunnelFixture::config(server).fields();
    fields.listen = taken;

    TunnelOptions options = TunnelFixture::shortSettings();
    options.issuedListen = issuedListen;
    TunnelFixture f(options);
    QVERIFY(f.loadWith({}));
    ServerList *servers = f.tunnel->servers();
    QVERIFY(awaitOp(issued ? servers->syncManagedConfigs({TunnelConfig(fields)})
                           : servers->addConfig(TunnelConfig(fields))));
    QVERIFY(awaitOp(servers->selectConfig(0)));
    QCOMPARE(servers->isManaged(server), issued);
    QVERIFY(awaitOp(f.tunnel->controller()->connect()));

    if (!connects) {
        QCOMPARE(f.tunnel->controller()->state(), State::Error);
        QVERIFY2(f.tunnel->controller()->lastError().contains(taken),
                 qPrintable(f.tunnel->controller()->lastError()));
        return;
    }
    QCOMPARE(f.tunnel->controller()->state(), State::Connected);
    // Where the session really listens is the core's to say.
    const std::optional<CoreResult<QString>> reported =
        TestSupport::awaitTask(f.bridge.getListenAddr());
    QVERIFY(reported && reported->value);
    const QStringList hostPort = reported->value->split(QLatin1Char(':'));
    QCOMPARE(hostPort.size(), 2);
    QCOMPARE(hostPort.at(0), QStringLiteral("127.0.0.1"));
    const int port = hostPort.at(1).toInt();
    QVERIFY2(port > 0 && port != other.serverPort(), qPrintable(*reported->value));
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, quint16(port));
    QVERIFY(client.waitForConnected(5000));
}

void TestTunnelConnect::systemResolverProbe()
{
    TunnelOptions s = TunnelFixture::shortSettings();
    TunnelFixture f(s);
    // The default probe asks the operating system; "localhost" resolves without a network.
    TunnelOptions real = TunnelFixture::shortSettings();
    real.probeHost = QStringLiteral("localhost");
    // The system's own probe, counted.
    int answered = 0;
    real.probe = [&answered](QString host) -> QCoro::Task<ProbeOutcome> {
        auto asking = TunnelOptions::systemProbe(std::move(host));
        const ProbeOutcome outcome = co_await std::move(asking);
        ++answered;
        co_return outcome;
    };
    Tunnel provider(&f.bridge, &f.prefs, nullptr, real, &f.clock);
    f.setFaults({{"start_error", "down"}});
    QVERIFY(awaitOp(provider.servers()->addConfig(TunnelFixture::config(server))));
    QVERIFY(awaitOp(provider.controller()->connect()));
    QVERIFY(provider.controller()->connectivityMonitorRunning());
    QVERIFY(QTest::qWaitFor([&] { return answered >= 2; }, 5000));
    QVERIFY(!provider.controller()->networkLost());
}

QTEST_GUILESS_MAIN(TestTunnelConnect)
#include "tst_tunnelconnect.moc"
