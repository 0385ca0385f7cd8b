/*
 * Checks that a tunnel connect passes through the lock holder's biometric check when the
 * requirement is set. A cancelled check leaves the controller in error without starting the core,
 * and a verified one connects. With the requirement off, no prompt is asked. The prompt's shown
 * and closed hooks move the application to inactive and back again. This lets the test show that
 * the holder, under its default policy, does not lock for its own prompt taking focus.
 */
#include "../tunnel/controllerfixture.h"
#include "support/scriptedlocalauth.h"

#include "lock/lockprovider.h"

using Outcome = LocalAuthentication::Outcome;

class TestLockConnect : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void connectAsksTheLock();
};

// The controller asks the lock holder before it starts the core; the check's prompt takes the
// focus and gives it back, and under `immediate` the app stays open.
void TestLockConnect::connectAsksTheLock()
{
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    ScriptedLocalAuthentication auth;
    LockSettings settings;
    // This is the cheapest argon2id cost, the same as quickSettings, so setting the PIN stays
    // fast.
    settings.cost = Pin::Cost{1, 8192};
    LockProvider lock(&f.prefs, &f.storage, &auth, &f.clock, settings);
    QVERIFY(TestSupport::awaitTask(lock.load()));
    QVERIFY(TestSupport::awaitTask(lock.setPin(QStringLiteral("2580"))).value_or(false));
    lock.setRequireBiometricOnConnect(true);
    auth.shown = [&lock] {
        lock.onApplicationStateChanged(Qt::ApplicationInactive);
    };
    auth.closed = [&lock] {
        lock.onApplicationStateChanged(Qt::ApplicationActive);
    };
    TunnelController *controller = f.tunnel->controller();
    controller->setLockCollaborator(&lock);
    controller->setBiometricConnectReason(QStringLiteral("Authenticate to connect"));

    auth.outcomes = {Outcome::Cancelled};
    // awaitOp succeeds even though the connect itself ends in Error, so the outcome is read from
    // the controller's state and lastError.
    QVERIFY(awaitOp(controller->connect()));
    QCOMPARE(controller->state(), State::Error);
    QCOMPARE(controller->lastError(), QStringLiteral("biometric_required_canceled"));
    QVERIFY(!TunnelFixture::ffi()->isRunning());

    auth.outcomes = {Outcome::Verified};
    QVERIFY(awaitOp(controller->connect()));
    QCOMPARE(controller->state(), State::Connected);
    // Each of the two connects asked the platform once, with the reason set on the controller.
    QCOMPARE(auth.reasons(), QStringList(2, QStringLiteral("Authenticate to connect")));
    // The prompt's inactive and active round trip did not lock the holder.
    QVERIFY(!lock.locked());

    // Without the requirement the platform is not asked.
    QVERIFY(awaitOp(controller->disconnect()));
    lock.setRequireBiometricOnConnect(false);
    QVERIFY(awaitOp(controller->connect()));
    QCOMPARE(controller->state(), State::Connected);
    // The count is still 2, so the third connect asked the platform nothing.
    QCOMPARE(auth.reasons().size(), 2);
    QVERIFY(awaitOp(controller->disconnect()));
}

QTEST_GUILESS_MAIN(TestLockConnect)
#include "tst_lockconnect.moc"
