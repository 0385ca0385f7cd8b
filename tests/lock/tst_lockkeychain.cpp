/*
 * Runs the lock holder against the system keychain store, under a new random service name so each
 * run starts empty. One holder sets a PIN and is destroyed. A second holder on the same store and
 * preferences starts locked, writes a wrong PIN into the stored failure record, and opens with the
 * right PIN. Its reset then removes the stored hash.
 */
#include "lockfixture.h"

#include "platform/keychainsecurestorage.h"

#include <QTest>
#include <QUuid>

using TestSupport::awaitTask;

class TestLockKeychain : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newHolderStartsLockedAndTheRightPinOpens();
};

// Against the real Secret Service: the PIN survives in the keyring, a new holder starts locked,
// a wrong PIN is counted there and the right one opens.
void TestLockKeychain::newHolderStartsLockedAndTheRightPinOpens()
{
    TestEnvironment env;
    Preferences prefs(env.preferencesFile());
    KeychainSecureStorage storage(QStringLiteral("korvan-test-lock-") +
                                  QUuid::createUuid().toString(QUuid::WithoutBraces));
    ManualClock clock;
    ScriptedLocalAuthentication auth;
    const LockSettings settings = quickSettings();

    auto first = std::make_unique<LockProvider>(&prefs, &storage, &auth, &clock, settings);
    QVERIFY(awaitTask(first->load()));
    QCOMPARE(first->state(), LockProvider::Open);
    // If the keychain cannot be reached, the test stops here with a message instead of going on
    // with a store that holds nothing.
    QVERIFY2(!first->storageUnavailable(), "no Secret Service in this session");
    KORVAN_AWAIT(set, first->setPin(QStringLiteral("314159")));
    QVERIFY(set);
    // The first holder is destroyed before the second is made, as at a restart, so only the
    // keychain carries the PIN over.
    first.reset();

    LockProvider second(&prefs, &storage, &auth, &clock, settings);
    QVERIFY(awaitTask(second.load()));
    QCOMPARE(second.state(), LockProvider::Locked);
    KORVAN_AWAIT(wrong, second.tryUnlockWithPin(QStringLiteral("271828")));
    QVERIFY(!wrong);
    KORVAN_AWAIT(stored, storage.read(QStringLiteral("lock_pin_failures")));
    // The failure record is JSON text. A count of 1 shows the wrong guess was written to the
    // keychain, not only kept in memory.
    QVERIFY(stored.ok && stored.value && stored.value->contains(QLatin1String("\"count\":1")));
    KORVAN_AWAIT(right, second.tryUnlockWithPin(QStringLiteral("314159")));
    QVERIFY(right);
    QCOMPARE(second.state(), LockProvider::Open);

    KORVAN_AWAIT(reset, second.reset());
    QVERIFY(reset);
    KORVAN_AWAIT(gone, storage.read(QStringLiteral("lock_pin_hash")));
    // A read that is ok but has no value means the key is absent, which is different from a failed
    // read.
    QVERIFY(gone.ok && !gone.value);
}

QTEST_GUILESS_MAIN(TestLockKeychain)
#include "tst_lockkeychain.moc"
