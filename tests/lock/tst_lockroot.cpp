#include "../app/rootfixture.h"

#include "lock/lockprovider.h"
#include "tunnel/tunnelcontroller.h"

#include <QSignalSpy>

using namespace std::chrono_literals;
using Outcome = AuthGate::Outcome;

namespace {

const QString pin = QStringLiteral("2580");

// The fixture's store, where the lock's own entries cannot be read.
class LockReadsFail : public SecureStorage {
public:
    explicit LockReadsFail(SecureStorage *inner) : m_inner(inner) {}
    QCoro::Task<SecureRead> read(QString key) override
    {
        if (key.startsWith(QLatin1String("lock_")))
            co_return SecureRead{false, std::nullopt, {QStringLiteral("locked_keyring"), {}}};
        auto reading = m_inner->read(key);
        SecureRead read = co_await std::move(reading);
        co_return read;
    }
    QCoro::Task<SecureStatus> write(QString key, QString value) override
    {
        auto writing = m_inner->write(key, value);
        SecureStatus status = co_await std::move(writing);
        co_return status;
    }
    QCoro::Task<SecureStatus> remove(QString key) override
    {
        auto removing = m_inner->remove(key);
        SecureStatus status = co_await std::move(removing);
        co_return status;
    }

private:
    SecureStorage *m_inner;
};

// The root the fixture builds, once more on the same stores: the application started again.
std::unique_ptr<KorvanApp> restartedRoot(RootFixture &f, SecureStorage *storage = nullptr)
{
    KorvanApp::Options options;
    options.preferences = &f.prefs;
    options.secureStorage = storage ? storage : &f.storage;
    options.ffi = coreLibrary();
    options.bridge.statsInterval = 50ms;
    options.bridge.startLimit = 2s;
    options.bridge.stopLimit = 2s;
    options.tunnel.pingDelay = 10min;
    options.account.defaultApiBaseUrl = f.server.base();
    options.binder.refreshInterval = 10min;
    options.signOut.stepLimit = 2s;
    options.nativeSystemEvents = false;
    return std::make_unique<KorvanApp>(std::move(options));
}

bool setPin(KorvanApp *app)
{
    return TestSupport::awaitTask(app->lock()->setPin(pin), 10000).value_or(false);
}

} // namespace

class TestLockRoot : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gateAndControllerFollowTheLock();
    void storedSessionWithAPinStartsAtTheLock();
    void forgottenPinSignsOutAndResets();
    void freshSignInOpensALockKeptForTheStore();
};

void TestLockRoot::gateAndControllerFollowTheLock()
{
    RootFixture f;
    QVERIFY(f.signIn());
    QTRY_COMPARE(f.gate()->outcome(), Outcome::Main);
    LockProvider *lock = f.app->lock();
    QCOMPARE(LockProvider::create(nullptr, nullptr), lock);
    QVERIFY(setPin(f.app.get()));
    QCOMPARE(f.gate()->outcome(), Outcome::Main);
    lock->lockNow();
    QCOMPARE(f.gate()->outcome(), Outcome::Locked);
    QVERIFY(!f.gate()->binder());
    QCOMPARE(lock->outsideActionRefusal(), QStringLiteral("locked"));
    KORVAN_AWAIT(opened, lock->tryUnlockWithPin(pin));
    QVERIFY(opened);
    QCOMPARE(f.gate()->outcome(), Outcome::Main);

    // The controller asks the root's lock; this system has no local authentication.
    lock->setRequireBiometricOnConnect(true);
    QVERIFY(awaitOp(f.tunnel()->servers()->addConfig(userConfig())));
    const QList<TunnelConfig> configs = f.tunnel()->servers()->configs();
    for (int i = 0; i < configs.size(); ++i)
        if (configs[i].server() == userConfig().server())
            QVERIFY(awaitOp(f.tunnel()->servers()->selectConfig(i)));
    QVERIFY(awaitOp(f.tunnel()->controller()->connect()));
    QCOMPARE(f.tunnel()->controller()->lastError(), QStringLiteral("biometric_required_canceled"));
    QVERIFY(f.newLog().contains("[lock] local authentication: unavailable"));
}

