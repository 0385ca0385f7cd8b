/*
 * Exercises the lock holder through the shared fixture. It covers how stored preference text maps
 * to a policy, which PINs setPin accepts, moving the older salted hash to argon2id and rehashing
 * at a changed cost, relocking after time away measured on the boot clock, the failure backoff and
 * its persistence, failed storage writes, an unreadable or hanging store, and biometric unlock and
 * the connect check. Most tests set a PIN, restart so the holder starts locked, then drive the
 * manual clock and the application-state or system events by hand. After each step they check the
 * state and the stored entries.
 */
#include "lockfixture.h"

#include "support/heldsecurestorage.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using TestSupport::awaitTask;
using Entry = LockProvider::Entry;
using Outcome = LocalAuthentication::Outcome;

namespace {

// The older salted form is stored under the hash and salt keys by the tests that need an entry
// from before argon2id. Its right PIN, as used below, is 482916.
const QString oldSalt = QStringLiteral("q1Zf9sXb3LmK0pRt7uVw2A==");
// printf '%s' 'q1Zf9sXb3LmK0pRt7uVw2A==:482916' | sha256sum
const QString oldHash =
    QStringLiteral("f28d63dbfc0b87aa379edf5725b7f046ab291caed5eb0c2be9d8757cccb8c77d");

} // namespace

class TestLockProvider : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsLockedWithAPin();
    void policyKeys_data();
    void policyKeys();
    void setPinFormats_data();
    void setPinFormats();
    void oldFormIsVerifiedOnceAndRewritten();
    void oldFormWithoutSaltIsWrong();
    void outdatedCostIsRehashed();
    void relock_data();
    void relock();
    void ownWindowIsNoTimeAway_data();
    void ownWindowIsNoTimeAway();
    void backoffSchedule();
    void backoffRefusesEvenTheRightPin();
    void partialEntriesCountOnceAbandoned();
    void backoffSurvivesARestart_data();
    void backoffSurvivesARestart();
    void failedWritesKeepTheOldState_data();
    void failedWritesKeepTheOldState();
    void resetKeepsPolicyAndConnectCheck();
    void unreadableStorageNeverOpens();
    void loadEndsWhenTheStoreHangs();
    void lateAnswerWithAPinStaysLocked_data();
    void lateAnswerWithAPinStaysLocked();
    void biometricUnlockAndConnectCheck_data();
    void biometricUnlockAndConnectCheck();
    void biometricAvailability_data();
    void biometricAvailability();
    void outsideActionsAnswerLocked();
    void noSecretInTheLog();
};

void TestLockProvider::startsLockedWithAPin()
{
    LockFixture f;
    // With an empty store there is no PIN, so the holder loads Open.
    QVERIFY(f.restart());
    QCOMPARE(f.lock->state(), LockProvider::Open);
    QVERIFY(!f.lock->pinSet());
    // Nothing to unlock, nothing to lock.
    QVERIFY(f.unlock(QStringLiteral("1234")));
    f.lock->lockNow();
    QVERIFY(!f.lock->locked());

    QSignalSpy changes(f.lock.get(), &LockProvider::stateChanged);
    KORVAN_AWAIT(set, f.lock->setPin(QStringLiteral("1234")));
    QVERIFY(set);
    QVERIFY(f.lock->pinSet());
    QVERIFY(!f.lock->locked());
    // The check uses at least one signal, which allows setPin to emit more than once.
    QVERIFY(changes.count() >= 1);
    // A new PIN is stored only as the argon2id string, with no separate salt entry.
    QVERIFY(f.entry("lock_pin_hash").startsWith(QLatin1String("$argon2id$")));
    QVERIFY(!f.storage.entries().contains(QStringLiteral("lock_pin_salt")));

    // Every policy starts locked.
    f.prefs.setText(QStringLiteral("lock_policy"), QStringLiteral("startup"));
    // OnStartupOnly is the loosest policy, and a holder under it still starts locked once a PIN
    // exists.
    QVERIFY(f.restart());
    QCOMPARE(f.lock->state(), LockProvider::Locked);
    QVERIFY(!f.unlock(QStringLiteral("4321")));
    QVERIFY(f.lock->locked());
    QVERIFY(f.unlock(QStringLiteral("1234")));
    QCOMPARE(f.lock->state(), LockProvider::Open);
    f.lock->lockNow();
    QVERIFY(f.lock->locked());
}

void TestLockProvider::policyKeys_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("policy");
    QTest::newRow("immediate") << QStringLiteral("immediate") << int(LockProvider::Immediate);
    QTest::newRow("1m") << QStringLiteral("1m") << int(LockProvider::After1m);
    QTest::newRow("5m") << QStringLiteral("5m") << int(LockProvider::After5m);
    QTest::newRow("15m") << QStringLiteral("15m") << int(LockProvider::After15m);
    QTest::newRow("startup") << QStringLiteral("startup") << int(LockProvider::OnStartupOnly);
    // Unknown text, a different letter case and empty text all fall back to Immediate, so matching
    // is exact and case-sensitive.
    QTest::newRow("minutes never offered") << QStringLiteral("2m") << int(LockProvider::Immediate);
    QTest::newRow("another case") << QStringLiteral("Startup") << int(LockProvider::Immediate);
    QTest::newRow("empty") << QString() << int(LockProvider::Immediate);
}

