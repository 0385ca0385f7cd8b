// The bridge to the tunnel core through the real loader: sessions, failure texts, split
// tunnelling, connection tests, worker calls and a missing core.
#include "bridgefixture.h"

#include "platform/filelocations.h"
#include "stdoutcapture.h"

#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThreadPool>

#include <functional>

using TextResult = std::optional<QString>;
using Op = std::function<QCoro::Task<TextResult>(KorvanBridge &)>;
Q_DECLARE_METATYPE(TextResult)
Q_DECLARE_METATYPE(Op)

namespace QTest {
template <> inline char *toString(const TextResult &value)
{
    return qstrdup(value ? ('"' + value->toUtf8() + '"').constData() : "none");
}
} // namespace QTest

namespace {

// The failure text of a call; none when it succeeded.
template <typename T> QCoro::Task<TextResult> failureOf(QCoro::Task<CoreResult<T>> task)
{
    const CoreResult<T> result = co_await std::move(task);
    co_return result.failure();
}

// The value of a call that succeeded; none when it failed or did not finish.
template <typename T> std::optional<T> valueOf(QCoro::Task<CoreResult<T>> task)
{
    const std::optional<CoreResult<T>> result = TestSupport::awaitTask(std::move(task));
    return result ? result->value : std::nullopt;
}

TunnelConfig loopbackConfig()
{
    return TunnelConfig({.server = "127.0.0.1:9", .userId = "u-1", .listen = "127.0.0.1:0"});
}

} // namespace

class TestKorvanBridge : public BridgeTest {
    Q_OBJECT
private Q_SLOTS:
    void testConnectionThroughCore_data();
    void testConnectionThroughCore();
    void testResultConversion_data();
    void testResultConversion();
    void sessionLifecycle();
    void failureTexts_data();
    void failureTexts();
    void splitTunnelGoesCidrsFirst();
    void workerCallsLeaveTheEventLoopFree();
    void pollAndRunningCheckWaitOnWorkers();
    void concurrentCallsDoNotStarve();
    void missingCoreFailsCleanly_data();
    void missingCoreFailsCleanly();
};

void TestKorvanBridge::testConnectionThroughCore_data()
{
    QTest::addColumn<QJsonObject>("faults");
    QTest::addColumn<QString>("transport");
    QTest::addColumn<QString>("psk");
    QTest::addColumn<int>("latency");
    QTest::addColumn<TextResult>("error");
    const QJsonObject fast{{"test_latency_ms", 42}};
    QTest::newRow("success") << fast << ""
                             << "" << 42 << TextResult();
    QTest::newRow("null error is success")
        << QJsonObject{{"test_latency_ms", 42}, {"test_error", QJsonValue::Null}} << "tls"
        << "" << 42 << TextResult();
    QTest::newRow("error text") << QJsonObject{{"test_error", "handshake refused"}} << ""
                                << "" << -1 << TextResult("handshake refused");
    // The full export would refuse obfs without a key; the short one measures.
    QTest::newRow("obfs without key uses three arguments") << fast << "obfs"
                                                           << "" << 42 << TextResult();
    QTest::newRow("obfs with key") << fast << "obfs"
                                   << "c2VjcmV0" << 42 << TextResult();
}

void TestKorvanBridge::testConnectionThroughCore()
{
    QFETCH(QJsonObject, faults);
    QFETCH(QString, transport);
    QFETCH(QString, psk);
    QFETCH(int, latency);
    QFETCH(TextResult, error);
    setFaults(faults);
    KORVAN_AWAIT(answer,
                 bridge().testConnection("127.0.0.1:9", "cdn.example", "chrome", transport, psk));
    QVERIFY2(answer.ok(), qPrintable(answer.error));
    QCOMPARE(answer.value->latencyMs, latency);
    QCOMPARE(answer.value->error, error);
}

void TestKorvanBridge::testResultConversion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("latency");
    QTest::addColumn<TextResult>("error");
    QTest::newRow("empty") << "" << -1 << TextResult("No response");
    QTest::newRow("empty object") << "{}" << -1 << TextResult();
    QTest::newRow("empty error") << R"({"latency_ms":5,"error":""})" << 5 << TextResult();
    QTest::newRow("null error") << R"({"latency_ms":5,"error":null})" << 5 << TextResult();
    QTest::newRow("error text") << R"({"latency_ms":-1,"error":"timeout"})" << -1
                                << TextResult("timeout");
    QTest::newRow("error number") << R"({"error":503})" << -1 << TextResult("503");
    QTest::newRow("error object") << R"({"error":{"code":1}})" << -1 << TextResult(R"({"code":1})");
}

