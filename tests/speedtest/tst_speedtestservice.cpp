// The speed-test engine against the stand-in core's SOCKS5 listener and measurement service,
// with its measurement faults and short durations.
#include "speedtestfixture.h"

#include "platform/preferences.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

namespace {

using Phase = SpeedTestPhase;

QString errorOf(const SpeedTestResult &r)
{
    return r.sample.error.value_or(QString());
}

bool allZero(const SpeedTestSample &s)
{
    return s.downloadMbps == 0 && s.downloadPeakMbps == 0 && s.uploadMbps == 0 &&
           s.uploadPeakMbps == 0 && s.latencyMs == 0 && s.jitterMs == 0;
}

// A wall clock that steps an hour back on every reading, as a time sync might; the steady side
// is the real one.
class SteppingClock : public Clock {
public:
    [[nodiscard]] QDateTime now() const override { return m_start.addSecs(-3600 * ++m_readings); }
    QDateTime m_start{QDate(2026, 6, 1), QTime(12, 0)};
    mutable int m_readings = 0;
};

// Runs a step that returns a value; fails the test when it does not finish.
template <typename T> std::optional<T> step(QCoro::Task<T> task, int timeoutMs = 15000)
{
    return TestSupport::awaitTask(std::move(task), timeoutMs);
}

// The phases the events passed through, each once, in order.
QList<Phase> phasesOf(const QList<SpeedTestProgress> &events)
{
    QList<Phase> phases;
    for (const SpeedTestProgress &e : events)
        if (phases.isEmpty() || phases.last() != e.phase)
            phases << e.phase;
    return phases;
}

// The measurement service's three exchanges on loopback ports, standing in for the address a
// system-wide core routes into its interface.
class LoopbackMeasurement : public QObject {
public:
    LoopbackMeasurement()
    {
        for (QTcpServer *server : {&download, &upload, &echo}) {
            server->listen(QHostAddress::LocalHost);
            QObject::connect(server, &QTcpServer::newConnection, this, [this, server] {
                while (QTcpSocket *socket = server->nextPendingConnection())
                    serve(server, socket);
            });
        }
    }

    QTcpServer download, upload, echo;
    QList<QByteArray> headers;
    static constexpr qint64 downloadTotal = 4 * 1024 * 1024;
    static constexpr qint64 answeredCount = 2'000'000;

private:
    void serve(QTcpServer *server, QTcpSocket *socket)
    {
        socket->setParent(this);
        auto header = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [=, this] {
            if (header->size() < 4) {
                header->append(socket->read(4 - header->size()));
                if (header->size() < 4)
                    return;
                headers << *header;
                started(server, socket);
            }
            const QByteArray data = socket->readAll();
            if (server == &echo)
                socket->write(data);
        });
    }

    void started(QTcpServer *server, QTcpSocket *socket)
    {
        if (server == &download) {
            auto sent = std::make_shared<qint64>(0);
            const QByteArray block(256 * 1024, 'd');
            auto topUp = [=] {
                while (*sent < downloadTotal && socket->bytesToWrite() < 2 * block.size()) {
                    socket->write(block);
                    *sent += block.size();
                }
                if (*sent >= downloadTotal && socket->bytesToWrite() == 0)
                    socket->disconnectFromHost();
            };
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, topUp);
            topUp();
        } else if (server == &upload) {
            // Answers after the second the header asked for.
            QTimer::singleShot(1000, socket, [socket] {
                char count[8];
                qToBigEndian<qint64>(answeredCount, count);
                socket->write(count, 8);
            });
        }
    }
};

} // namespace

class TestSpeedTestService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(TunnelFixture::ffi()->init()); }
    void fullRunIsMeasuredAndStored();
    void eventsBeforeTheListenerAreKept();
    void cancelledListenerHearsNothingMore();
    void failures_data();
    void failures();
    void echoFaults_data();
    void echoFaults();
    void stalledDownloadEndsAtItsLimit();
    void uploadCount_data();
    void uploadCount();
    void paced_data();
    void paced();
    void ipv6Listener();
    void directPathReachesTheInjectedAddress();
    void oneMeasurementAtATime();
    void wallClockStepsLeaveIntervalsAlone();
    void historyKeepsTheNewestTen();
    void unreadableHistoryReadsEmpty();
};

