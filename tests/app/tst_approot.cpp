// The root, the authentication gate, the configuration binder and sign-out, wired as in the
// application, against the real dev server and the real stand-in core.
#include "account/account.h"
#include "account/clienterrorreporter.h"
#include "account/devserverprocess.h"
#include "account/sessionstore.h"
#include "account/useragentclient.h"
#include "app/accountconfigbinder.h"
#include "app/authgate.h"
#include "app/korvanapp.h"
#include "app/signout.h"
#include "platform/clientlog.h"
#include "platform/preferences.h"
#include "support/awaittask.h"
#include "support/heldsecurestorage.h"
#include "support/testenvironment.h"
#include "tunnel/korvanbridge.h"
#include "tunnel/korvanffi.h"
#include "tunnel/tunnel.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

const QString demoEmail = QStringLiteral("demo@korvan.test");
const QString demoPassword = QStringLiteral("korvan-demo-1");

bool awaitOp(const TunnelOperation &op, int timeoutMs = 5000)
{
    auto wrap = [](TunnelOperation op) -> QCoro::Task<void> {
        co_await op;
    };
    return TestSupport::awaitTask(wrap(op), timeoutMs);
}

std::shared_ptr<KorvanFFI> coreLibrary()
{
    static const auto ffi = std::make_shared<KorvanFFI>(QStringLiteral(KORVAN_CORE_LIBRARY));
    return ffi;
}

QByteArray clientLogText()
{
    clientLogFlush();
    QFile file(*clientLogPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A server the core accepts without reaching it, listening on a port of its own choice so
// that tests never fight over the fixed listen port of issued configurations.
TunnelConfig userConfig()
{
    TunnelConfig::Fields fields;
    fields.server = QStringLiteral("127.0.0.1:9");
    fields.userId = QStringLiteral("u-test");
    fields.listen = QStringLiteral("127.0.0.1:0");
    return TunnelConfig(std::move(fields));
}

// The application root over a private dev server, preference file, secure storage and core
// fault file, with short durations.
class RootFixture {
public:
    /// With `keyringHangs`, secure storage holds a session but answers nothing (until the
    /// fixture goes), and the account holder waits for it at most a moment.
    explicit RootFixture(std::chrono::milliseconds stepLimit = 2s, bool keyringHangs = false)
    {
        m_env.setVariable("KORVAN_CORE_FAULTS", faultsPath().toLocal8Bit());
        setCoreFaults({});
        KorvanApp::Options options;
        if (keyringHangs) {
            storage.setEntry(QString::fromLatin1(SessionStore::accessKey), QStringLiteral("a"));
            storage.setEntry(QString::fromLatin1(SessionStore::refreshKey), QStringLiteral("r"));
            storage.hold();
            options.account.secureStorageLimit = 200ms;
        }
        options.preferences = &prefs;
        options.secureStorage = &storage;
        options.ffi = coreLibrary();
        options.bridge.statsInterval = 50ms;
        options.tunnel.startLimit = 2s;
        options.tunnel.pingDelay = 10min; // measurements play no part here
        options.account.defaultApiBaseUrl = server.base();
        options.binder.refreshInterval = 10min;
        options.signOut.stepLimit = stepLimit;
        options.nativeSystemEvents = false;
        // Proxy mode: nothing to change on this machine either way, and one call fewer.
        prefs.setBoolean(QStringLiteral("desktop_vpn"), false);
        app = std::make_unique<KorvanApp>(std::move(options));
    }
    ~RootFixture()
    {
        // What storage still owes is answered while those who asked are there.
        storage.release();
        QCoreApplication::sendPostedEvents();
        app.reset();
        setCoreFaults({});
        coreLibrary()->stopTunnel();
        clientLogFlush();
    }

    [[nodiscard]] QString faultsPath() const
    {
        return m_env.root() + QStringLiteral("/faults.json");
    }
    void setCoreFaults(const QJsonObject &faults) const
    {
        QFile file(faultsPath());
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(QJsonDocument(faults).toJson());
    }

    bool signIn()
    {
        if (!QTest::qWaitFor([&] { return account()->session()->loaded(); }, 5000))
            return false;
        const auto ok = TestSupport::awaitTask(
            account()->session()->login(demoEmail, QStringLiteral("en"), demoPassword), 15000);
        return ok.value_or(false);
    }

    /// Connects a user-added configuration (managed ones listen on a fixed port).
    bool connectUserConfig()
    {
        if (!awaitOp(tunnel()->servers()->addConfig(userConfig())))
            return false;
        const QList<TunnelConfig> configs = tunnel()->servers()->configs();
        for (int i = 0; i < configs.size(); ++i)
            if (configs[i].server() == userConfig().server())
                awaitOp(tunnel()->servers()->selectConfig(i));
        return awaitOp(tunnel()->controller()->connect()) &&
               tunnel()->controller()->state() == TunnelController::TunnelState::Connected;
    }

    [[nodiscard]] QByteArray newLog() const { return clientLogText().mid(m_logStart); }

    Account *account() const { return app->account(); }
    Tunnel *tunnel() const { return app->tunnel(); }
    AuthGate *gate() const { return app->gate(); }

    TestEnvironment m_env;
    qsizetype m_logStart = clientLogText().size();
    DevServerProcess server;
    Preferences prefs{m_env.preferencesFile()};
    HeldSecureStorage storage;
    std::unique_ptr<KorvanApp> app;
};

bool hasManagedConfig(Tunnel *tunnel)
{
    for (const TunnelConfig &config : tunnel->servers()->configs())
        if (tunnel->servers()->isManaged(config.server()))
            return true;
    return false;
}

} // namespace

class TestAppRoot : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void gateFollowsTheSessionWithOneReporter();
    void gateShowsSignInWhenTheKeyringHangs();
    void tunnelTokenFollowsTheSession();
    void binderAppliesEachDocumentOnce();
    void binderDoesNotAskOnStatisticsTicks();
    void signOutWhileDisconnectedRunsEveryStep();
    void signOutPastAHungStop();
    void signOutOutlivesItsBridge();
    void signOutStopsACoreThatKeptRunning_data();
    void signOutStopsACoreThatKeptRunning();
    void lockResetOnlyWhenAsked();
    void deletionWithTheServerUnreachableChangesNothing();
};