void TestKorvanBridge::testResultConversion()
{
    QFETCH(QString, text);
    QFETCH(int, latency);
    QFETCH(TextResult, error);
    const ConnectionTestResult result = KorvanBridge::parseTestResult(text);
    QCOMPARE(result.latencyMs, latency);
    QCOMPARE(result.error, error);

    for (const char *bad : {R"({"latency_ms":"5"})", R"({"latency_ms":5.5})", "[5]", "late"})
        QVERIFY_THROWS_EXCEPTION(std::exception, (void)KorvanBridge::parseTestResult(bad));
}

void TestKorvanBridge::sessionLifecycle()
{
    QCOMPARE(valueOf(bridge().isRunning()), std::optional(false));
    QCOMPARE(valueOf(bridge().getListenAddr()), std::optional(QString()));
    StdoutCapture out;
    KORVAN_AWAIT(started, failureOf(bridge().startTunnel(loopbackConfig())));
    const QByteArray printed = out.finish();
    QCOMPARE(started, TextResult());
    QVERIFY2(printed.contains("[korvan-ffi] startTunnel called with: 127.0.0.1:9 transport=tls\n"
                              "[korvan-ffi] startTunnel result: \"\"\n"),
             printed.constData());

    QCOMPARE(valueOf(bridge().isRunning()), std::optional(true));
    QVERIFY(QRegularExpression("^127\\.0\\.0\\.1:[1-9]\\d*$")
                .match(valueOf(bridge().getListenAddr()).value_or(QString()))
                .hasMatch());
    QCOMPARE(valueOf(bridge().getConnectionState()), std::optional(QStringLiteral("connected")));
    const auto stats = valueOf(bridge().readStats());
    QVERIFY(stats && *stats);
    QVERIFY((*stats)->connected);

    setFaults({{"kill_switch_error", "firewall refused"}});
    KORVAN_AWAIT(armed, failureOf(bridge().setKillSwitch(true)));
    QCOMPARE(armed, TextResult("firewall refused"));
    QCOMPARE((*valueOf(bridge().readStats()))->killSwitchError, "firewall refused");
    setFaults({});
    KORVAN_AWAIT(disarmed, failureOf(bridge().setKillSwitch(false)));
    QCOMPARE(disarmed, TextResult());
    KORVAN_AWAIT(dns, failureOf(bridge().setDnsUpstream("9.9.9.9:53")));
    QCOMPARE(dns, TextResult());

    KORVAN_AWAIT(stopped, failureOf(bridge().stopTunnel()));
    QCOMPARE(stopped, TextResult());
    QCOMPARE(valueOf(bridge().isRunning()), std::optional(false));
}

void TestKorvanBridge::failureTexts_data()
{
    QTest::addColumn<QJsonObject>("faults");
    QTest::addColumn<Op>("op");
    QTest::addColumn<TextResult>("expected");
    const TextResult boom("boom: no route");
    QTest::newRow("proxy start") << QJsonObject{{"start_error", *boom}} << Op([](KorvanBridge &b) {
        return failureOf(b.startTunnel(loopbackConfig()));
    }) << boom;
    QTest::newRow("system-wide start")
        << QJsonObject{{"start_error", *boom}}
        << Op([](KorvanBridge &b) { return failureOf(b.startDesktopVPN(loopbackConfig())); })
        << boom;
    QTest::newRow("stop") << QJsonObject{{"stop_error", *boom}}
                          << Op([](KorvanBridge &b) { return failureOf(b.stopTunnel()); }) << boom;
    QTest::newRow("dns") << QJsonObject{{"dns_error", *boom}} << Op([](KorvanBridge &b) {
        return failureOf(b.setDnsUpstream("1.1.1.1:53"));
    }) << boom;
    QTest::newRow("autostart on") << QJsonObject{{"autostart_error", *boom}}
                                  << Op([](KorvanBridge &b) {
                                         return failureOf(b.installAutostart());
                                     })
                                  << boom;
    QTest::newRow("autostart off")
        << QJsonObject{{"autostart_error", *boom}}
        << Op([](KorvanBridge &b) { return failureOf(b.uninstallAutostart()); }) << boom;
    QTest::newRow("kill switch without session")
        << QJsonObject{} << Op([](KorvanBridge &b) { return failureOf(b.setKillSwitch(true)); })
        << TextResult("no tunnel session is running");
    QTest::newRow("nothing to remove") << QJsonObject{} << Op([](KorvanBridge &b) {
        return failureOf(b.removeVpnConfiguration());
    }) << TextResult();
}