void TestLockProvider::policyKeys()
{
    QFETCH(QString, stored);
    QFETCH(int, policy);
    LockFixture f;
    f.prefs.setText(QStringLiteral("lock_policy"), stored);
    QVERIFY(f.restart());
    QCOMPARE(int(f.lock->policy()), policy);
    // What is stored reads back as itself.
    f.lock->setPolicy(LockProvider::LockPolicy(policy));
    QVERIFY(f.restart());
    QCOMPARE(int(f.lock->policy()), policy);
}

void TestLockProvider::setPinFormats_data()
{
    QTest::addColumn<QString>("pin");
    QTest::addColumn<bool>("accepted");
    // These rows show a PIN is accepted only as four to six ASCII digits. Three or seven digits
    // fail, and so do full-width digits and a letter.
    QTest::newRow("four") << QStringLiteral("0000") << true;
    QTest::newRow("six") << QStringLiteral("123456") << true;
    QTest::newRow("three") << QStringLiteral("123") << false;
    QTest::newRow("seven") << QStringLiteral("1234567") << false;
    QTest::newRow("full-width") << QStringLiteral("１２３４") << false;
    QTest::newRow("letter") << QStringLiteral("123a") << false;
    // This row is "12" plus one digit outside the BMP. That is four UTF-16 code units but not four
    // ASCII digits, so it is refused.
    QTest::newRow("surrogate pair") << QStringLiteral("12\U0001D7D9") << false;
}

void TestLockProvider::setPinFormats()
{
    QFETCH(QString, pin);
    QFETCH(bool, accepted);
    LockFixture f;
    QVERIFY(f.restart());
    KORVAN_AWAIT(set, f.lock->setPin(pin));
    QCOMPARE(set, accepted);
    QCOMPARE(f.lock->pinSet(), accepted);
    // A refused PIN writes nothing to the store.
    QCOMPARE(f.storage.entries().contains(QStringLiteral("lock_pin_hash")), accepted);
    if (accepted) {
        // After a restart, the unlock proves the stored hash verifies the same PIN once it is read
        // back.
        QVERIFY(f.restart());
        QVERIFY(f.unlock(pin));
    }
}

// The older form opens with the right PIN once, is rewritten as argon2id and its salt goes.
void TestLockProvider::oldFormIsVerifiedOnceAndRewritten()
{
    LockFixture f;
    f.storage.setEntry(QStringLiteral("lock_pin_hash"), oldHash);
    f.storage.setEntry(QStringLiteral("lock_pin_salt"), oldSalt);
    QVERIFY(f.restart());
    QVERIFY(f.lock->locked());
    // A wrong PIN leaves the old hash untouched. The entry is rewritten only after a successful
    // verify, since only then is the PIN known.
    QVERIFY(!f.unlock(QStringLiteral("482917")));
    QCOMPARE(f.entry("lock_pin_hash"), oldHash);
    QVERIFY(f.unlock(QStringLiteral("482916")));
    QVERIFY(!f.lock->locked());
    // QTRY_VERIFY polls, so the rewrite and the salt delete may finish after the unlock has
    // answered.
    QTRY_VERIFY(!f.storage.entries().contains(QStringLiteral("lock_pin_salt")));
    QVERIFY(f.entry("lock_pin_hash").startsWith(QLatin1String("$argon2id$")));
    QVERIFY(f.newLog().contains("[lock] PIN moved to argon2id"));

    // After a restart the argon2id entry alone decides: the wrong PIN still fails and the right
    // one opens.
    QVERIFY(f.restart());
    QVERIFY(!f.unlock(QStringLiteral("482917")));
    QVERIFY(f.unlock(QStringLiteral("482916")));
}

void TestLockProvider::oldFormWithoutSaltIsWrong()
{
    LockFixture f;
    f.storage.setEntry(QStringLiteral("lock_pin_hash"), oldHash);
    QVERIFY(f.restart());
    // Without its salt entry, the old hash does not verify even the right PIN, and it stays as
    // stored.
    QVERIFY(!f.unlock(QStringLiteral("482916")));
    QVERIFY(f.lock->locked());
    QCOMPARE(f.entry("lock_pin_hash"), oldHash);
}

void TestLockProvider::outdatedCostIsRehashed()
{
    LockFixture f;
    // This is derived at ops 2, while the fixture's settings use ops 1 with the same memory, so
    // the stored cost differs from the current one.
    const std::optional<QString> older = Pin::derive(QStringLiteral("5555"), Pin::Cost{2, 8192});
    QVERIFY(older);
    f.storage.setEntry(QStringLiteral("lock_pin_hash"), *older);
    QVERIFY(f.restart());
    QVERIFY(f.unlock(QStringLiteral("5555")));
    // A successful unlock replaces the entry, and needsRehash on the new entry is false at the
    // fixture's cost.
    QTRY_VERIFY(f.entry("lock_pin_hash") != *older);
    QVERIFY(!Pin::needsRehash(f.entry("lock_pin_hash"), f.settings.cost));
    QVERIFY(f.restart());
    QVERIFY(f.unlock(QStringLiteral("5555")));
}