void TestAppRoot::initTestCase()
{
    QVERIFY(coreLibrary()->init());
}

void TestAppRoot::gateFollowsTheSessionWithOneReporter()
{
    RootFixture f;
    QVERIFY(f.server.isRunning());
    Tunnel *tunnel = f.tunnel();
    Account *account = f.account();
    // A gate of the test's own over the same holders counts the reporters it has built: an
    // address compared would not tell a new reporter from one at a reused address.
    int reportersBuilt = 0;
    AuthGate counted(account->session(), tunnel->controller(), {}, [&reportersBuilt, account] {
        ++reportersBuilt;
        return std::make_shared<ClientErrorReporter>(account->session(),
                                                     std::make_shared<UserAgentClient>());
    });

    QVERIFY(QTest::qWaitFor([&] { return f.gate()->outcome() == AuthGate::SignIn; }, 5000));
    QVERIFY(!f.gate()->reporter());
    QVERIFY(!f.gate()->binder());
    QCOMPARE(reportersBuilt, 0);

    QVERIFY(f.signIn());
    QCOMPARE(f.gate()->outcome(), AuthGate::Main);
    QVERIFY(f.gate()->reporter());
    QVERIFY(f.gate()->binder());
    QCOMPARE(reportersBuilt, 1);
    // The binder installs the issued servers.
    QVERIFY(QTest::qWaitFor([&] { return hasManagedConfig(tunnel); }, 10000));

    // Many notifications later, still the one reporter.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(TestSupport::awaitTask(account->profile()->refresh(), 10000));
        QVERIFY(TestSupport::awaitTask(account->config()->refresh(), 10000));
    }
    QCOMPARE(reportersBuilt, 1);
    QVERIFY(counted.reporter());

    // Sign-out: the login screen again, no reporter, no binder, the same holders.
    QVERIFY(TestSupport::awaitTask(f.app->runSignOut(false), 10000));
    QCOMPARE(f.gate()->outcome(), AuthGate::SignIn);
    QVERIFY(!f.gate()->reporter());
    QVERIFY(!counted.reporter());
    QVERIFY(!f.gate()->binder());
    QCOMPARE(f.app->tunnel(), tunnel);
    QCOMPARE(f.app->account(), account);
    QCOMPARE(TunnelController::create(nullptr, nullptr), tunnel->controller());
    QCOMPARE(ServerList::create(nullptr, nullptr), tunnel->servers());
    QCOMPARE(TunnelSettings::create(nullptr, nullptr), tunnel->settings());
    QCOMPARE(TunnelStatistics::create(nullptr, nullptr), tunnel->statistics());
    QCOMPARE(SplitTunnelProvider::create(nullptr, nullptr), f.app->splitTunnel());
    QCOMPARE(AccountSession::create(nullptr, nullptr), account->session());
    QVERIFY(tunnel->servers()->configs().isEmpty());
    QCOMPARE(reportersBuilt, 1);

    // A new session gets a reporter of its own.
    QVERIFY(f.signIn());
    QVERIFY(f.gate()->reporter());
    QCOMPARE(reportersBuilt, 2);
}