void TestSpeedTestService::fullRunIsMeasuredAndStored()
{
    SpeedTestFixture f;
    const QString listen = f.connect();
    QVERIFY(!listen.isEmpty());
    const auto out = f.runOnce(listen);

    QCOMPARE(out.results.size(), 1);
    const SpeedTestResult &r = out.results.at(0);
    QCOMPARE(errorOf(r), QString());
    QVERIFY2(r.sample.downloadMbps > 0 && r.sample.downloadPeakMbps > 0, "no download figures");
    QVERIFY2(r.sample.uploadMbps > 0 && r.sample.uploadPeakMbps > 0, "no upload figures");
    QVERIFY2(r.sample.latencyMs > 0 && r.sample.jitterMs >= 0, "no latency figures");
    QCOMPARE(r.serverLabel, QStringLiteral("test.example"));
    QCOMPARE(r.serverAddress, QStringLiteral("test.example:443"));

    QCOMPARE(phasesOf(out.events),
             (QList<Phase>{Phase::Latency, Phase::Download, Phase::Upload, Phase::Done}));
    QCOMPARE(out.events.first(), (SpeedTestProgress{Phase::Latency, 0, 0}));
    QCOMPARE(out.events.last(), (SpeedTestProgress{Phase::Done, 0, 0}));
    QCOMPARE(out.ends, 1);
    int rates = 0;
    for (const SpeedTestProgress &e : out.events) {
        QVERIFY(e.fraction >= 0 && e.fraction <= 1);
        if (e.mbps > 0)
            ++rates;
    }
    // Two phases of about a second each, at most one report per 250 ms.
    QVERIFY2(rates >= 2 && rates <= 14, qPrintable(QString::number(rates)));

    const QList<SpeedTestResult> history = f.service.loadHistory();
    QCOMPARE(history.size(), 1);
    QCOMPARE(history.at(0).sample, r.sample);
    QCOMPARE(history.at(0).timestamp, r.timestamp);
}

void TestSpeedTestService::eventsBeforeTheListenerAreKept()
{
    SpeedTestFixture f;
    const QString listen = f.connect();
    QVERIFY(!listen.isEmpty());
    QList<SpeedTestResult> results;
    const auto run = f.service.run(QStringLiteral("a:1"), QStringLiteral("a"), listen,
                                   [&](const SpeedTestResult &r) { results << r; });
    QVERIFY(SpeedTestFixture::waitFor(run));
    QCOMPARE(results.size(), 1);

    QList<SpeedTestProgress> events;
    int ends = 0;
    run->listen(
        &f.m_context, [&](const SpeedTestProgress &e) { events << e; }, [&] { ++ends; });
    QCOMPARE(phasesOf(events),
             (QList<Phase>{Phase::Latency, Phase::Download, Phase::Upload, Phase::Done}));
    QCOMPARE(ends, 1);
    run->emitEvent({Phase::Download, 5, 0.5});
    QCOMPARE(events.last().phase, Phase::Done);
}

void TestSpeedTestService::cancelledListenerHearsNothingMore()
{
    SpeedTestFixture f;
    const QString listen = f.connect();
    QVERIFY(!listen.isEmpty());
    QList<SpeedTestResult> results;
    const auto run = f.service.run(QStringLiteral("a:1"), QStringLiteral("a"), listen,
                                   [&](const SpeedTestResult &r) { results << r; });
    QList<SpeedTestProgress> events;
    int ends = 0;
    run->listen(
        &f.m_context,
        [&](const SpeedTestProgress &e) {
            events << e;
            if (e.phase == Phase::Download)
                run->cancel();
        },
        [&] { ++ends; });
    QVERIFY(SpeedTestFixture::waitFor(run));
    QCOMPARE(events.last(), (SpeedTestProgress{Phase::Download, 0, 0}));
    QCOMPARE(ends, 0);
    // The measurement went on to its end.
    QCOMPARE(results.size(), 1);
    QCOMPARE(errorOf(results.at(0)), QString());
    QCOMPARE(f.service.loadHistory().size(), 1);
}

