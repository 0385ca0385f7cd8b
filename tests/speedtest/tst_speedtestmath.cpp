// The speed test's pure parts: the mode header, the latency figures, rates, the listen address
// and the stored history's form.
#include "speedtest/speedtestcontroller.h"
#include "speedtest/speedtesttypes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

class TestSpeedTestMath : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void modeHeader_data();
    void modeHeader();
    void latencyFigures_data();
    void latencyFigures();
    void uploadAverageFromTheCount();
    void listenAddress_data();
    void listenAddress();
    void historyRoundTrip();
    void historyReading_data();
    void historyReading();
    void overallProgress_data();
    void overallProgress();
};

void TestSpeedTestMath::modeHeader_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QByteArray>("header");
    QTest::newRow("0 becomes 1") << 0 << QByteArray("\x01\x01\x00\x00", 4);
    QTest::newRow("negative becomes 1") << -3 << QByteArray("\x01\x01\x00\x00", 4);
    QTest::newRow("3") << 3 << QByteArray("\x01\x03\x00\x00", 4);
    QTest::newRow("30") << 30 << QByteArray("\x01\x1e\x00\x00", 4);
    QTest::newRow("45 becomes 30") << 45 << QByteArray("\x01\x1e\x00\x00", 4);
}

void TestSpeedTestMath::modeHeader()
{
    QFETCH(int, seconds);
    QFETCH(QByteArray, header);
    QCOMPARE(SpeedTestMath::modeHeader(seconds), header);
}

void TestSpeedTestMath::latencyFigures_data()
{
    QTest::addColumn<QList<double>>("roundTrips");
    QTest::addColumn<double>("latency");
    QTest::addColumn<double>("jitter");
    QTest::newRow("none") << QList<double>{} << 0.0 << 0.0;
    QTest::newRow("one: no differences") << QList<double>{7} << 7.0 << 0.0;
    // Differences 2, 2, 4: their population deviation, not the round trips'.
    QTest::newRow("10 12 10 14") << QList<double>{10, 12, 10, 14} << 11.5 << std::sqrt(8.0 / 9.0);
    QTest::newRow("steady") << QList<double>{5, 5, 5} << 5.0 << 0.0;
    QTest::newRow("alternating: equal differences") << QList<double>{1, 3, 1, 3} << 2.0 << 0.0;
}

void TestSpeedTestMath::latencyFigures()
{
    QFETCH(QList<double>, roundTrips);
    QFETCH(double, latency);
    QFETCH(double, jitter);
    const auto figures = SpeedTestMath::latency(roundTrips);
    QCOMPARE(figures.latencyMs, latency);
    QVERIFY2(std::abs(figures.jitterMs - jitter) < 1e-9,
             qPrintable(QString::number(figures.jitterMs)));
}

void TestSpeedTestMath::uploadAverageFromTheCount()
{
    QCOMPARE(SpeedTestMath::mbps(4'000'000, 10'000'000), 3.2);
    QCOMPARE(SpeedTestMath::mbps(4'000'000, 0), 0.0);
    QCOMPARE(SpeedTestMath::fraction(4000, 8000), 0.5);
    QCOMPARE(SpeedTestMath::fraction(12000, 8000), 1.0);
}

void TestSpeedTestMath::listenAddress_data()
{
    QTest::addColumn<QString>("listen");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("failure");
    const auto badListen = [](const QString &s) {
        return QStringLiteral("invalid SOCKS listen \"%1\"").arg(s);
    };
    const auto badPort = [](const QString &s) {
        return QStringLiteral("invalid SOCKS port \"%1\"").arg(s);
    };
    QTest::newRow("host:port") << "127.0.0.1:1080"
                               << "127.0.0.1" << 1080 << QString();
    QTest::newRow("name:port") << "localhost:9"
                               << "localhost" << 9 << QString();
    QTest::newRow("[v6]:port") << "[::1]:1080"
                               << "::1" << 1080 << QString();
    QTest::newRow("host only") << "127.0.0.1"
                               << "" << 0 << badListen("127.0.0.1");
    QTest::newRow("three parts") << "a:1:2"
                                 << "" << 0 << badListen("a:1:2");
    QTest::newRow("bare v6") << "::1:1080"
                             << "" << 0 << badListen("::1:1080");
    QTest::newRow("empty host") << ":1080"
                                << "" << 0 << badListen(":1080");
    QTest::newRow("[v6] without port") << "[::1]"
                                       << "" << 0 << badListen("[::1]");
    QTest::newRow("[not v6]:port") << "[host]:1080"
                                   << "" << 0 << badListen("[host]:1080");
    QTest::newRow("port 0") << "127.0.0.1:0"
                            << "" << 0 << badPort("127.0.0.1:0");
    QTest::newRow("port missing") << "127.0.0.1:"
                                  << "" << 0 << badPort("127.0.0.1:");
    QTest::newRow("port not a number") << "127.0.0.1:x"
                                       << "" << 0 << badPort("127.0.0.1:x");
    QTest::newRow("port too large") << "127.0.0.1:70000"
                                    << "" << 0 << badPort("127.0.0.1:70000");
    QTest::newRow("[v6] port 0") << "[::1]:0"
                                 << "" << 0 << badPort("[::1]:0");
}

void TestSpeedTestMath::listenAddress()
{
    QFETCH(QString, listen);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, failure);
    try {
        const SocksListen parsed = SocksListen::parse(listen);
        QVERIFY2(failure.isEmpty(), "parsed an address that should fail");
        QCOMPARE(parsed.host, host);
        QCOMPARE(int(parsed.port), port);
    } catch (const SpeedTestFailure &e) {
        QCOMPARE(QString::fromUtf8(e.what()), failure);
    }
}