// A keyring that never answers: the stored session counts as unreadable, the sign-in screen
// shows, and nothing is deleted.
void TestAppRoot::gateShowsSignInWhenTheKeyringHangs()
{
    RootFixture f(2s, true);
    QVERIFY(QTest::qWaitFor([&] { return f.gate()->outcome() == AuthGate::SignIn; }, 5000));
    QVERIFY(f.account()->session()->loaded());
    QVERIFY(!f.account()->session()->signedIn());
    QVERIFY(f.storage.waiting() > 0);
    QCOMPARE(f.storage.count("remove"), 0);
    QCOMPARE(f.storage.entries().value(QString::fromLatin1(SessionStore::refreshKey)),
             QStringLiteral("r"));
}

void TestAppRoot::binderAppliesEachDocumentOnce()
{
    RootFixture f;
    QVERIFY(f.signIn());
    AccountConfigBinder *binder = f.gate()->binder();
    QVERIFY(binder);
    // The first document is applied once the binder exists.
    QVERIFY(QTest::qWaitFor([&] { return binder->lastAppliedEtag().has_value(); }, 10000));
    QVERIFY(hasManagedConfig(f.tunnel()));
    QSignalSpy applied(binder, &AccountConfigBinder::applied);

    // The same document again (a 304 answer): no new sync.
    QVERIFY(TestSupport::awaitTask(f.account()->config()->refresh(), 10000));
    QTest::qWait(200);
    QCOMPARE(applied.count(), 0);

    // The service changes the document: applied again.
    const QString accountId = f.account()->config()->document()->value("account_id").toString();
    QVERIFY(!accountId.isEmpty());
    QCOMPARE(f.server.admin("POST", QStringLiteral("/accounts/%1/config/bump").arg(accountId)),
             204);
    QVERIFY(TestSupport::awaitTask(f.account()->config()->refresh(), 10000));
    QVERIFY(applied.count() == 1 || applied.wait(5000));

    // The controller lost the issued servers: the unchanged document is applied again.
    QVERIFY(awaitOp(f.tunnel()->servers()->resetAccountState()));
    QVERIFY(applied.count() == 2 || applied.wait(5000));
    QVERIFY(hasManagedConfig(f.tunnel()));
}

// The tunnel hands the core the signed-in account's token, and none once signed out.
void TestAppRoot::tunnelTokenFollowsTheSession()
{
    RootFixture f;
    TunnelController *tunnel = f.tunnel()->controller();
    QVERIFY(tunnel->accessToken().isEmpty());
    QVERIFY(f.signIn());
    QVERIFY(!tunnel->accessToken().isEmpty());
    QCOMPARE(tunnel->accessToken(), f.account()->session()->accessToken());
    QVERIFY(TestSupport::awaitTask(f.app->runSignOut(false), 10000));
    QVERIFY(tunnel->accessToken().isEmpty());
}