void TestKorvanBridge::failureTexts()
{
    QFETCH(QJsonObject, faults);
    QFETCH(Op, op);
    QFETCH(TextResult, expected);
    setFaults(faults);
    KORVAN_AWAIT(result, op(bridge()));
    QCOMPARE(result, expected);
    QCOMPARE(valueOf(bridge().isRunning()), std::optional(false));
}

void TestKorvanBridge::splitTunnelGoesCidrsFirst()
{
    KORVAN_AWAIT(updated, failureOf(bridge().updateDesktopSplitTunnel(
                              {"bank.example"}, {"10.0.0.0/8", "192.168.1.0/24"})));
    QCOMPARE(updated, TextResult());
    const auto logPath = FileLocations::coreLogPath();
    QVERIFY(logPath);
    QFile log(*logPath);
    QVERIFY2(log.open(QIODevice::ReadOnly), qPrintable(*logPath));
    const QByteArray text = log.readAll();
    QVERIFY2(text.contains("CIDRs: 10.0.0.0/8, 192.168.1.0/24; domains: bank.example"),
             text.constData());
}

void TestKorvanBridge::workerCallsLeaveTheEventLoopFree()
{
    setFaults({{"start_delay_ms", 1500}, {"start_error", "late"}, {"stats_override", "{}"}});
    TunnelStatsStream *stream = bridge().statsStream();
    QObject listener;
    connect(stream, &TunnelStatsStream::snapshot, &listener, [] {});
    auto start = bridge().startDesktopVPN(loopbackConfig());
    // The poll keeps running on this thread while the start waits inside the core.
    const int polls = stream->polls();
    QTRY_VERIFY(stream->polls() >= polls + 5);
    QVERIFY(!start.isReady());
    KORVAN_AWAIT(result, std::move(start));
    QCOMPARE(result.failure(), TextResult("late"));
}

// The statistics poll and the running check wait for the core on a worker: the event loop goes
// on meanwhile, and a slow reading gets no second one beside it.
void TestKorvanBridge::pollAndRunningCheckWaitOnWorkers()
{
    setFaults({{"stats_delay_ms", 1500},
               {"running_delay_ms", 1500},
               {"stats_override", R"({"bytes_up":7})"}});
    auto running = bridge().isRunning();
    QVERIFY(!running.isReady());

    TunnelStatsStream *stream = bridge().statsStream();
    QList<TunnelStats> got;
    QObject listener;
    connect(stream, &TunnelStatsStream::snapshot, &listener,
            [&got](const TunnelStats &s) { got.append(s); });
    int loops = 0;
    QTimer beat;
    connect(&beat, &QTimer::timeout, &listener, [&loops] { ++loops; });
    beat.start(10);
    QTRY_VERIFY2(stream->polls() == 1 && got.isEmpty() && loops >= 10,
                 qPrintable(QStringLiteral("polls %1, snapshots %2, loops %3")
                                .arg(stream->polls())
                                .arg(got.size())
                                .arg(loops)));
    QTRY_VERIFY(!got.isEmpty());
    QCOMPARE(got.first().bytesUp, qint64(7));
    KORVAN_AWAIT(wasRunning, std::move(running));
    QCOMPARE(wasRunning.value, std::optional(false));
}

void TestKorvanBridge::concurrentCallsDoNotStarve()
{
    // Every test holds a connection to this server until all eight have arrived, which only
    // happens when all eight run at once.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    std::vector<std::unique_ptr<QTcpSocket>> held;
    connect(&server, &QTcpServer::newConnection, this, [&] {
        while (QTcpSocket *socket = server.nextPendingConnection())
            held.emplace_back(socket);
    });
    const QString address = QStringLiteral("127.0.0.1:%1").arg(server.serverPort());
    constexpr int calls = 8;
    std::vector<QCoro::Task<CoreResult<ConnectionTestResult>>> tasks;
    for (int i = 0; i < calls; ++i)
        tasks.push_back(bridge().testConnection(address, "cdn.example", "chrome"));

    // Below the core's own limit per test, so that tests run one after another cannot get here.
    QTRY_COMPARE_WITH_TIMEOUT(held.size(), size_t(calls), 4000);
    QCOMPARE(QThreadPool::globalInstance()->activeThreadCount(), 0);
    held.clear();
    for (auto &task : tasks) {
        KORVAN_AWAIT(result, std::move(task));
        QVERIFY(result.ok());
        QCOMPARE(result.value->latencyMs, -1);
        QVERIFY(result.value->error && !result.value->error->isEmpty());
    }
}

