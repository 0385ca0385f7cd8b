// Sign-out, the lock reset and account deletion through the root, against the real dev server
// and the real stand-in core.
#include "rootfixture.h"

#include "account/account.h"
#include "account/devserverprocess.h"
#include "account/sessionstore.h"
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
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

class TestSignOut : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void signOutWhileDisconnectedRunsEveryStep();
    void signOutPastAHungStop();
    void signOutOutlivesItsBridge();
    void signOutStopsACoreThatKeptRunning_data();
    void signOutStopsACoreThatKeptRunning();
    void lockResetOnlyWhenAsked();
    void deletionWithTheServerUnreachableChangesNothing();
    void signOutFinishesWhateverTheCoreDoes_data();
    void signOutFinishesWhateverTheCoreDoes();
    void deletionTearsDownOnceTheServerDeleted();
};

namespace {

std::shared_ptr<KorvanFFI> missingCore()
{
    return std::make_shared<KorvanFFI>(QStringLiteral("/nonexistent/korvan/libkorvan.so"));
}

} // namespace

void TestSignOut::initTestCase()
{
    QVERIFY(coreLibrary()->init());
}

void TestSignOut::signOutWhileDisconnectedRunsEveryStep()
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

void TestSignOut::signOutPastAHungStop()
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
void TestSignOut::signOutOutlivesItsBridge()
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

void TestSignOut::signOutStopsACoreThatKeptRunning_data()
{
    QTest::addColumn<bool>("secondStopWorks");
    QTest::addColumn<QByteArray>("outcome");
    QTest::newRow("second stop works")
        << true << QByteArray("[sign_out] tunnel stopped on the second attempt");
    QTest::newRow("core keeps refusing")
        << false << QByteArray("[sign_out] tunnel is STILL running after the second stop");
}

void TestSignOut::signOutStopsACoreThatKeptRunning()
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

void TestSignOut::lockResetOnlyWhenAsked()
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

void TestSignOut::deletionWithTheServerUnreachableChangesNothing()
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

// A core that is missing or never answers costs each step at most its limit; the sign-out
// ends, and with it the session.
void TestSignOut::signOutFinishesWhateverTheCoreDoes_data()
{
    QTest::addColumn<bool>("libraryMissing");
    QTest::addColumn<QJsonObject>("faults");
    QTest::newRow("library missing") << true << QJsonObject{};
    QTest::newRow("core never answers")
        << false << QJsonObject{{"running_delay_ms", 6000}, {"stop_delay_ms", 6000}};
}

void TestSignOut::signOutFinishesWhateverTheCoreDoes()
{
    QFETCH(bool, libraryMissing);
    QFETCH(QJsonObject, faults);
    RootFixture f(300ms, false, libraryMissing ? missingCore() : nullptr);
    QVERIFY(f.signIn());
    f.setCoreFaults(faults);
    QSignalSpy signingOut(f.app.get(), &KorvanApp::signingOutChanged);

    QElapsedTimer clock;
    clock.start();
    bool finished = false;
    try {
        finished = TestSupport::awaitTask(f.app->runSignOut(false), 10000);
    } catch (const std::exception &e) {
        QFAIL(qPrintable(QStringLiteral("the sign-out raised: %1").arg(e.what())));
    }
    QVERIFY(finished);
    // Disconnect, two running checks, the second stop: four limits and some slack.
    QVERIFY2(clock.elapsed() < 4 * 300 + 1000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!f.app->signingOut());
    QCOMPARE(signingOut.count(), 2);
    QVERIFY(!f.account()->session()->signedIn());
    QCOMPARE(f.gate()->outcome(), AuthGate::SignIn);
    QVERIFY(f.newLog().contains("[sign_out] done"));
    f.setCoreFaults({});
}

// Once the server has deleted the account, a teardown step that fails is logged and the rest
// still runs: nothing of the deleted account stays on disk.
void TestSignOut::deletionTearsDownOnceTheServerDeleted()
{
    RootFixture f(300ms, false, missingCore());
    QVERIFY(f.signIn());
    // The list is written out beside the window: on disk a moment after it is in force.
    QVERIFY(QTest::qWaitFor(
        [&] {
            return f.prefs.text(QStringLiteral("saved_configs"))
                .value_or(QString())
                .contains("psk");
        },
        10000));
    QVERIFY(hasManagedConfig(f.tunnel()));
    QSignalSpy failed(f.app.get(), &KorvanApp::accountDeletionFailed);

    const auto code = TestSupport::awaitTask(f.app->runAccountDeletion(), 20000);
    QVERIFY(code.has_value());
    QCOMPARE(*code, QString());
    QCOMPARE(failed.count(), 0);
    QVERIFY(!f.app->signingOut());
    QVERIFY(!f.account()->session()->signedIn());
    QVERIFY(f.tunnel()->servers()->configs().isEmpty());
    Preferences reread(f.m_env.preferencesFile());
    QVERIFY(!reread.text(QStringLiteral("saved_configs")).value_or(QString()).contains("psk"));
    QVERIFY(
        reread.textList(QStringLiteral("managed_config_keys")).value_or(QStringList()).isEmpty());
    const QByteArray log = f.newLog();
    QVERIFY(!log.contains("[delete_account] refused"));
    QVERIFY(log.contains("[delete_account] done"));
}

QTEST_MAIN(TestSignOut)
#include "tst_signout.moc"