// Time away is what the boot clock says: sleep counts, the wall clock does not.
void TestLockProvider::relock_data()
{
    QTest::addColumn<int>("policy");
    QTest::addColumn<QString>("how");
    QTest::addColumn<qint64>("awayMs");
    QTest::addColumn<bool>("locks");
    const int immediate = LockProvider::Immediate;
    const int after1m = LockProvider::After1m;
    const int after5m = LockProvider::After5m;
    const int after15m = LockProvider::After15m;
    const int startup = LockProvider::OnStartupOnly;
    QTest::newRow("immediate, a moment") << immediate << "focus" << qint64(0) << true;
    QTest::newRow("1m, 59 s") << after1m << "focus" << qint64(59'000) << false;
    // The rows at 59 999 ms and 60 000 ms mark the boundary: the lock happens once the time away
    // reaches the limit, not only when it goes past it.
    QTest::newRow("1m, 59.999 s") << after1m << "focus" << qint64(59'999) << false;
    QTest::newRow("1m, 60 s") << after1m << "focus" << qint64(60'000) << true;
    QTest::newRow("5m, 299 s") << after5m << "focus" << qint64(299'000) << false;
    QTest::newRow("5m, 300 s") << after5m << "focus" << qint64(300'000) << true;
    QTest::newRow("15m, 900 s") << after15m << "focus" << qint64(900'000) << true;
    // OnStartupOnly never relocks on return, even after 86 400 000 ms, which is a day.
    QTest::newRow("startup only, a day") << startup << "focus" << qint64(86'400'000) << false;
    // The "sleep" rows move the boot clock through suspend, between WillSleep and Wake, while the
    // app stays active. Time asleep counts as time away.
    QTest::newRow("1m, asleep 60 s while active") << after1m << "sleep" << qint64(60'000) << true;
    QTest::newRow("1m, asleep 30 s") << after1m << "sleep" << qint64(30'000) << false;
    QTest::newRow("immediate, asleep") << immediate << "sleep" << qint64(1) << true;
    // In this row, waking while inactive does not lock. The lock comes at the return to active,
    // 120 s after leaving.
    QTest::newRow("1m, inactive, asleep 2 min")
        << after1m << "inactive sleep" << qint64(120'000) << true;
    // The wall clock moves back an hour, yet 61 s on the boot clock still locks. In the next row
    // it moves on an hour, yet 10 s does not lock.
    QTest::newRow("1m, 61 s with the clock set back an hour")
        << after1m << "clock back" << qint64(61'000) << true;
    QTest::newRow("1m, 10 s with the clock set on an hour")
        << after1m << "clock on" << qint64(10'000) << false;
}

void TestLockProvider::relock()
{
    QFETCH(int, policy);
    QFETCH(QString, how);
    QFETCH(qint64, awayMs);
    QFETCH(bool, locks);
    LockFixture f;
    // withPin leaves the holder locked, so it is unlocked after the policy is set.
    QVERIFY(f.withPin(QStringLiteral("2580")));
    f.lock->setPolicy(LockProvider::LockPolicy(policy));
    QVERIFY(f.unlock(QStringLiteral("2580")));
    using Event = SystemEventService::SystemEvent;

    if (how == QLatin1String("sleep")) {
        f.lock->onSystemEvent(Event::WillSleep);
        f.clock.suspend(awayMs);
        f.lock->onSystemEvent(Event::Wake);
    } else if (how == QLatin1String("inactive sleep")) {
        f.lock->onApplicationStateChanged(Qt::ApplicationInactive);
        f.lock->onSystemEvent(Event::WillSleep);
        f.clock.suspend(awayMs);
        f.lock->onSystemEvent(Event::Wake);
        // A Wake while the app is inactive does not lock yet. The check waits for the app to
        // become active again.
        QVERIFY(!f.lock->locked());
        f.lock->onApplicationStateChanged(Qt::ApplicationActive);
    } else {
        f.lock->onApplicationStateChanged(Qt::ApplicationInactive);
        // A second step into the background does not move the start.
        f.lock->onApplicationStateChanged(Qt::ApplicationHidden);
        if (how == QLatin1String("clock back"))
            f.clock.setWallBy(-3'600'000);
        if (how == QLatin1String("clock on"))
            f.clock.setWallBy(3'600'000);
        f.clock.advance(awayMs);
        f.lock->onApplicationStateChanged(Qt::ApplicationActive);
    }
    QCOMPARE(f.lock->locked(), locks);

    // The time away was used up: coming back again does not lock.
    if (!locks) {
        // An hour later, well past every limit up to 15 min, a second Active without a new
        // Inactive still leaves the holder open.
        f.clock.advance(3'600'000);
        f.lock->onApplicationStateChanged(Qt::ApplicationActive);
        QVERIFY(!f.lock->locked());
    }
}

// Under `immediate`, a prompt of ours taking focus is no time away, whichever comes first: the
// focus back or the prompt's answer. The user leaving while it was open still is.
void TestLockProvider::ownWindowIsNoTimeAway_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<bool>("locks");
    QTest::newRow("focus back before the answer") << "focus first" << false;
    QTest::newRow("answer before the focus") << "answer first" << false;
    QTest::newRow("user elsewhere as it closes") << "user left" << true;
}

void TestLockProvider::ownWindowIsNoTimeAway()
{
    QFETCH(QString, order);
    QFETCH(bool, locks);
    LockFixture f;
    QVERIFY(f.withPin(QStringLiteral("2580")));
    QVERIFY(f.unlock(QStringLiteral("2580")));
    LockProvider *lock = f.lock.get();
    // Only one outcome is queued. The reasons check at the end shows the platform is asked exactly
    // once.
    f.auth.outcomes = {Outcome::Verified};
    // The shown hook moves the app to inactive, as a prompt taking focus would.
    f.auth.shown = [lock] {
        lock->onApplicationStateChanged(Qt::ApplicationInactive);
    };
    // Only in "focus first" does closing the prompt give focus back, 500 ms later. The other
    // orders send Active after the answer.
    if (order == QLatin1String("focus first"))
        f.auth.closed = [lock, &f] {
            f.clock.advance(500);
            lock->onApplicationStateChanged(Qt::ApplicationActive);
        };

    // hold keeps the prompt open so the clock can pass 20 s while it is shown. waiting() being 1
    // shows the request reached the platform.
    f.auth.hold();
    std::optional<bool> answer;
    // A coroutine lambda is started at once and writes its answer into the optional. QTRY_VERIFY
    // then polls until the released task has stored the answer.
    auto asking = [](LockProvider *l, std::optional<bool> *out) -> QCoro::Task<void> {
        *out = co_await l->authenticateForConnect(QStringLiteral("connect"));
    }(lock, &answer);
    QCOMPARE(f.auth.waiting(), 1);
    f.clock.advance(20'000);
    f.auth.release();
    QTRY_VERIFY(answer.has_value());
    QVERIFY(*answer);
    if (order == QLatin1String("answer first")) {
        f.clock.advance(300);
        lock->onApplicationStateChanged(Qt::ApplicationActive);
    } else if (order == QLatin1String("user left")) {
        // Sixty seconds after the answer, with nothing of ours open, counts as time away under
        // immediate, so this row locks.
        f.clock.advance(60'000);
        lock->onApplicationStateChanged(Qt::ApplicationActive);
    }
    QCOMPARE(lock->locked(), locks);
    QCOMPARE(f.auth.reasons(), QStringList{QStringLiteral("connect")});
}

// Five wrong entries are free; then each waits 30 s, doubling up to 15 min.
void TestLockProvider::backoffSchedule()
{
    LockFixture f;
    QVERIFY(f.withPin(QStringLiteral("1357")));
    // Index i holds the wait in seconds after failure i + 1. Failures 1 to 4 wait 0 and the 5th
    // waits 30. The wait doubles to 480 after the 9th. The 10th would be 960, so it is capped at
    // 900, and so is the 11th.
    const QList<qint64> waits = {0, 0, 0, 0, 30, 60, 120, 240, 480, 900, 900};
    for (int i = 0; i < waits.size(); ++i) {
        QVERIFY2(!f.unlock(QStringLiteral("000000")), qPrintable(QString::number(i)));
        QCOMPARE(f.lock->failedAttempts(), i + 1);
        // retryInMs starts at the full wait, and retryInSeconds gives the same in whole seconds.
        // Advancing exactly that many ms brings the wait to 0.
        QCOMPARE(f.lock->retryInMs(), waits.at(i) * 1000);
        QCOMPARE(f.lock->retryInSeconds(), int(waits.at(i)));
        f.clock.advance(waits.at(i) * 1000);
        QCOMPARE(f.lock->retryInMs(), 0);
    }
    const QJsonObject stored =
        QJsonDocument::fromJson(f.entry("lock_pin_failures").toUtf8()).object();
    // The stored record holds the count, 11, and the wall time of the last failure in ms. The last
    // failure came before the final 900 s advance, hence now minus 900 000.
    QCOMPARE(stored.value(QLatin1String("count")).toInt(), waits.size());
    QCOMPARE(stored.value(QLatin1String("last")).toInteger(),
             f.clock.now().toMSecsSinceEpoch() - 900'000);

    // The right PIN clears the count in memory and, once the polling below succeeds, the stored
    // record too.
    QVERIFY(f.unlock(QStringLiteral("1357")));
    QCOMPARE(f.lock->failedAttempts(), 0);
    QTRY_VERIFY(!f.storage.entries().contains(QStringLiteral("lock_pin_failures")));
}

void TestLockProvider::backoffRefusesEvenTheRightPin()
{
    LockFixture f;
    QVERIFY(f.withPin(QStringLiteral("1357")));
    for (int i = 0; i < 5; ++i)
        QVERIFY(!f.unlock(QStringLiteral("2468")));
    QSignalSpy countdown(f.lock.get(), &LockProvider::retryInSecondsChanged);
    QCOMPARE(f.lock->retryInSeconds(), 30);
    f.clock.advance(29'500);
    // After 29 500 of the 30 000 ms, 500 ms remain, and retryInSeconds rounds that up to 1.
    QCOMPARE(f.lock->retryInSeconds(), 1);
    // Refused unchecked: no read, no further failure.
    QVERIFY(!f.unlock(QStringLiteral("1357")));
    QVERIFY(!f.unlock(QStringLiteral("13"), Entry::Partial));
    // The count stays at 5: during the wait, neither a whole nor a partial attempt is checked or
    // counted.
    QCOMPARE(f.lock->failedAttempts(), 5);
    QVERIFY(f.lock->locked());
    // This advance ends the wait without any call into the holder, so the spy waits up to 3 s for
    // a signal the holder sends by itself.
    f.clock.advance(500);
    // The countdown's tick notices the end.
    QVERIFY(countdown.wait(3000));
    QCOMPARE(f.lock->retryInSeconds(), 0);
    QVERIFY(f.unlock(QStringLiteral("1357")));
    QVERIFY(!f.lock->locked());
}

// A partial check that fails is silent; the guess counts once the user takes a digit back or
// the whole entry fails, never twice.
void TestLockProvider::partialEntriesCountOnceAbandoned()
{
    LockFixture f;
    QVERIFY(f.withPin(QStringLiteral("123456")));
    // Partial checks of four and five digits against a six-digit PIN fail without counting.
    QVERIFY(!f.unlock(QStringLiteral("1111"), Entry::Partial));
    QVERIFY(!f.unlock(QStringLiteral("11111"), Entry::Partial));
    QCOMPARE(f.lock->failedAttempts(), 0);
    QVERIFY(!f.unlock(QStringLiteral("111111")));
    // A whole six-digit entry counts at once. The abandonEntry after it adds nothing, because that
    // guess is already counted.
    QCOMPARE(f.lock->failedAttempts(), 1);
    f.lock->abandonEntry();
    QCOMPARE(f.lock->failedAttempts(), 1);

    QVERIFY(!f.unlock(QStringLiteral("2222"), Entry::Partial));
    f.lock->abandonEntry();
    // A failed partial check followed by abandonEntry counts once, bringing the total to 2. A
    // second abandonEntry with no new partial adds nothing.
    QCOMPARE(f.lock->failedAttempts(), 2);
    f.lock->abandonEntry();
    QCOMPARE(f.lock->failedAttempts(), 2);
    QTRY_VERIFY(f.entry("lock_pin_failures").contains(QLatin1String("\"count\":2")));

    // A partial entry that is right unlocks.
    QVERIFY(!f.unlock(QStringLiteral("1234"), Entry::Partial));
    // A partial entry holding all six right digits opens the lock and resets the count to 0.
    QVERIFY(f.unlock(QStringLiteral("123456"), Entry::Partial));
    QCOMPARE(f.lock->failedAttempts(), 0);
}

void TestLockProvider::backoffSurvivesARestart_data()
{
    QTest::addColumn<qint64>("wallShift");
    QTest::addColumn<qint64>("waitMs");
    // 7 failures: 120 s from the last; 50 s have passed on the wall clock.
    QTest::newRow("same clock") << qint64(0) << qint64(70'000);
    // The last failure now lies in the future: it counts as now, not as an hour's wait.
    QTest::newRow("clock set back an hour") << qint64(-3'600'000) << qint64(120'000);
    // With the wall clock an hour on, 3600 s have passed since the last failure, more than the 120
    // s wait, so no wait remains.
    QTest::newRow("clock set on an hour") << qint64(3'600'000) << qint64(0);
}

void TestLockProvider::backoffSurvivesARestart()
{
    QFETCH(qint64, wallShift);
    QFETCH(qint64, waitMs);
    LockFixture f;
    QVERIFY(f.withPin(QStringLiteral("1357")));
    for (int i = 0; i < 7; ++i) {
        // Each loop first waits out any remaining backoff, so every guess is checked and counted,
        // not refused. Seven failures give a 120 s wait, and after 50 s, 70 s are left.
        f.clock.advance(f.lock->retryInMs());
        QVERIFY(!f.unlock(QStringLiteral("0000")));
    }
    f.clock.advance(50'000);
    // After the restart the holder has only the stored wall time of the last failure, so the wall
    // shift decides the remaining wait.
    f.clock.setWallBy(wallShift);
    QVERIFY(f.restart());
    QCOMPARE(f.lock->failedAttempts(), 7);
    QCOMPARE(f.lock->retryInMs(), waitMs);
    if (waitMs > 0)
        QVERIFY(!f.unlock(QStringLiteral("1357")));
    f.clock.advance(waitMs);
    QVERIFY(f.unlock(QStringLiteral("1357")));
}

// Each write and delete that fails answers false and leaves what was there in force.
void TestLockProvider::failedWritesKeepTheOldState_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("failing");
    QTest::newRow("new PIN, hash write") << "setPin"
                                         << "w:lock_pin_hash";
    QTest::newRow("reset, hash delete") << "reset"
                                        << "d:lock_pin_hash";
    QTest::newRow("reset, salt delete") << "reset"
                                        << "d:lock_pin_salt";
    QTest::newRow("reset, failures delete") << "reset"
                                            << "d:lock_pin_failures";
    QTest::newRow("wrong PIN, failures write") << "wrong"
                                               << "w:lock_pin_failures";
}

void TestLockProvider::failedWritesKeepTheOldState()
{
    QFETCH(QString, operation);
    QFETCH(QString, failing);
    LockFixture f;
    QVERIFY(f.withPin(QStringLiteral("1111")));
    f.lock->setBiometricEnabled(true);
    QVERIFY(f.unlock(QStringLiteral("1111")));
    const QString stored = f.entry("lock_pin_hash");
    // The row code "w:" fails a write and "d:" fails a delete, each of the key after the prefix.
    const QString key = failing.mid(2);
    (failing.startsWith(QLatin1Char('w')) ? f.storage.failingWrites : f.storage.failingRemoves)
        .insert(key);

    if (operation == QLatin1String("setPin")) {
        KORVAN_AWAIT(set, f.lock->setPin(QStringLiteral("2222")));
        QVERIFY(!set);
        QVERIFY(f.newLog().contains("[lock] PIN not saved: injected"));
    } else if (operation == QLatin1String("reset")) {
        // The holder is locked first, so the checks below show that reset leaves it open even when
        // a delete fails. The salt row fails although withPin wrote no salt entry, so reset
        // attempts that delete as well.
        f.lock->lockNow();
        KORVAN_AWAIT(reset, f.lock->reset());
        QVERIFY(!reset);
        QVERIFY(f.newLog().contains(
            QStringLiteral("[lock] reset failed, %1 kept: injected").arg(key).toUtf8()));
        // The user proved who they are; the PIN and its settings stay.
        QVERIFY(!f.lock->locked());
        QVERIFY(f.lock->biometricEnabled());
    } else {
        f.lock->lockNow();
        for (int i = 0; i < 5; ++i)
            QVERIFY(!f.unlock(QStringLiteral("9999")));
        // Not stored, still in force for this run.
        QCOMPARE(f.lock->retryInSeconds(), 30);
        // The failure record was never written, yet the 30 s wait set in memory holds for this
        // run.
        QVERIFY(!f.storage.entries().contains(QStringLiteral("lock_pin_failures")));
        f.clock.advance(30'000);
    }
    QVERIFY(f.lock->pinSet());
    QCOMPARE(f.entry("lock_pin_hash"), stored);
    f.storage.failingWrites.clear();
    f.storage.failingRemoves.clear();
    // With the failures cleared, a restart shows that 1111 alone still opens and 2222 never
    // replaced it.
    QVERIFY(f.restart());
    QVERIFY(f.lock->locked());
    QVERIFY(!f.unlock(QStringLiteral("2222")));
    QVERIFY(f.unlock(QStringLiteral("1111")));
}

// reset() removes the PIN and biometric unlock; the policy and the connect check stay.
void TestLockProvider::resetKeepsPolicyAndConnectCheck()
{
    LockFixture f;
    f.storage.setEntry(QStringLiteral("lock_pin_hash"), oldHash);
    f.storage.setEntry(QStringLiteral("lock_pin_salt"), oldSalt);
    QVERIFY(f.restart());
    f.lock->setPolicy(LockProvider::After5m);
    f.lock->setRequireBiometricOnConnect(true);
    f.lock->setBiometricEnabled(true);
    // The wrong guess writes a failure record. The empty store after reset then shows that the
    // hash, the salt and the failure record have all gone.
    QVERIFY(!f.unlock(QStringLiteral("000000")));
    KORVAN_AWAIT(reset, f.lock->reset());
    QVERIFY(reset);
    QCOMPARE(f.lock->state(), LockProvider::Open);
    QVERIFY(!f.lock->pinSet());
    QVERIFY(!f.lock->biometricEnabled());
    QCOMPARE(f.lock->failedAttempts(), 0);
    QVERIFY(f.storage.entries().isEmpty());
    QVERIFY(f.restart());
    QCOMPARE(f.lock->state(), LockProvider::Open);
    // The policy and the connect check survive the restart, while biometric unlock stays off.
    QCOMPARE(f.lock->policy(), LockProvider::After5m);
    QVERIFY(f.lock->requireBiometricOnConnect());
    QVERIFY(!f.lock->biometricEnabled());
}

// A store that cannot be read is not a store without a PIN: locked, flagged, and each unlock
// reads again.
void TestLockProvider::unreadableStorageNeverOpens()
{
    LockFixture f;
    QVERIFY(f.withPin(QStringLiteral("8642")));
    // setFailReads makes every read fail. The holder then loads Locked with storageUnavailable
    // set.
    f.storage.setFailReads(true);
    QVERIFY(f.restart());
    QCOMPARE(f.lock->state(), LockProvider::Locked);
    QVERIFY(f.lock->storageUnavailable());
    QVERIFY(!f.unlock(QStringLiteral("8642")));
    QVERIFY(f.lock->locked());
    // With reads failing, the unlock is refused without counting a failure.
    QCOMPARE(f.lock->failedAttempts(), 0);
    f.storage.setFailReads(false);
    // Now that reads work, the wrong PIN is checked against an entry read again, which also clears
    // the flag.
    QVERIFY(!f.unlock(QStringLiteral("0000")));
    QVERIFY(!f.lock->storageUnavailable());
    QVERIFY(f.unlock(QStringLiteral("8642")));
    QCOMPARE(f.lock->state(), LockProvider::Open);

    // Without any PIN stored, the store answering again opens.
    KORVAN_AWAIT(reset, f.lock->reset());
    QVERIFY(reset);
    f.storage.setFailReads(true);
    QVERIFY(f.restart());
    QVERIFY(f.lock->locked());
    f.storage.setFailReads(false);
    // When reading again finds no PIN, any text opens the lock and no PIN is set.
    QVERIFY(f.unlock(QStringLiteral("0000")));
    QVERIFY(!f.lock->pinSet());

    // A fresh sign-in opens the lock kept for the store, and only that one.
    f.storage.setFailReads(true);
    QVERIFY(f.restart());
    // noteFreshSignIn opens a lock that is held only because the store failed. After a real PIN is
    // set and the holder restarts locked, a fresh sign-in leaves it locked.
    f.lock->noteFreshSignIn();
    QCOMPARE(f.lock->state(), LockProvider::Open);
    f.storage.setFailReads(false);
    QVERIFY(f.withPin(QStringLiteral("8642")));
    f.lock->noteFreshSignIn();
    QVERIFY(f.lock->locked());
}

void TestLockProvider::loadEndsWhenTheStoreHangs()
{
    TestEnvironment env;
    Preferences prefs(env.preferencesFile());
    HeldSecureStorage storage;
    ManualClock clock;
    ScriptedLocalAuthentication auth;
    LockSettings settings = quickSettings();
    // The 50 ms limit ends a load whose read is held unanswered.
    settings.storageLimit = 50ms;
    storage.hold();
    LockProvider lock(&prefs, &storage, &auth, &clock, settings);
    // Before load runs, the state is Loading.
    QCOMPARE(lock.state(), LockProvider::Loading);
    QVERIFY(awaitTask(lock.load()));
    // A store that never answered is treated like one that cannot be read: Locked and flagged.
    QCOMPARE(lock.state(), LockProvider::Locked);
    QVERIFY(lock.storageUnavailable());
    // Its late answer is heard: there is no PIN.
    QSignalSpy flag(&lock, &LockProvider::storageUnavailableChanged);
    storage.release();
    // The late answer holds no PIN, so the lock opens, and the flag changes exactly once.
    QTRY_COMPARE(lock.state(), LockProvider::Open);
    QVERIFY(!lock.storageUnavailable());
    QCOMPARE(flag.count(), 1);
    QVERIFY(!lock.pinSet());
}

// A late answer that holds a PIN keeps the lock; one that comes after a sign-in by hand does
// not close it again.
void TestLockProvider::lateAnswerWithAPinStaysLocked_data()
{
    QTest::addColumn<bool>("signedInMeanwhile");
    QTest::newRow("still locked") << false;
    QTest::newRow("signed in by hand before the load ended") << true;
}

void TestLockProvider::lateAnswerWithAPinStaysLocked()
{
    QFETCH(bool, signedInMeanwhile);
    TestEnvironment env;
    Preferences prefs(env.preferencesFile());
    HeldSecureStorage storage;
    // These old-form entries ensure a PIN exists when the held read finally answers.
    storage.setEntry(QStringLiteral("lock_pin_hash"), oldHash);
    storage.setEntry(QStringLiteral("lock_pin_salt"), oldSalt);
    ManualClock clock;
    ScriptedLocalAuthentication auth;
    LockSettings settings = quickSettings();
    settings.storageLimit = 50ms;
    storage.hold();
    LockProvider lock(&prefs, &storage, &auth, &clock, settings);
    auto loading = lock.load();
    if (signedInMeanwhile)
        lock.noteFreshSignIn();
    QVERIFY(awaitTask(std::move(loading)));
    QVERIFY(lock.storageUnavailable());
    QCOMPARE(lock.locked(), !signedInMeanwhile);
    storage.release();
    QTRY_VERIFY(!lock.storageUnavailable());
    QVERIFY(lock.pinSet());
    // The late answer makes the PIN known, and in both rows the lock keeps the state it had before
    // the answer.
    QCOMPARE(lock.locked(), !signedInMeanwhile);
}

void TestLockProvider::biometricUnlockAndConnectCheck_data()
{
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("unlocks");
    QTest::addColumn<bool>("connects");
    QTest::newRow("verified") << int(Outcome::Verified) << true << true << true;
    // With unlock off, a verified outcome does not open the lock, but the connect check still
    // passes.
    QTest::newRow("verified, unlock off") << int(Outcome::Verified) << false << false << true;
    QTest::newRow("cancelled") << int(Outcome::Cancelled) << true << false << false;
    QTest::newRow("failed") << int(Outcome::Failed) << true << false << false;
    QTest::newRow("unavailable") << int(Outcome::Unavailable) << true << false << false;
}

void TestLockProvider::biometricUnlockAndConnectCheck()
{
    QFETCH(int, outcome);
    QFETCH(bool, enabled);
    QFETCH(bool, unlocks);
    QFETCH(bool, connects);
    LockFixture f;
    QVERIFY(f.withPin(QStringLiteral("2580")));
    f.lock->setBiometricEnabled(enabled);
    // The same outcome is queued twice, so the result does not depend on whether the unlock
    // attempt asked the platform.
    f.auth.outcomes = {Outcome(outcome), Outcome(outcome)};
    KORVAN_AWAIT(unlocked, f.lock->tryUnlockWithBiometric(QStringLiteral("Unlock Korvan")));
    QCOMPARE(unlocked, unlocks);
    QCOMPARE(f.lock->locked(), !unlocks);
    // The check before connecting asks whatever the settings say.
    KORVAN_AWAIT(connect, f.lock->authenticateForConnect(QStringLiteral("Connect")));
    QCOMPARE(connect, connects);
}

void TestLockProvider::biometricAvailability_data()
{
    QTest::addColumn<bool>("supported");
    QTest::addColumn<bool>("biometrics");
    QTest::addColumn<bool>("kinds");
    QTest::addColumn<bool>("available");
    // Biometrics are available only when support, a biometric check and at least one kind are all
    // reported.
    QTest::newRow("all three") << true << true << true << true;
    QTest::newRow("not supported") << false << true << true << false;
    QTest::newRow("cannot check") << true << false << true << false;
    QTest::newRow("no kind") << true << true << false << false;
}

void TestLockProvider::biometricAvailability()
{
    QFETCH(bool, supported);
    QFETCH(bool, biometrics);
    QFETCH(bool, kinds);
    QFETCH(bool, available);
    LockFixture f;
    QVERIFY(f.restart());
    f.auth.supported = supported;
    f.auth.biometrics = biometrics;
    if (!kinds)
        f.auth.kinds.clear();
    KORVAN_AWAIT(answer, f.lock->biometricAvailable());
    QCOMPARE(answer, available);

    // A platform that does not answer is "no", in bounded time.
    f.settings.availabilityLimit = 50ms;
    QVERIFY(f.restart());
    f.auth.hold();
    KORVAN_AWAIT(late, f.lock->biometricAvailable());
    QVERIFY(!late);

    // This system's own answers unavailable to all of it.
    std::unique_ptr<LocalAuthentication> system = LocalAuthentication::system();
    LockProvider onSystem(&f.prefs, &f.storage, system.get(), &f.clock, f.settings);
    KORVAN_AWAIT(systemAnswer, onSystem.biometricAvailable());
    QVERIFY(!systemAnswer);
    // The connect check on this platform also answers false.
    KORVAN_AWAIT(systemConnect, onSystem.authenticateForConnect(QStringLiteral("Connect")));
    QVERIFY(!systemConnect);
}

void TestLockProvider::outsideActionsAnswerLocked()
{
    LockFixture f;
    f.lock = std::make_unique<LockProvider>(&f.prefs, &f.storage, &f.auth, &f.clock, f.settings);
    // A holder that is built but not loaded refuses outside actions with "locked". Once loaded
    // without a PIN, it refuses none.
    QCOMPARE(f.lock->outsideActionRefusal(), QStringLiteral("locked"));
    QVERIFY(awaitTask(f.lock->load()));
    QCOMPARE(f.lock->outsideActionRefusal(), QString());
    QVERIFY(f.withPin(QStringLiteral("2580")));
    // withPin restarts into a locked holder, which refuses again until the PIN is entered.
    QCOMPARE(f.lock->outsideActionRefusal(), QStringLiteral("locked"));
    QVERIFY(f.unlock(QStringLiteral("2580")));
    QCOMPARE(f.lock->outsideActionRefusal(), QString());
}

void TestLockProvider::noSecretInTheLog()
{
    LockFixture f;
    f.storage.setEntry(QStringLiteral("lock_pin_hash"), oldHash);
    f.storage.setEntry(QStringLiteral("lock_pin_salt"), oldSalt);
    QVERIFY(f.restart());
    // The steps below give the log a wrong guess, the rewrite to argon2id, a new PIN, a refused
    // PIN write and a failed read, all of which handle a secret.
    QVERIFY(!f.unlock(QStringLiteral("938271")));
    QVERIFY(f.unlock(QStringLiteral("482916")));
    QTRY_VERIFY(f.entry("lock_pin_hash").startsWith(QLatin1String("$argon2id$")));
    const QString argon = f.entry("lock_pin_hash");
    KORVAN_AWAIT(set, f.lock->setPin(QStringLiteral("716253")));
    QVERIFY(set);
    const QString newer = f.entry("lock_pin_hash");
    f.storage.failingWrites.insert(QStringLiteral("lock_pin_hash"));
    KORVAN_AWAIT(refused, f.lock->setPin(QStringLiteral("617253")));
    QVERIFY(!refused);
    f.storage.setFailReads(true);
    QVERIFY(!f.unlock(QStringLiteral("716253")));
    const QByteArray log = f.newLog();
    QVERIFY(log.contains("[lock]"));
    // For each argon2id entry, only the part after its first 30 characters is searched for.
    for (const QString &secret :
         {QStringLiteral("938271"), QStringLiteral("482916"), QStringLiteral("716253"),
          QStringLiteral("617253"), oldHash, oldSalt, argon.mid(30), newer.mid(30)})
        QVERIFY2(!log.contains(secret.toUtf8()), qPrintable(secret));
}

QTEST_GUILESS_MAIN(TestLockProvider)
#include "tst_lockprovider.moc"