// A stored session with a PIN: the indicator, then the lock screen, never a main screen first.
void TestLockRoot::storedSessionWithAPinStartsAtTheLock()
{
    RootFixture f;
    QVERIFY(f.signIn());
    QVERIFY(setPin(f.app.get()));
    f.app->lock()->setPolicy(LockProvider::OnStartupOnly);
    f.app.reset();

    // The keyring takes its time, as at a real start.
    f.storage.hold();
    f.app = restartedRoot(f);
    QList<Outcome> trail{f.gate()->outcome()};
    QObject::connect(f.gate(), &AuthGate::outcomeChanged, f.gate(),
                     [&] { trail.append(f.gate()->outcome()); });
    QTRY_VERIFY(f.storage.waiting() > 0);
    f.storage.release();
    QTRY_COMPARE(f.gate()->outcome(), Outcome::Locked);
    QCOMPARE(trail, (QList<Outcome>{Outcome::Loading, Outcome::Locked}));
    QVERIFY(!f.gate()->binder());
    KORVAN_AWAIT(opened, f.app->lock()->tryUnlockWithPin(pin));
    QVERIFY(opened);
    QCOMPARE(f.gate()->outcome(), Outcome::Main);
    QCOMPARE(f.app->lock()->policy(), LockProvider::OnStartupOnly);
}

// "Forgot PIN?" signs out and removes the PIN; signing out from the account keeps it. A delete
// the store refuses is logged, and the sign-out still ends.
void TestLockRoot::forgottenPinSignsOutAndResets()
{
    RootFixture f;
    QVERIFY(f.signIn());
    LockProvider *lock = f.app->lock();
    QVERIFY(setPin(f.app.get()));
    lock->setRequireBiometricOnConnect(true);
    lock->setPolicy(LockProvider::After5m);

    QVERIFY(TestSupport::awaitTask(f.app->runSignOut(false), 15000));
    QCOMPARE(f.gate()->outcome(), Outcome::SignIn);
    QVERIFY(lock->pinSet());
    QVERIFY(f.storage.entries().contains(QStringLiteral("lock_pin_hash")));

    QVERIFY(f.signIn());
    lock->lockNow();
    QTRY_COMPARE(f.gate()->outcome(), Outcome::Locked);
    QVERIFY(TestSupport::awaitTask(f.app->runSignOut(true), 15000));
    QCOMPARE(f.gate()->outcome(), Outcome::SignIn);
    QVERIFY(!lock->pinSet());
    QVERIFY(!f.storage.entries().contains(QStringLiteral("lock_pin_hash")));
    QVERIFY(lock->requireBiometricOnConnect());
    QCOMPARE(lock->policy(), LockProvider::After5m);
    QVERIFY(!f.newLog().contains("lock reset failed"));
    QVERIFY(f.newLog().contains("[lock] reset: PIN removed"));

    QVERIFY(f.signIn());
    QTRY_COMPARE(f.gate()->outcome(), Outcome::Main);
    QVERIFY(setPin(f.app.get()));
    lock->lockNow();
    f.storage.setFailDeletes(true);
    QVERIFY(TestSupport::awaitTask(f.app->runSignOut(true), 15000));
    f.storage.setFailDeletes(false);
    QVERIFY(f.newLog().contains(
        "[sign_out] lock reset failed: secure storage refused to remove the PIN"));
    QVERIFY(f.newLog().contains("[sign_out] done"));
    QVERIFY(lock->pinSet());
    QVERIFY(!lock->locked());
}

// The lock's entries unreadable at the start: a restored session stays behind the lock, and a
// sign-in made by hand opens the app.
void TestLockRoot::freshSignInOpensALockKeptForTheStore()
{
    RootFixture f;
    QVERIFY(f.signIn());
    QVERIFY(setPin(f.app.get()));
    f.app.reset();

    LockReadsFail failing(&f.storage);
    f.app = restartedRoot(f, &failing);
    QTRY_COMPARE(f.gate()->outcome(), Outcome::Locked);
    QVERIFY(f.app->lock()->storageUnavailable());
    KORVAN_AWAIT(refused, f.app->lock()->tryUnlockWithPin(pin));
    QVERIFY(!refused);
    QCOMPARE(f.gate()->outcome(), Outcome::Locked);

    // Signed out before the start: the sign-in is the user's own.
    QVERIFY(TestSupport::awaitTask(f.app->runSignOut(false), 15000));
    f.app.reset();
    f.app = restartedRoot(f, &failing);
    QTRY_COMPARE(f.gate()->outcome(), Outcome::SignIn);
    QVERIFY(f.app->lock()->locked());
    QVERIFY(f.signIn());
    QTRY_COMPARE(f.gate()->outcome(), Outcome::Main);
    QVERIFY(f.app->lock()->pinSet());
    f.app.reset();
}

QTEST_MAIN(TestLockRoot)
#include "tst_lockroot.moc"
