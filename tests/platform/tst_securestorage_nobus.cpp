#include "platform/keychainsecurestorage.h"
#include "support/awaittask.h"

#include <QTest>

using TestSupport::awaitTask;

// Run with no reachable session bus, so there is no Secret Service.
class TestSecureStorageNoBus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keychainFailureIsReported();
};

// A write must be reported as failed, never pretend to succeed.
void TestSecureStorageNoBus::keychainFailureIsReported()
{
    KeychainSecureStorage s(QStringLiteral("korvan-test-nobus"));
    KORVAN_AWAIT(w, s.write(QStringLiteral("token"), QStringLiteral("v")));
    QVERIFY(!w.ok);
    QVERIFY(!w.error.code.isEmpty());
    KORVAN_AWAIT(r, s.read(QStringLiteral("token")));
    QVERIFY(!r.ok);
    QVERIFY(!r.value.has_value());
}

QTEST_GUILESS_MAIN(TestSecureStorageNoBus)
#include "tst_securestorage_nobus.moc"