void TestSpeedTestMath::historyRoundTrip()
{
    SpeedTestResult result;
    result.timestamp = QDateTime(QDate(2025, 3, 1), QTime(14, 5, 9, 123));
    result.serverLabel = QStringLiteral("de1.example");
    result.serverAddress = QStringLiteral("de1.example:443");
    result.sample = {94.25, 120.5, 31.75, 40.0, 12.5, 0.943, std::nullopt};
    const QJsonArray stored = SpeedTestHistory::toJson({result});
    const QJsonObject entry = stored.at(0).toObject();
    QCOMPARE(entry.value("timestamp").toString(), QStringLiteral("2025-03-01T14:05:09.123000"));
    QCOMPARE(entry.value("sample").toObject().keys(),
             (QStringList{"download_mbps", "download_peak_mbps", "jitter_ms", "latency_ms",
                          "upload_mbps", "upload_peak_mbps"}));
    const QList<SpeedTestResult> read =
        SpeedTestHistory::fromJson(QJsonDocument(stored).toJson(), QDateTime());
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.at(0), result);

    // Six fractional digits from elsewhere read back to the millisecond; a timestamp that does
    // not parse is the current time.
    const QDateTime now(QDate(2026, 1, 15), QTime(12, 0));
    const auto other = SpeedTestHistory::fromJson(
        R"([{"timestamp":"2025-03-01T14:05:09.123456"},{"timestamp":"yesterday"}])", now);
    QCOMPARE(other.size(), 2);
    QCOMPARE(other.at(0).timestamp, QDateTime(QDate(2025, 3, 1), QTime(14, 5, 9, 123)));
    QCOMPARE(other.at(1).timestamp, now);
}

void TestSpeedTestMath::historyReading_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("count");
    QTest::newRow("not JSON") << QByteArray("speed") << 0;
    QTest::newRow("an object") << QByteArray(R"({"timestamp":"x"})") << 0;
    QTest::newRow("empty array") << QByteArray("[]") << 0;
    QTest::newRow("empty object: defaults") << QByteArray("[{}]") << 1;
    QTest::newRow("integers as reals")
        << QByteArray(R"([{"sample":{"download_mbps":94,"latency_ms":12}}])") << 1;
    QTest::newRow("entry not an object") << QByteArray(R"([{}, 3])") << 0;
    QTest::newRow("label a number") << QByteArray(R"([{}, {"server_label":5}])") << 0;
    QTest::newRow("timestamp a number") << QByteArray(R"([{"timestamp":5}])") << 0;
    QTest::newRow("number a text") << QByteArray(R"([{"sample":{"download_mbps":"94"}}])") << 0;
    QTest::newRow("sample not an object") << QByteArray(R"([{"sample":[]}])") << 0;
    QTest::newRow("error a number") << QByteArray(R"([{"sample":{"error":1}}])") << 0;
}

void TestSpeedTestMath::historyReading()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, count);
    const QDateTime now(QDate(2026, 1, 15), QTime(12, 0));
    const QList<SpeedTestResult> read = SpeedTestHistory::fromJson(stored, now);
    QCOMPARE(read.size(), count);
    if (QByteArray(QTest::currentDataTag()) == "empty object: defaults") {
        QCOMPARE(read.at(0).timestamp, now);
        QCOMPARE(read.at(0).serverLabel, QString());
        QCOMPARE(read.at(0).sample, SpeedTestSample{});
    }
    if (QByteArray(QTest::currentDataTag()) == "integers as reals") {
        QCOMPARE(read.at(0).sample.downloadMbps, 94.0);
        QCOMPARE(read.at(0).sample.latencyMs, 12.0);
    }
}

void TestSpeedTestMath::overallProgress_data()
{
    QTest::addColumn<SpeedTestPhase>("phase");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("total");
    QTest::addColumn<double>("overall");
    QTest::newRow("one server, idle") << SpeedTestPhase::Idle << 0.0 << 1 << 1 << 0.0;
    QTest::newRow("one server, latency half") << SpeedTestPhase::Latency << 0.5 << 1 << 1 << 0.1;
    QTest::newRow("one server, download half") << SpeedTestPhase::Download << 0.5 << 1 << 1 << 0.4;
    QTest::newRow("one server, upload done") << SpeedTestPhase::Upload << 1.0 << 1 << 1 << 1.0;
    QTest::newRow("one server, done") << SpeedTestPhase::Done << 0.0 << 1 << 1 << 1.0;
    QTest::newRow("one server, error") << SpeedTestPhase::Error << 0.7 << 1 << 1 << 0.0;
    QTest::newRow("2 of 4, download half") << SpeedTestPhase::Download << 0.5 << 2 << 4 << 0.35;
    QTest::newRow("3 of 3, done") << SpeedTestPhase::Done << 0.0 << 3 << 3 << 1.0;
    QTest::newRow("index 0 of 2 counts as the first")
        << SpeedTestPhase::Latency << 1.0 << 0 << 2 << 0.1;
    QTest::newRow("index past the total is held") << SpeedTestPhase::Idle << 0.0 << 5 << 2 << 1.0;
}

void TestSpeedTestMath::overallProgress()
{
    QFETCH(SpeedTestPhase, phase);
    QFETCH(double, fraction);
    QFETCH(int, index);
    QFETCH(int, total);
    QFETCH(double, overall);
    QVERIFY(qFuzzyCompare(1 + SpeedTestController::overall(phase, fraction, index, total),
                          1 + overall));
}

QTEST_GUILESS_MAIN(TestSpeedTestMath)
#include "tst_speedtestmath.moc"