void TestSpeedTestService::failures_data()
{
    QTest::addColumn<QString>("listen"); // "core": the core's own
    QTest::addColumn<QJsonObject>("faults");
    QTest::addColumn<QString>("error");
    QTest::newRow("host without port")
        << "127.0.0.1" << QJsonObject() << R"(Exception: invalid SOCKS listen "127.0.0.1")";
    QTest::newRow("port 0") << "127.0.0.1:0" << QJsonObject()
                            << R"(Exception: invalid SOCKS port "127.0.0.1:0")";
    QTest::newRow("port not a number") << "127.0.0.1:socks" << QJsonObject()
                                       << R"(Exception: invalid SOCKS port "127.0.0.1:socks")";
    QTest::newRow("greeting refused") << "core" << QJsonObject{{"socks_refuse_greeting", true}}
                                      << "Exception: SOCKS5 no-auth not accepted";
    QTest::newRow("CONNECT refused") << "core" << QJsonObject{{"socks_connect_reply", 5}}
                                     << "Exception: SOCKS5 CONNECT failed (rep=5)";
    QTest::newRow("CONNECT general failure") << "core" << QJsonObject{{"socks_connect_reply", 1}}
                                             << "Exception: SOCKS5 CONNECT failed (rep=1)";
    QTest::newRow("echo never answered") << "core" << QJsonObject{{"measure_echo_silent", true}}
                                         << "Exception: timed out after 300ms";
    QTest::newRow("nothing listening")
        << "closed" << QJsonObject() << "Exception: Connection refused";
}

void TestSpeedTestService::failures()
{
    QFETCH(QString, listen);
    QFETCH(QJsonObject, faults);
    QFETCH(QString, error);
    SpeedTestFixture f;
    const QString coreListen = f.connect();
    QVERIFY(!coreListen.isEmpty());
    f.setFaults(faults);
    if (listen == "core") {
        listen = coreListen;
    } else if (listen == "closed") {
        QTcpServer gone;
        QVERIFY(gone.listen(QHostAddress::LocalHost));
        listen = QStringLiteral("127.0.0.1:%1").arg(gone.serverPort());
    }
    SpeedTestSettings settings = SpeedTestFixture::shortSettings();
    settings.probeLimit = 300ms; // below the service's own second
    SpeedTestService service(&f.bridge, &f.prefs, settings);

    const auto out = f.runOnce(listen, &service);
    QCOMPARE(out.results.size(), 1);
    QCOMPARE(errorOf(out.results.at(0)), error);
    QVERIFY(allZero(out.results.at(0).sample));
    QCOMPARE(out.events.last(), (SpeedTestProgress{Phase::Error, 0, 0}));
    QCOMPARE(out.ends, 1);
    QVERIFY(!f.prefs.contains(SpeedTestHistory::preferenceKey));
}

void TestSpeedTestService::echoFaults_data()
{
    QTest::addColumn<QJsonObject>("faults");
    QTest::addColumn<int>("roundTrips");
    QTest::newRow("answered") << QJsonObject() << 12;
    QTest::newRow("all at once") << QJsonObject{{"measure_echo_burst", 13}} << 12;
    QTest::newRow("closed after the first") << QJsonObject{{"measure_echo_close_after", 1}} << 0;
    QTest::newRow("closed after five") << QJsonObject{{"measure_echo_close_after", 5}} << 4;
}

void TestSpeedTestService::echoFaults()
{
    QFETCH(QJsonObject, faults);
    QFETCH(int, roundTrips);
    SpeedTestFixture f;
    const QString listen = f.connect();
    QVERIFY(!listen.isEmpty());
    f.setFaults(faults);
    const auto ping = step(SpeedTestSteps::_runPing(listen, SpeedTestFixture::shortSettings()));
    QVERIFY(ping.has_value());
    QCOMPARE(ping->roundTripsMs.size(), roundTrips);
    if (roundTrips == 0) {
        QCOMPARE(ping->latencyMs, 0.0);
        QCOMPARE(ping->jitterMs, 0.0);
    }
}

void TestSpeedTestService::stalledDownloadEndsAtItsLimit()
{
    SpeedTestFixture f;
    const QString listen = f.connect();
    QVERIFY(!listen.isEmpty());
    f.setFaults({{"measure_download_stall_after", 100000}});
    SpeedTestSettings settings = SpeedTestFixture::shortSettings();
    settings.downloadLimit = 400ms;
    const auto down = step(SpeedTestSteps::_runDownload(listen, {}, settings));
    QVERIFY(down.has_value());
    QCOMPARE(down->bytes, qint64(100000));
    QVERIFY(down->averageMbps > 0);
}