void TestAppRoot::binderDoesNotAskOnStatisticsTicks()
{
    RootFixture f;
    // No document can be had: every configuration request fails.
    f.server.fault(QJsonObject{{"path", "/api/v1/me/config"}, {"status", 500}, {"count", 100000}});
    QVERIFY(f.signIn());
    AccountConfigBinder *binder = f.gate()->binder();
    QVERIFY(binder);
    QVERIFY(!f.account()->config()->hasDocument());
    QVERIFY(f.connectUserConfig());
    QSignalSpy asked(binder, &AccountConfigBinder::refreshRequested);
    QSignalSpy ticks(f.tunnel()->statistics(), &TunnelStatistics::statsChanged);

    QTest::qWait(1500);
    // Statistics arrive every 50 ms and notify each time; none of them asks for a document.
    QVERIFY2(ticks.count() >= 10, qPrintable(QString::number(ticks.count())));
    QVERIFY2(asked.count() <= 1, qPrintable(QString::number(asked.count())));
    QVERIFY(awaitOp(f.tunnel()->controller()->disconnect()));
}

void TestAppRoot::signOutWhileDisconnectedRunsEveryStep()
{
    RootFixture f;
    QVERIFY(f.signIn());
    QVERIFY(QTest::qWaitFor([&] { return hasManagedConfig(f.tunnel()); }, 10000));

    QVERIFY(TestSupport::awaitTask(f.app->runSignOut(false), 10000));
    const QByteArray log = f.newLog();
    const QList<QByteArray> lines{
        "[sign_out] starting — connected=false state=TunnelState.disconnected",
        "[sign_out] done",
    };
    qsizetype at = 0;
    for (const QByteArray &line : lines) {
        at = log.indexOf(line, at);
        QVERIFY2(at >= 0, line.constData());
    }
    QVERIFY(!log.contains("failed"));
    QVERIFY(!log.contains("still running"));
    QVERIFY(!f.account()->session()->signedIn());
    QVERIFY(f.tunnel()->servers()->configs().isEmpty());
}

void TestAppRoot::signOutPastAHungStop()
{
    RootFixture f(300ms);
    QVERIFY(f.signIn());
    QVERIFY(f.connectUserConfig());
    f.setCoreFaults(QJsonObject{{"stop_delay_ms", 3000}});

    QElapsedTimer clock;
    clock.start();
    QVERIFY(TestSupport::awaitTask(f.app->runSignOut(false), 10000));
    // Bounded by the limits, not by the core.
    QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
    const QByteArray log = f.newLog();
    QVERIFY(log.contains("[sign_out] starting — connected=true state=TunnelState.connected"));
    QVERIFY(log.contains("[sign_out] disconnect failed, continuing: timed out after 300 ms"));
    QVERIFY(log.contains("[sign_out] done"));
    QVERIFY(!f.account()->session()->signedIn());
    QCOMPARE(f.gate()->outcome(), AuthGate::SignIn);
    f.setCoreFaults({});
}

// The bridge handed to the sign-out goes while the disconnect is waited for: the steps after
// it find it gone and go on.
void TestAppRoot::signOutOutlivesItsBridge()
{
    RootFixture f(300ms);
    QVERIFY(f.signIn());
    QVERIFY(f.connectUserConfig());
    f.setCoreFaults(QJsonObject{{"stop_delay_ms", 1500}});
    auto *bridge = new KorvanBridge(coreLibrary());
    QObject::connect(
        f.tunnel()->controller(), &TunnelController::stateChanged, bridge, [&f, bridge] {
            if (f.tunnel()->controller()->state() == TunnelController::TunnelState::Disconnecting)
                bridge->deleteLater();
        });
    SignOutTargets targets;
    targets.account = f.account()->session();
    targets.tunnel = f.tunnel()->controller();
    targets.servers = f.tunnel()->servers();
    targets.bridge = bridge;
    QVERIFY(TestSupport::awaitTask(performSignOut(targets, {}, {300ms}), 10000));
    const QByteArray log = f.newLog();
    QVERIFY(log.contains("[sign_out] VPN profile removal failed: no core bridge"));
    QVERIFY(log.contains("[sign_out] done"));
    QVERIFY(!f.account()->session()->signedIn());
    f.setCoreFaults({});
}

