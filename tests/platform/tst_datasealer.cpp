#include "platform/datasealer.h"
#include "platform/memorysecurestorage.h"
#include "support/awaittask.h"
#include "support/heldsecurestorage.h"

#include <QCoroTimer>
#include <QTest>
#include <QTimer>

#include <memory>

using TestSupport::awaitTask;

namespace {

// Answers reads only after a pause, so two callers overlap.
class SlowStorage : public MemorySecureStorage {
public:
    int reads = 0;
    QCoro::Task<SecureRead> read(QString key) override
    {
        ++reads;
        QTimer pause;
        pause.start(20);
        co_await pause;
        SecureRead result = co_await MemorySecureStorage::read(key);
        co_return result;
    }
};

} // namespace

class TestDataSealer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sealsAndOpensAcrossInstances();
    void rejectsDamagedAndForeignTexts();
    void concurrentCallersShareOneKey();
    void failingStorageLeavesNoKey();
    void unreadableKeyIsNeverReplaced();
    void destroyedWhileReadingTheKey();
};

void TestDataSealer::sealsAndOpensAcrossInstances()
{
    MemorySecureStorage storage;
    DataSealer first(&storage);
    QVERIFY(!first.seal(QStringLiteral("x")));
    KORVAN_AWAIT(ok, first.ensureKey());
    QVERIFY(ok);
    const QString plain = QStringLiteral("psk ✓ with ünïcode");
    const auto sealed = first.seal(plain);
    QVERIFY(sealed && DataSealer::isSealed(*sealed));
    QVERIFY(!sealed->contains(plain));
    QVERIFY(first.seal(plain) != sealed); // fresh nonce every time

    // The next run finds the same key and opens what the last one sealed.
    DataSealer second(&storage);
    KORVAN_AWAIT(ok2, second.ensureKey());
    QVERIFY(ok2);
    QCOMPARE(second.open(*sealed), plain);
    QCOMPARE(second.open(*second.seal(QString())), QString());
}

void TestDataSealer::rejectsDamagedAndForeignTexts()
{
    MemorySecureStorage storage;
    DataSealer sealer(&storage);
    KORVAN_AWAIT(ok, sealer.ensureKey());
    QVERIFY(ok);
    const QString sealed = *sealer.seal(QStringLiteral("secret"));

    MemorySecureStorage otherStorage;
    DataSealer other(&otherStorage);
    KORVAN_AWAIT(ok2, other.ensureKey());
    QVERIFY(ok2);

    // Inside the ciphertext, away from base64 padding bits that decode to nothing.
    QString flipped = sealed;
    const qsizetype at = sealed.size() / 2;
    flipped[at] = flipped.at(at) == u'A' ? u'B' : u'A';
    for (const QString &text : {flipped, sealed.left(10), QStringLiteral("secret"),
                                QStringLiteral("ks1:"), QStringLiteral("ks1:!!!not base64")})
        QVERIFY2(!sealer.open(text), qPrintable(text));
    QVERIFY(!other.open(sealed));
}

void TestDataSealer::concurrentCallersShareOneKey()
{
    SlowStorage storage;
    DataSealer sealer(&storage);
    bool a = false;
    bool b = false;
    int done = 0;
    auto first = [&]() -> QCoro::Task<void> {
        a = co_await sealer.ensureKey();
        ++done;
    };
    auto second = [&]() -> QCoro::Task<void> {
        b = co_await sealer.ensureKey();
        ++done;
    };
    auto t1 = first();
    auto t2 = second();
    QTRY_COMPARE(done, 2);
    QVERIFY(a && b);
    QCOMPARE(storage.reads, 1);
    QCOMPARE(storage.entries().size(), 1);
}

void TestDataSealer::failingStorageLeavesNoKey()
{
    MemorySecureStorage storage;
    storage.setFailWrites(true);
    DataSealer sealer(&storage);
    KORVAN_AWAIT(ok, sealer.ensureKey());
    QVERIFY(!ok);
    QVERIFY(!sealer.hasKey());
    QVERIFY(!sealer.seal(QStringLiteral("x")));

    // A damaged stored key is replaced once storage works again.
    storage.setFailWrites(false);
    storage.setEntry(QString::fromLatin1(DataSealer::keyName), QStringLiteral("c2hvcnQ="));
    KORVAN_AWAIT(ok2, sealer.ensureKey());
    QVERIFY(ok2);
    QVERIFY(storage.entries().value(QString::fromLatin1(DataSealer::keyName)) !=
            QStringLiteral("c2hvcnQ="));
}

// A key that cannot be read may still exist: writing a new one would orphan everything the
// stored one sealed.
void TestDataSealer::unreadableKeyIsNeverReplaced()
{
    MemorySecureStorage storage;
    DataSealer first(&storage);
    KORVAN_AWAIT(ok, first.ensureKey());
    QVERIFY(ok);
    const QString sealed = *first.seal(QStringLiteral("secret"));
    const QString key = storage.entries().value(QString::fromLatin1(DataSealer::keyName));

    storage.setFailReads(true); // writes still work
    DataSealer second(&storage);
    KORVAN_AWAIT(ok2, second.ensureKey());
    QVERIFY(!ok2);
    QVERIFY(!second.hasKey());
    QVERIFY(!second.seal(QStringLiteral("x")));
    QCOMPARE(storage.entries().value(QString::fromLatin1(DataSealer::keyName)), key);

    storage.setFailReads(false);
    KORVAN_AWAIT(ok3, second.ensureKey());
    QVERIFY(ok3);
    QCOMPARE(second.open(sealed), QStringLiteral("secret"));
}

// The sealer may go while secure storage still has its read; the late answer touches nothing
// of it (run under the sanitizer build).
void TestDataSealer::destroyedWhileReadingTheKey()
{
    HeldSecureStorage storage;
    storage.hold();
    auto sealer = std::make_unique<DataSealer>(&storage);
    bool finished = false;
    bool result = true;
    auto waiter = [](DataSealer *s, bool *finished, bool *result) -> QCoro::Task<void> {
        *result = co_await s->ensureKey();
        *finished = true;
    };
    auto first = waiter(sealer.get(), &finished, &result);
    QVERIFY(!finished);
    sealer.reset();
    storage.release();
    QTRY_VERIFY(finished);
    QVERIFY(!result);
}

QTEST_GUILESS_MAIN(TestDataSealer)
#include "tst_datasealer.moc"