void TestSpeedTestService::uploadCount_data()
{
    QTest::addColumn<QJsonObject>("faults");
    QTest::addColumn<qint64>("bytes"); // -1: the client's own count
    QTest::newRow("the service's count")
        << QJsonObject{{"measure_upload_count", 4000000}} << qint64(4000000);
    QTest::newRow("no count") << QJsonObject{{"measure_upload_no_count", true}} << qint64(-1);
    // A longer reply than the IPv4 form: none of it may be read as the count.
    QTest::newRow("IPv6 bound address")
        << QJsonObject{{"measure_upload_count", 4000000}, {"socks_bound_address", "ipv6"}}
        << qint64(4000000);
    QTest::newRow("domain bound address")
        << QJsonObject{{"measure_upload_count", 4000000}, {"socks_bound_address", "domain"}}
        << qint64(4000000);
}

void TestSpeedTestService::uploadCount()
{
    QFETCH(QJsonObject, faults);
    QFETCH(qint64, bytes);
    SpeedTestFixture f;
    const QString listen = f.connect();
    QVERIFY(!listen.isEmpty());
    f.setFaults(faults);
    SpeedTestSettings settings = SpeedTestFixture::shortSettings();
    settings.countLimit = 400ms;
    const auto up = step(SpeedTestSteps::_runUpload(listen, {}, settings));
    QVERIFY(up.has_value());
    if (bytes >= 0) {
        QCOMPARE(up->bytes, bytes);
    } else {
        QVERIFY(up->bytes > 0);
        QCOMPARE(up->bytes % (64 * 1024), 0);
    }
    QVERIFY(up->averageMbps > 0);
}

void TestSpeedTestService::paced_data()
{
    QTest::addColumn<bool>("download");
    QTest::newRow("download") << true;
    QTest::newRow("upload") << false;
}

void TestSpeedTestService::paced()
{
    QFETCH(bool, download);
    constexpr qint64 pace = 40'000'000;
    SpeedTestFixture f;
    const QString listen = f.connect();
    QVERIFY(!listen.isEmpty());
    f.setFaults({{download ? "measure_download_bps" : "measure_upload_bps", pace}});
    const SpeedTestSettings settings = SpeedTestFixture::shortSettings();
    const auto moved = download ? step(SpeedTestSteps::_runDownload(listen, {}, settings))
                                : step(SpeedTestSteps::_runUpload(listen, {}, settings));
    QVERIFY(moved.has_value());
    // Paced at the service, so the average cannot pass the pace by much, and loopback reaches it.
    QVERIFY2(moved->averageMbps > 0.5 * pace / 1e6 && moved->averageMbps < 1.15 * pace / 1e6,
             qPrintable(QString::number(moved->averageMbps)));
}

void TestSpeedTestService::ipv6Listener()
{
    SpeedTestFixture f;
    const QString listen = f.connect(QStringLiteral("[::1]:0"));
    QVERIFY2(listen.startsWith(QStringLiteral("[::1]:")), qPrintable(listen));
    const auto out = f.runOnce(listen);
    QCOMPARE(out.results.size(), 1);
    QCOMPARE(errorOf(out.results.at(0)), QString());
    QVERIFY(out.results.at(0).sample.downloadMbps > 0);
}

void TestSpeedTestService::directPathReachesTheInjectedAddress()
{
    SpeedTestFixture f;
    LoopbackMeasurement responder;
    SpeedTestSettings settings = SpeedTestFixture::shortSettings();
    settings.measurementHost = QStringLiteral("127.0.0.1");
    settings.downloadPort = responder.download.serverPort();
    settings.uploadPort = responder.upload.serverPort();
    settings.echoPort = responder.echo.serverPort();
    SpeedTestService service(&f.bridge, &f.prefs, settings);

    const auto out = f.runOnce(QString(), &service);
    QCOMPARE(out.results.size(), 1);
    QCOMPARE(errorOf(out.results.at(0)), QString());
    const SpeedTestSample &s = out.results.at(0).sample;
    QVERIFY(s.latencyMs > 0 && s.downloadMbps > 0);
    // The responder's count, over a little more than the upload's second.
    const double fromCount = LoopbackMeasurement::answeredCount * 8 / 1e6;
    QVERIFY2(s.uploadMbps <= fromCount && s.uploadMbps > fromCount / 3,
             qPrintable(QString::number(s.uploadMbps)));
    QCOMPARE(responder.headers, (QList<QByteArray>(3, QByteArray("\x01\x01\x00\x00", 4))));
}

