#include "lock/pin.h"

#include <QTest>

class TestPin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void format_data();
    void format();
    void oldFormVector();
    void argon2idRoundTrip();
};

void TestPin::format_data()
{
    QTest::addColumn<QString>("pin");
    QTest::addColumn<bool>("valid");
    QTest::newRow("four digits") << QStringLiteral("1234") << true;
    QTest::newRow("six digits") << QStringLiteral("987650") << true;
    QTest::newRow("four repeated") << QStringLiteral("0000") << true;
    QTest::newRow("six repeated") << QStringLiteral("999999") << true;
    QTest::newRow("three digits") << QStringLiteral("123") << false;
    QTest::newRow("seven digits") << QStringLiteral("1234567") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("a letter") << QStringLiteral("12a4") << false;
    QTest::newRow("a space") << QStringLiteral("12 34") << false;
    QTest::newRow("full-width digits") << QStringLiteral("１２３４") << false;
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("١٢٣٤") << false;
    QTest::newRow("Persian digits") << QStringLiteral("۱۲۳۴") << false;
    // Five code units, four code points: the pair is no digit, and length counts units.
    QTest::newRow("surrogate pair") << QStringLiteral("123\U0001D7D8") << false;
    QTest::newRow("mathematical digit pair, six units")
        << QStringLiteral("12\U0001D7D9\U0001D7DA") << false;
    QTest::newRow("trailing newline") << QStringLiteral("1234\n") << false;
}

void TestPin::format()
{
    QFETCH(QString, pin);
    QFETCH(bool, valid);
    QCOMPARE(Pin::isValidFormat(pin), valid);
}

// Computed outside the code: printf '%s' 'q1Zf9sXb3LmK0pRt7uVw2A==:482916' | sha256sum
void TestPin::oldFormVector()
{
    const QString salt = QStringLiteral("q1Zf9sXb3LmK0pRt7uVw2A==");
    const QString stored =
        QStringLiteral("f28d63dbfc0b87aa379edf5725b7f046ab291caed5eb0c2be9d8757cccb8c77d");
    QCOMPARE(Pin::oldFormHash(salt, QStringLiteral("482916")), stored);
    QVERIFY(Pin::isOldForm(stored));
    QVERIFY(Pin::oldFormMatches(stored, salt, QStringLiteral("482916")));
    QVERIFY(!Pin::oldFormMatches(stored, salt, QStringLiteral("482917")));
    // No trimming, no other separator.
    QVERIFY(!Pin::oldFormMatches(stored, salt + QLatin1Char(' '), QStringLiteral("482916")));
    QVERIFY(!Pin::oldFormMatches(stored.toUpper(), salt, QStringLiteral("482916")));
    QVERIFY(!Pin::isOldForm(stored.toUpper()));
    QVERIFY(!Pin::isOldForm(stored.left(63)));
}

void TestPin::argon2idRoundTrip()
{
    const Pin::Cost cheap{1, 8192};
    const std::optional<QString> stored = Pin::derive(QStringLiteral("4829"), cheap);
    QVERIFY(stored);
    QVERIFY(stored->startsWith(QLatin1String("$argon2id$")));
    QVERIFY(!stored->contains(QLatin1String("4829")));
    QVERIFY(Pin::verify(*stored, QStringLiteral("4829")));
    QVERIFY(!Pin::verify(*stored, QStringLiteral("48290")));
    QVERIFY(!Pin::verify(*stored, QStringLiteral("482")));
    // A salt of its own each time.
    QVERIFY(Pin::derive(QStringLiteral("4829"), cheap) != stored);
    QVERIFY(!Pin::needsRehash(*stored, cheap));
    QVERIFY(Pin::needsRehash(*stored, Pin::Cost{2, 8192}));
    QVERIFY(Pin::needsRehash(*stored, Pin::defaultCost()));
    QVERIFY(!Pin::verify(QStringLiteral("not a hash"), QStringLiteral("4829")));
    QVERIFY(!Pin::verify(QString(), QStringLiteral("4829")));
}

QTEST_GUILESS_MAIN(TestPin)
#include "tst_pin.moc"
