#include "platform/wholenumber.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {
const std::optional<qint64> none;
constexpr qint64 int64Min = std::numeric_limits<qint64>::min();
} // namespace

class TestWholeNumber : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void doubles_data();
    void doubles();
    void jsonNumbers_data();
    void jsonNumbers();
};

void TestWholeNumber::doubles_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<std::optional<qint64>>("truncated");
    QTest::addColumn<std::optional<qint64>>("exact");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("zero") << 0.0 << std::optional<qint64>(0) << std::optional<qint64>(0);
    QTest::newRow("fraction") << -2.7 << std::optional<qint64>(-2) << none;
    QTest::newRow("1e300") << 1e300 << none << none;
    QTest::newRow("-1e300") << -1e300 << none << none;
    QTest::newRow("NaN") << nan << none << none;
    QTest::newRow("infinity") << inf << none << none;
    QTest::newRow("-infinity") << -inf << none << none;
    QTest::newRow("2^53") << 9007199254740992.0 << std::optional<qint64>(9007199254740992)
                          << std::optional<qint64>(9007199254740992);
    // 2^53+1 has no double of its own: the nearest one above 2^53 names no single integer.
    QTest::newRow("2^53+2") << 9007199254740994.0 << std::optional<qint64>(9007199254740994)
                            << none;
    QTest::newRow("2^63") << 9223372036854775808.0 << none << none;
    QTest::newRow("-2^63") << -9223372036854775808.0 << std::optional<qint64>(int64Min) << none;
    QTest::newRow("below -2^63") << -9223372036854777856.0 << none << none;
}

void TestWholeNumber::doubles()
{
    QFETCH(double, value);
    QFETCH(std::optional<qint64>, truncated);
    QFETCH(std::optional<qint64>, exact);
    QCOMPARE(WholeNumber::truncated(value), truncated);
    QCOMPARE(WholeNumber::exact(value), exact);
}

void TestWholeNumber::jsonNumbers_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<std::optional<qint64>>("whole");
    QTest::addColumn<std::optional<qint64>>("truncated");
    QTest::newRow("integer") << QByteArray("42") << std::optional<qint64>(42)
                             << std::optional<qint64>(42);
    QTest::newRow("fraction") << QByteArray("42.9") << none << std::optional<qint64>(42);
    QTest::newRow("1e300") << QByteArray("1e300") << none << none;
    QTest::newRow("-1e300") << QByteArray("-1e300") << none << none;
    QTest::newRow("NaN-like text") << QByteArray("\"NaN\"") << none << none;
    QTest::newRow("Infinity text") << QByteArray("\"Infinity\"") << none << none;
    QTest::newRow("2^53+1") << QByteArray("9007199254740993")
                            << std::optional<qint64>(9007199254740993)
                            << std::optional<qint64>(9007199254740993);
    QTest::newRow("2^63-1") << QByteArray("9223372036854775807")
                            << std::optional<qint64>(std::numeric_limits<qint64>::max())
                            << std::optional<qint64>(std::numeric_limits<qint64>::max());
    QTest::newRow("2^63") << QByteArray("9223372036854775808") << none << none;
    QTest::newRow("-2^63") << QByteArray("-9223372036854775808") << std::optional<qint64>(int64Min)
                           << std::optional<qint64>(int64Min);
    QTest::newRow("1e3") << QByteArray("1e3") << std::optional<qint64>(1000)
                         << std::optional<qint64>(1000);
    QTest::newRow("boolean") << QByteArray("true") << none << none;
    QTest::newRow("null") << QByteArray("null") << none << none;
}

// Through the JSON parser, as every answer arrives.
void TestWholeNumber::jsonNumbers()
{
    QFETCH(QByteArray, text);
    QFETCH(std::optional<qint64>, whole);
    QFETCH(std::optional<qint64>, truncated);
    const QJsonValue value = QJsonDocument::fromJson("[" + text + "]").array().at(0);
    QCOMPARE(WholeNumber::fromJson(value), whole);
    QCOMPARE(WholeNumber::truncatedFromJson(value), truncated);
}

QTEST_GUILESS_MAIN(TestWholeNumber)
#include "tst_wholenumber.moc"