void TestSpeedTestService::oneMeasurementAtATime()
{
    SpeedTestFixture f;
    const QString listen = f.connect();
    QVERIFY(!listen.isEmpty());
    QStringList order;
    // Each phase once: rate reports repeat theirs.
    const auto note = [&order](const QString &what) {
        if (order.isEmpty() || order.last() != what)
            order << what;
    };
    const auto first = f.service.run(QStringLiteral("a:1"), QStringLiteral("a"), listen, {});
    first->listen(
        &f.m_context,
        [&](const SpeedTestProgress &e) { note(QStringLiteral("a%1").arg(int(e.phase))); },
        [&] { note(QStringLiteral("a end")); });
    // Left behind at once, as Stop leaves it; the next run must not overlap it.
    first->cancel();
    const auto second = f.service.run(QStringLiteral("b:1"), QStringLiteral("b"), listen, {});
    second->listen(
        &f.m_context,
        [&](const SpeedTestProgress &e) {
            if (!first->isEnded())
                note(QStringLiteral("b before a ended"));
            note(QStringLiteral("b%1").arg(int(e.phase)));
        },
        [&] { note(QStringLiteral("b end")); });
    QVERIFY(SpeedTestFixture::waitFor(second, 30000));
    QVERIFY(first->isEnded());
    QCOMPARE(order, (QStringList{"a1", "b1", "b2", "b3", "b4", "b end"}));
    QCOMPARE(f.service.loadHistory().size(), 2);
}

void TestSpeedTestService::wallClockStepsLeaveIntervalsAlone()
{
    SpeedTestFixture f;
    const QString listen = f.connect();
    QVERIFY(!listen.isEmpty());
    SteppingClock clock;
    SpeedTestSettings settings = SpeedTestFixture::shortSettings();
    settings.clock = &clock;
    SpeedTestService service(&f.bridge, &f.prefs, settings);
    const auto out = f.runOnce(listen, &service);
    QCOMPARE(out.results.size(), 1);
    const SpeedTestSample &s = out.results.at(0).sample;
    QCOMPARE(errorOf(out.results.at(0)), QString());
    QVERIFY(s.downloadMbps > 0 && s.uploadMbps > 0 && s.latencyMs > 0);
    QVERIFY(s.latencyMs < 1000);
    // The timestamp is the wall clock's.
    QCOMPARE(clock.m_readings, 1);
    QCOMPARE(out.results.at(0).timestamp, clock.m_start.addSecs(-3600));
}

void TestSpeedTestService::historyKeepsTheNewestTen()
{
    SpeedTestFixture f;
    const QString listen = f.connect();
    QVERIFY(!listen.isEmpty());
    const SpeedTestSettings settings = SpeedTestFixture::shortSettings();
    for (int i = 0; i < 10; ++i) {
        SpeedTestResult old;
        old.timestamp = QDateTime(QDate(2025, 1, 1 + i), QTime(9, 0));
        old.serverLabel = QStringLiteral("old%1").arg(i);
        old.sample.downloadMbps = i + 1;
        SpeedTestService::_persistResult(&f.prefs, old, settings);
    }
    // A failed result is never stored.
    SpeedTestResult failed;
    failed.sample.error.emplace(QStringLiteral("Exception: no"));
    SpeedTestService::_persistResult(&f.prefs, failed, settings);
    QCOMPARE(f.service.loadHistory().size(), 10);

    const auto out = f.runOnce(listen);
    QCOMPARE(errorOf(out.results.at(0)), QString());
    const QList<SpeedTestResult> history = f.service.loadHistory();
    QCOMPARE(history.size(), 10);
    QCOMPARE(history.at(0).serverLabel, QStringLiteral("test.example"));
    QCOMPARE(history.at(1).serverLabel, QStringLiteral("old9"));
    QCOMPARE(history.at(9).serverLabel, QStringLiteral("old1"));
}

void TestSpeedTestService::unreadableHistoryReadsEmpty()
{
    SpeedTestFixture f;
    const QString listen = f.connect();
    QVERIFY(!listen.isEmpty());
    f.prefs.setText(SpeedTestHistory::preferenceKey, QStringLiteral("[{\"sample\": 3}]"));
    QVERIFY(f.service.loadHistory().isEmpty());
    const auto out = f.runOnce(listen);
    QCOMPARE(errorOf(out.results.at(0)), QString());
    QCOMPARE(f.service.loadHistory().size(), 1);

    // Stored as another type than text: absent.
    f.prefs.setInteger(SpeedTestHistory::preferenceKey, 5);
    QVERIFY(f.service.loadHistory().isEmpty());
    f.service.clearHistory();
    QVERIFY(!f.prefs.contains(SpeedTestHistory::preferenceKey));
}

QTEST_GUILESS_MAIN(TestSpeedTestService)
#include "tst_speedtestservice.moc"