void TestAppRoot::signOutStopsACoreThatKeptRunning_data()
{
    QTest::addColumn<bool>("secondStopWorks");
    QTest::addColumn<QByteArray>("outcome");
    QTest::newRow("second stop works")
        << true << QByteArray("[sign_out] tunnel stopped on the second attempt");
    QTest::newRow("core keeps refusing")
        << false << QByteArray("[sign_out] tunnel is STILL running after the second stop");
}

void TestAppRoot::signOutStopsACoreThatKeptRunning()
{
    QFETCH(bool, secondStopWorks);
    QFETCH(QByteArray, outcome);
    RootFixture f;
    QVERIFY(f.signIn());
    QVERIFY(f.connectUserConfig());
    // The core refuses to stop and keeps its session.
    f.setCoreFaults(QJsonObject{{"stop_error", "stop refused"}});
    if (secondStopWorks) {
        // As soon as the first stop has come back, the core would stop again.
        QObject::connect(f.tunnel()->controller(), &TunnelController::stateChanged, f.tunnel(),
                         [&f] {
                             if (f.tunnel()->controller()->state() !=
                                 TunnelController::TunnelState::Disconnecting)
                                 if (f.newLog().contains("stop refused"))
                                     f.setCoreFaults({});
                         });
    }

    QVERIFY(TestSupport::awaitTask(f.app->runSignOut(false), 10000));
    const QByteArray log = f.newLog();
    QVERIFY(log.contains("[sign_out] tunnel still running after disconnect — stopping again"));
    QVERIFY2(log.contains(outcome), log.right(2000).constData());
    QCOMPARE(coreLibrary()->isRunning(), !secondStopWorks);
    // Either way the session ends.
    QVERIFY(log.contains("[sign_out] done"));
    QVERIFY(!f.account()->session()->signedIn());
}

void TestAppRoot::lockResetOnlyWhenAsked()
{
    RootFixture f;
    QVERIFY(f.signIn());
    int resets = 0;
    LockReset failing = [&resets]() -> QCoro::Task<void> {
        ++resets;
        throw std::runtime_error("keychain locked");
        co_return;
    };
    SignOutTargets targets;
    targets.account = f.account()->session();
    targets.tunnel = f.tunnel()->controller();
    targets.servers = f.tunnel()->servers();
    targets.bridge = f.app->bridge();
    QVERIFY(TestSupport::awaitTask(performSignOut(targets, failing, {}), 10000));
    QCOMPARE(resets, 1);
    QByteArray log = f.newLog();
    QVERIFY(log.contains("[sign_out] lock reset failed: keychain locked"));
    QVERIFY(log.indexOf("[sign_out] lock reset failed") < log.indexOf("[sign_out] done"));

    // The account screen's path leaves the lock alone.
    QVERIFY(f.signIn());
    QVERIFY(TestSupport::awaitTask(performSignOut(targets, {}, {}), 10000));
    QCOMPARE(resets, 1);
}

void TestAppRoot::deletionWithTheServerUnreachableChangesNothing()
{
    RootFixture f;
    QVERIFY(f.signIn());
    QVERIFY(QTest::qWaitFor([&] { return hasManagedConfig(f.tunnel()); }, 10000));
    const int configs = int(f.tunnel()->servers()->configs().size());
    f.server.fault(
        QJsonObject{{"path", "/api/v1/me"}, {"method", "DELETE"}, {"kind", "drop"}, {"count", 10}});
    QSignalSpy failed(f.app.get(), &KorvanApp::accountDeletionFailed);

    const auto code = TestSupport::awaitTask(f.app->runAccountDeletion(), 20000);
    QVERIFY(code.has_value());
    QCOMPARE(*code, QStringLiteral("network_error"));
    QCOMPARE(failed.count(), 1);
    QVERIFY(f.account()->session()->signedIn());
    QCOMPARE(f.gate()->outcome(), AuthGate::Main);
    QCOMPARE(int(f.tunnel()->servers()->configs().size()), configs);
    const QByteArray log = f.newLog();
    QVERIFY(log.contains("[delete_account] asking the server to delete the account"));
    QVERIFY(!log.contains("[delete_account] starting"));
}

QTEST_MAIN(TestAppRoot)
#include "tst_approot.moc"