void TestKorvanBridge::missingCoreFailsCleanly_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no such file") << "/nonexistent/korvan/libkorvan.so"
                                  << "not loaded";
    QTest::newRow("library without the exports") << "libm.so.6"
                                                 << "export not found";
}

void TestKorvanBridge::missingCoreFailsCleanly()
{
    QFETCH(QString, library);
    QFETCH(QString, reason);
    auto ffi = std::make_shared<KorvanFFI>(library);
    KorvanBridge b(ffi, {.statsInterval = 10ms});

    StdoutCapture out;
    QCOMPARE(ffi->init(), reason == "export not found");
    KORVAN_AWAIT(started, failureOf(b.startTunnel(loopbackConfig())));
    KORVAN_AWAIT(recovered, failureOf(b.recoverNetworking()));
    const QByteArray printed = out.finish();
    QVERIFY(started && started->contains(reason));
    QVERIFY(recovered && recovered->contains(reason));
    QVERIFY2(printed.contains("[korvan-ffi] startTunnel EXCEPTION: " + started->toUtf8() + "\n"),
             printed.constData());
    QVERIFY2(printed.contains("[korvan-bridge] recoverNetworking failed: "), printed.constData());
    QVERIFY(printed.contains(reason == "not loaded" ? "[korvan-ffi] dylib load FAILED: "
                                                    : "[korvan-ffi] dylib loaded: libm.so.6\n"));

    // Every call gives its failure as a value.
    const Op calls[] = {
        [](KorvanBridge &k) { return failureOf(k.startDesktopVPN(loopbackConfig())); },
        [](KorvanBridge &k) { return failureOf(k.stopTunnel()); },
        [](KorvanBridge &k) { return failureOf(k.setKillSwitch(true)); },
        [](KorvanBridge &k) { return failureOf(k.setDnsUpstream("1.1.1.1:53")); },
        [](KorvanBridge &k) { return failureOf(k.installAutostart()); },
        [](KorvanBridge &k) { return failureOf(k.uninstallAutostart()); },
        [](KorvanBridge &k) { return failureOf(k.isRunning()); },
        [](KorvanBridge &k) { return failureOf(k.isAutostartInstalled()); },
        [](KorvanBridge &k) { return failureOf(k.readStats()); },
        [](KorvanBridge &k) { return failureOf(k.getConnectionState()); },
        [](KorvanBridge &k) { return failureOf(k.getListenAddr()); },
        [](KorvanBridge &k) { return failureOf(k.getPolicyStatus()); },
        [](KorvanBridge &k) { return failureOf(k.setPolicyCategoryEnabled("ads", true)); },
        [](KorvanBridge &k) { return failureOf(k.setUserPolicyOverlay(false, "[]")); },
        [](KorvanBridge &k) {
            return failureOf(k.updateDesktopSplitTunnel({"a.example"}, {"10.0.0.0/8"}));
        },
        [](KorvanBridge &k) {
            return failureOf(k.testConnection("127.0.0.1:9", "s", "chrome", "obfs", "k"));
        },
    };
    for (const Op &op : calls) {
        KORVAN_AWAIT(failure, op(b));
        QVERIFY(failure && failure->contains(reason));
    }

    // The stream keeps polling and delivers nothing; the failure is told once.
    QList<TunnelStats> got;
    QStringList failures;
    QObject listener;
    connect(b.statsStream(), &TunnelStatsStream::snapshot, &listener,
            [&got](const TunnelStats &s) { got.append(s); });
    connect(b.statsStream(), &TunnelStatsStream::failed, &listener,
            [&failures](const QString &error) { failures.append(error); });
    QTRY_VERIFY(b.statsStream()->polls() >= 3);
    QVERIFY(got.isEmpty());
    QCOMPARE(failures.size(), 1);
    QVERIFY(failures.first().contains(reason));
}

QTEST_GUILESS_MAIN(TestKorvanBridge)
#include "tst_korvanbridge.moc"
