/*
 * Drives three secure storage backends through the same read, write and remove calls, each awaited
 * to a result carrying ok, a value for reads, and an error code and message. The in-memory store
 * is switched into failing modes to show that failures report an error and leave stored data
 * untouched. A bounded wrapper over a store that can hold its answers shows calls ending with
 * "timed_out" at the limit. The keychain store is exercised against a live Secret Service under a
 * fresh service name.
 */
#include "platform/keychainsecurestorage.h"
#include "platform/memorysecurestorage.h"
#include "support/awaittask.h"
#include "support/heldsecurestorage.h"

#include <QTest>
#include <QUuid>

using TestSupport::awaitTask;

class TestSecureStorage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void memoryRoundTripAndFailures();
    void boundedCallsEndAtTheirLimit();
    void keychainRoundTrip();
};

void TestSecureStorage::memoryRoundTripAndFailures()
{
    MemorySecureStorage s;
    KORVAN_AWAIT(w, s.write(QStringLiteral("k"), QStringLiteral("v")));
    QVERIFY(w.ok);
    KORVAN_AWAIT(r, s.read(QStringLiteral("k")));
    QVERIFY(r.ok);
    QCOMPARE(r.value, QStringLiteral("v"));

    // While writes fail, the write must carry an error code, and the earlier value "v" must still
    // be in entries.
    s.setFailWrites(true);
    KORVAN_AWAIT(w2, s.write(QStringLiteral("k"), QStringLiteral("other")));
    QVERIFY(!w2.ok);
    QVERIFY(!w2.error.code.isEmpty());
    QCOMPARE(s.entries().value(QStringLiteral("k")), QStringLiteral("v"));

    s.setFailReads(true);
    KORVAN_AWAIT(r2, s.read(QStringLiteral("k")));
    QVERIFY(!r2.ok);
    // A failed read carries no value. This keeps a failure apart from a missing key, which reads
    // as ok with no value.
    QVERIFY(!r2.value.has_value());

    s.setFailDeletes(true);
    KORVAN_AWAIT(d, s.remove(QStringLiteral("k")));
    QVERIFY(!d.ok);
    // Deletes and reads are switched back on, so the remove succeeds and the read that follows can
    // confirm the key is gone.
    s.setFailDeletes(false);
    s.setFailReads(false);
    KORVAN_AWAIT(d2, s.remove(QStringLiteral("k")));
    QVERIFY(d2.ok);
    KORVAN_AWAIT(r3, s.read(QStringLiteral("k")));
    QVERIFY(r3.ok && !r3.value.has_value());
}

// A keyring that never answers fails each call at the limit; one that answers in time is
// passed through; late answers go nowhere, and a call outlives the copy it was made through.
void TestSecureStorage::boundedCallsEndAtTheirLimit()
{
    using namespace std::chrono_literals;
    HeldSecureStorage inner;
    inner.setEntry(QStringLiteral("k"), QStringLiteral("v"));
    // Each call through bounded gets 50 ms before it is reported as failed.
    BoundedSecureStorage bounded(&inner, 50ms);
    KORVAN_AWAIT(r, bounded.read(QStringLiteral("k")));
    QVERIFY(r.ok);
    QCOMPARE(r.value, QStringLiteral("v"));

    // From here the inner store holds every answer. Each of the three calls ends at 50 ms with
    // "timed_out", while all three stay queued inside, as waiting() shows.
    inner.hold();
    KORVAN_AWAIT(late, bounded.read(QStringLiteral("k")));
    QVERIFY(!late.ok);
    QVERIFY(!late.value);
    QCOMPARE(late.error.code, QStringLiteral("timed_out"));
    KORVAN_AWAIT(w, bounded.write(QStringLiteral("k"), QStringLiteral("w")));
    QVERIFY(!w.ok);
    QCOMPARE(w.error.code, QStringLiteral("timed_out"));
    KORVAN_AWAIT(d, bounded.remove(QStringLiteral("other")));
    QVERIFY(!d.ok);
    QCOMPARE(d.error.code, QStringLiteral("timed_out"));
    QCOMPARE(inner.waiting(), 3);
    // Releasing answers the held calls after their waiters have left; waiting() dropping to 0
    // shows they are drained.
    inner.release();
    QCOMPARE(inner.waiting(), 0);

    // The copy shares the inner store. The read started through it must still finish after the
    // copy is destroyed. It sees "w" because the timed-out write was still applied on release.
    auto copy = std::make_unique<BoundedSecureStorage>(bounded);
    inner.hold();
    auto call = copy->read(QStringLiteral("k"));
    copy.reset();
    inner.release();
    KORVAN_AWAIT(answered, std::move(call));
    QVERIFY(answered.ok);
    QCOMPARE(answered.value, QStringLiteral("w"));

    // Without an inner store, a read reports failure rather than a value.
    BoundedSecureStorage none(nullptr);
    KORVAN_AWAIT(nothing, none.read(QStringLiteral("k")));
    QVERIFY(!nothing.ok);
}

// Against the real Secret Service that the test command starts (gnome-keyring in a private
// D-Bus session).
void TestSecureStorage::keychainRoundTrip()
{
    // A fresh random service name for each run keeps entries from earlier runs out of this one.
    const QString service =
        QStringLiteral("korvan-test-") + QUuid::createUuid().toString(QUuid::Id128);
    KeychainSecureStorage s(service);
    const QString value = QStringLiteral("secret ✓ with spaces and ünïcode");

    // Reading before any write checks that the service is reachable. A missing entry must read as
    // ok with no value, so a failure here points at the environment.
    KORVAN_AWAIT(missing, s.read(QStringLiteral("token")));
    QVERIFY2(missing.ok, qPrintable(QStringLiteral("Secret Service unavailable (%1: %2); run the "
                                                   "suite through scripts/test")
                                        .arg(missing.error.code, missing.error.message)));
    QVERIFY(!missing.value.has_value());

    KORVAN_AWAIT(w, s.write(QStringLiteral("token"), value));
    QVERIFY2(w.ok, qPrintable(w.error.message));
    KORVAN_AWAIT(overwrite, s.write(QStringLiteral("token"), value + QStringLiteral("2")));
    QVERIFY(overwrite.ok);
    // A new instance with the same service name reads the overwritten value, which shows the value
    // lives outside the object and the second write replaced the first.
    KORVAN_AWAIT(r, KeychainSecureStorage(service).read(QStringLiteral("token")));
    QVERIFY(r.ok);
    QCOMPARE(r.value, value + QStringLiteral("2"));

    KORVAN_AWAIT(d, s.remove(QStringLiteral("token")));
    QVERIFY(d.ok);
    KORVAN_AWAIT(gone, s.read(QStringLiteral("token")));
    QVERIFY(gone.ok && !gone.value.has_value());
    // A second remove of the already deleted key must also succeed.
    KORVAN_AWAIT(d2, s.remove(QStringLiteral("token")));
    QVERIFY2(d2.ok, "deleting a missing entry succeeds");
}

QTEST_GUILESS_MAIN(TestSecureStorage)
#include "tst_securestorage.moc"
