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

// The failure text of a task that raises; none when it completes.
template <typename T> QCoro::Task<TextResult> raisedBy(QCoro::Task<T> task)
{
    TextResult raised;
    try {
        co_await std::move(task);
    } catch (const std::exception &e) {
        raised = QString::fromUtf8(e.what());
    }
    co_return raised;
}

template <typename Fn> TextResult thrownBy(Fn fn)
{
    try {
        fn();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return std::nullopt;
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
    KORVAN_AWAIT(result,
                 bridge().testConnection("127.0.0.1:9", "cdn.example", "chrome", transport, psk));
    QCOMPARE(result.latencyMs, latency);
    QCOMPARE(result.error, error);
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
    QCOMPARE(TestSupport::awaitTask(bridge().isRunning()), std::optional(false));
    QCOMPARE(bridge().getListenAddr(), "");
    StdoutCapture out;
    KORVAN_AWAIT(started, bridge().startTunnel(loopbackConfig()));
    const QByteArray printed = out.finish();
    QCOMPARE(started, TextResult());
    QVERIFY2(printed.contains("[korvan-ffi] startTunnel called with: 127.0.0.1:9 transport=tls\n"
                              "[korvan-ffi] startTunnel result: \"\"\n"),
             printed.constData());

    QCOMPARE(TestSupport::awaitTask(bridge().isRunning()), std::optional(true));
    QVERIFY(QRegularExpression("^127\\.0\\.0\\.1:[1-9]\\d*$")
                .match(bridge().getListenAddr())
                .hasMatch());
    QCOMPARE(bridge().getConnectionState(), "connected");
    const auto stats = bridge().getStats();
    QVERIFY(stats);
    QVERIFY(stats->connected);

    setFaults({{"kill_switch_error", "firewall refused"}});
    KORVAN_AWAIT(armed, bridge().setKillSwitch(true));
    QCOMPARE(armed, TextResult("firewall refused"));
    QCOMPARE(bridge().getStats()->killSwitchError, "firewall refused");
    setFaults({});
    KORVAN_AWAIT(disarmed, bridge().setKillSwitch(false));
    QCOMPARE(disarmed, TextResult());
    KORVAN_AWAIT(dns, bridge().setDnsUpstream("9.9.9.9:53"));
    QCOMPARE(dns, TextResult());

    KORVAN_AWAIT(stopped, bridge().stopTunnel());
    QCOMPARE(stopped, TextResult());
    QCOMPARE(TestSupport::awaitTask(bridge().isRunning()), std::optional(false));
}

void TestKorvanBridge::failureTexts_data()
{
    QTest::addColumn<QJsonObject>("faults");
    QTest::addColumn<Op>("op");
    QTest::addColumn<TextResult>("expected");
    const TextResult boom("boom: no route");
    QTest::newRow("proxy start") << QJsonObject{{"start_error", *boom}} << Op([](KorvanBridge &b) {
        return b.startTunnel(loopbackConfig());
    }) << boom;
    QTest::newRow("system-wide start")
        << QJsonObject{{"start_error", *boom}}
        << Op([](KorvanBridge &b) { return b.startDesktopVPN(loopbackConfig()); }) << boom;
    QTest::newRow("stop") << QJsonObject{{"stop_error", *boom}}
                          << Op([](KorvanBridge &b) { return b.stopTunnel(); }) << boom;
    QTest::newRow("dns") << QJsonObject{{"dns_error", *boom}}
                         << Op([](KorvanBridge &b) { return b.setDnsUpstream("1.1.1.1:53"); })
                         << boom;
    QTest::newRow("autostart on") << QJsonObject{{"autostart_error", *boom}}
                                  << Op([](KorvanBridge &b) { return b.installAutostart(); })
                                  << boom;
    QTest::newRow("autostart off")
        << QJsonObject{{"autostart_error", *boom}}
        << Op([](KorvanBridge &b) { return b.uninstallAutostart(); }) << boom;
    QTest::newRow("kill switch without session")
        << QJsonObject{} << Op([](KorvanBridge &b) { return b.setKillSwitch(true); })
        << TextResult("no tunnel session is running");
    QTest::newRow("nothing to remove")
        << QJsonObject{} << Op([](KorvanBridge &b) { return b.removeVpnConfiguration(); })
        << TextResult();
}

void TestKorvanBridge::failureTexts()
{
    QFETCH(QJsonObject, faults);
    QFETCH(Op, op);
    QFETCH(TextResult, expected);
    setFaults(faults);
    KORVAN_AWAIT(result, op(bridge()));
    QCOMPARE(result, expected);
    QCOMPARE(TestSupport::awaitTask(bridge().isRunning()), std::optional(false));
}

void TestKorvanBridge::splitTunnelGoesCidrsFirst()
{
    bridge().updateDesktopSplitTunnel({"bank.example"}, {"10.0.0.0/8", "192.168.1.0/24"});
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
    QCOMPARE(result, TextResult("late"));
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
    QVERIFY(!wasRunning);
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
    std::vector<QCoro::Task<ConnectionTestResult>> tasks;
    for (int i = 0; i < calls; ++i)
        tasks.push_back(bridge().testConnection(address, "cdn.example", "chrome"));

    // Below the core's own limit per test, so that tests run one after another cannot get here.
    QTRY_COMPARE_WITH_TIMEOUT(held.size(), size_t(calls), 4000);
    QCOMPARE(QThreadPool::globalInstance()->activeThreadCount(), 0);
    held.clear();
    for (auto &task : tasks) {
        KORVAN_AWAIT(result, std::move(task));
        QCOMPARE(result.latencyMs, -1);
        QVERIFY(result.error && !result.error->isEmpty());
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
    KORVAN_AWAIT(started, b.startTunnel(loopbackConfig()));
    const bool recovered = TestSupport::awaitTask(b.recoverNetworking());
    const QByteArray printed = out.finish();
    QVERIFY(started && started->contains(reason));
    QVERIFY(recovered);
    QVERIFY2(printed.contains("[korvan-ffi] startTunnel EXCEPTION: " + started->toUtf8() + "\n"),
             printed.constData());
    QVERIFY2(printed.contains("[korvan-bridge] recoverNetworking failed: "), printed.constData());
    QVERIFY(printed.contains(reason == "not loaded" ? "[korvan-ffi] dylib load FAILED: "
                                                    : "[korvan-ffi] dylib loaded: libm.so.6\n"));

    // Converted to results.
    KORVAN_AWAIT(desktop, b.startDesktopVPN(loopbackConfig()));
    QVERIFY(desktop && desktop->contains(reason));
    KORVAN_AWAIT(tested, b.testConnection("127.0.0.1:9", "s", "chrome", "obfs", "k"));
    QCOMPARE(tested.latencyMs, -1);
    QVERIFY(tested.error && tested.error->contains(reason));
    QCOMPARE(b.getStats().has_value(), false);
    QCOMPARE(b.getListenAddr(), "");
    const TextResult overlay = b.setUserPolicyOverlay(false, "[]");
    QVERIFY(overlay && overlay->contains(reason));
    b.updateDesktopSplitTunnel({"a.example"}, {"10.0.0.0/8"});

    // Raised to the caller.
    const Op raising[] = {
        [](KorvanBridge &k) { return k.stopTunnel(); },
        [](KorvanBridge &k) { return k.setKillSwitch(true); },
        [](KorvanBridge &k) { return k.setDnsUpstream("1.1.1.1:53"); },
        [](KorvanBridge &k) { return k.installAutostart(); },
        [](KorvanBridge &k) { return k.uninstallAutostart(); },
    };
    for (const Op &op : raising) {
        KORVAN_AWAIT(raised, raisedBy(op(b)));
        QVERIFY(raised && raised->contains(reason));
    }
    KORVAN_AWAIT(runningRaised, raisedBy(b.isRunning()));
    QVERIFY(runningRaised && runningRaised->contains(reason));
    KORVAN_AWAIT(autostartRaised, raisedBy(b.isAutostartInstalled()));
    QVERIFY(autostartRaised && autostartRaised->contains(reason));
    const std::function<void()> direct[] = {
        [&] { (void)b.getConnectionState(); },
        [&] { (void)b.getPolicyStatus(); },
        [&] { (void)b.setPolicyCategoryEnabled("ads", true); },
    };
    for (const auto &call : direct) {
        const TextResult raised = thrownBy(call);
        QVERIFY(raised && raised->contains(reason));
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
