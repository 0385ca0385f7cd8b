// Every bridge call against a core that is not there, one that lacks the call's export, and one
// that does not answer: each gives a failure value of its own kind within its limit.
#include "bridgefixture.h"

#include "platform/timelimit.h"

#include <QElapsedTimer>
#include <QThreadPool>

#include <functional>

namespace {

// What a row looks at: how the call ended, its text, and whether it may still return late.
struct Seen {
    CoreOutcome outcome = CoreOutcome::Done;
    QString error;
    bool late = false;
};

template <typename T> Seen seen(const CoreResult<T> &result)
{
    return {result.outcome, result.error, result.late.has_value()};
}

using Call = std::function<QCoro::Task<Seen>(KorvanBridge &)>;

template <typename T> QCoro::Task<Seen> outcomeOf(QCoro::Task<CoreResult<T>> task)
{
    const CoreResult<T> result = co_await std::move(task);
    co_return seen(result);
}

TunnelConfig loopbackConfig()
{
    return TunnelConfig({.server = "127.0.0.1:9", .userId = "u-1", .listen = "127.0.0.1:0"});
}

constexpr auto kLimit = std::chrono::milliseconds(300);

KorvanBridgeSettings shortLimits()
{
    return {.statsInterval = 10ms,
            .startLimit = kLimit,
            .stopLimit = kLimit,
            .killSwitchLimit = kLimit,
            .settingLimit = kLimit,
            .recoverLimit = kLimit,
            .testLimit = kLimit,
            .queryLimit = kLimit};
}

struct CallRow {
    const char *name;     // as the time-out names it
    const char *symbol;   // the export it needs
    const char *delayKey; // the stand-in core's delay for its family
    bool needsSession;    // the delay applies only while a session runs
    Call call;
};

QList<CallRow> calls()
{
    return {
        {"startTunnel", "KorvanStartTunnel", "start_delay_ms", false,
         [](KorvanBridge &b) {
             return outcomeOf(b.startTunnel(loopbackConfig()));
         }},
        {"startDesktopVPN", "KorvanStartDesktopVPN", "start_delay_ms", false,
         [](KorvanBridge &b) {
             return outcomeOf(b.startDesktopVPN(loopbackConfig()));
         }},
        {"stopTunnel", "KorvanStopTunnel", "stop_delay_ms", true,
         [](KorvanBridge &b) {
             return outcomeOf(b.stopTunnel());
         }},
        {"setKillSwitch", "KorvanSetKillSwitch", "kill_switch_delay_ms", false,
         [](KorvanBridge &b) {
             return outcomeOf(b.setKillSwitch(true));
         }},
        {"setDnsUpstream", "KorvanSetDNSUpstream", "dns_delay_ms", false,
         [](KorvanBridge &b) {
             return outcomeOf(b.setDnsUpstream("9.9.9.9:53"));
         }},
        {"testConnection", "KorvanTestConnection", "test_delay_ms", false,
         [](KorvanBridge &b) {
             return outcomeOf(b.testConnection("127.0.0.1:9", "cdn.example", "chrome"));
         }},
        {"testConnection", "KorvanTestConnectionFull", "test_delay_ms", false,
         [](KorvanBridge &b) {
             return outcomeOf(
                 b.testConnection("127.0.0.1:9", "cdn.example", "chrome", "obfs", "c2VjcmV0"));
         }},
        {"recoverNetworking", "KorvanRecoverNetworking", "recover_delay_ms", false,
         [](KorvanBridge &b) {
             return outcomeOf(b.recoverNetworking());
         }},
        {"installAutostart", "KorvanInstallAutostart", "autostart_delay_ms", false,
         [](KorvanBridge &b) {
             return outcomeOf(b.installAutostart());
         }},
        {"uninstallAutostart", "KorvanUninstallAutostart", "autostart_delay_ms", false,
         [](KorvanBridge &b) {
             return outcomeOf(b.uninstallAutostart());
         }},
        {"isAutostartInstalled", "KorvanIsAutostartInstalled", "autostart_delay_ms", false,
         [](KorvanBridge &b) {
             return outcomeOf(b.isAutostartInstalled());
         }},
        {"isRunning", "KorvanIsRunning", "running_delay_ms", false,
         [](KorvanBridge &b) {
             return outcomeOf(b.isRunning());
         }},
        {"getStats", "KorvanGetStats", "stats_delay_ms", false,
         [](KorvanBridge &b) {
             return outcomeOf(b.readStats());
         }},
        {"getConnectionState", "KorvanGetConnectionState", "state_delay_ms", false,
         [](KorvanBridge &b) {
             return outcomeOf(b.getConnectionState());
         }},
        {"getListenAddr", "KorvanGetListenAddr", "state_delay_ms", false,
         [](KorvanBridge &b) {
             return outcomeOf(b.getListenAddr());
         }},
        {"updateSplitTunnel", "KorvanUpdateSplitTunnel", "split_delay_ms", false,
         [](KorvanBridge &b) {
             return outcomeOf(b.updateDesktopSplitTunnel({"bank.example"}, {"10.0.0.0/8"}));
         }},
        {"getPolicyStatus", "KorvanGetPolicyStatus", "policy_delay_ms", false,
         [](KorvanBridge &b) {
             return outcomeOf(b.getPolicyStatus());
         }},
        {"setPolicyCategoryEnabled", "KorvanSetPolicyCategoryEnabled", "policy_delay_ms", false,
         [](KorvanBridge &b) {
             return outcomeOf(b.setPolicyCategoryEnabled("ads", true));
         }},
        {"setUserPolicyOverlay", "KorvanSetUserPolicyOverlay", "policy_delay_ms", false,
         [](KorvanBridge &b) {
             return outcomeOf(b.setUserPolicyOverlay(false, "[]"));
         }},
    };
}

enum class Way { LibraryAbsent, ExportAbsent, Hung };

} // namespace

Q_DECLARE_METATYPE(Call)
Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(CoreOutcome)

class TestBridgeBounds : public BridgeTest {
    Q_OBJECT
private Q_SLOTS:
    void everyCallIsBounded_data();
    void everyCallIsBounded();
    void nothingToRemoveNeedsNoCore();
};

void TestBridgeBounds::everyCallIsBounded_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("delayKey");
    QTest::addColumn<bool>("needsSession");
    QTest::addColumn<CoreOutcome>("outcome");
    QTest::addColumn<QString>("text");
    const QString limit = TimeLimit::text(kLimit);
    for (const CallRow &row : calls()) {
        const QString label = QStringLiteral("%1 (%2)").arg(row.name, row.symbol);
        QTest::addRow("%s: library absent", qPrintable(label))
            << Way::LibraryAbsent << row.call << QString() << false << CoreOutcome::NotLoaded
            << QStringLiteral("tunnel core library not loaded: ");
        QTest::addRow("%s: export absent", qPrintable(label))
            << Way::ExportAbsent << row.call << QString() << false << CoreOutcome::NoExport
            << QStringLiteral("tunnel core export not found: %1").arg(row.symbol);
        QTest::addRow("%s: hung", qPrintable(label))
            << Way::Hung << row.call << QString::fromLatin1(row.delayKey) << row.needsSession
            << CoreOutcome::TimedOut
            << QStringLiteral("TIMEOUT: %1 did not return in %2").arg(row.name, limit);
    }
}

void TestBridgeBounds::everyCallIsBounded()
{
    QFETCH(Way, way);
    QFETCH(Call, call);
    QFETCH(QString, delayKey);
    QFETCH(bool, needsSession);
    QFETCH(CoreOutcome, outcome);
    QFETCH(QString, text);

    std::shared_ptr<KorvanFFI> ffi = m_ffi;
    if (way == Way::LibraryAbsent)
        ffi = std::make_shared<KorvanFFI>(QStringLiteral("/nonexistent/korvan/libkorvan.so"));
    else if (way == Way::ExportAbsent)
        ffi = std::make_shared<KorvanFFI>(QStringLiteral(KORVAN_CORE_NOEXPORTS_LIBRARY));
    if (needsSession)
        QCOMPARE(m_ffi->startTunnel(loopbackConfig().toJson(QString())), QString());
    if (way == Way::Hung)
        setFaults({{delayKey, 2000}});
    KorvanBridge bridge(ffi, shortLimits());

    QElapsedTimer clock;
    clock.start();
    KORVAN_AWAIT(result, call(bridge));
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(result.outcome, outcome);
    if (way == Way::LibraryAbsent)
        QVERIFY2(result.error.startsWith(text), qPrintable(result.error));
    else
        QCOMPARE(result.error, text);
    // A failure to load or look up answers at once; a hung call at its limit, not later.
    const qint64 floor = way == Way::Hung ? kLimit.count() : 0;
    const qint64 ceiling = (way == Way::Hung ? kLimit.count() : 0) + 700;
    QVERIFY2(elapsed >= floor - 5 && elapsed < ceiling,
             qPrintable(QStringLiteral("%1 ms").arg(elapsed)));

    // Only a call that goes on in the core can return late.
    QCOMPARE(result.late, way == Way::Hung);
    if (way == Way::Hung)
        KorvanBridge::workerPool()->waitForDone(5000);
}

void TestBridgeBounds::nothingToRemoveNeedsNoCore()
{
    KorvanBridge bridge(
        std::make_shared<KorvanFFI>(QStringLiteral("/nonexistent/korvan/libkorvan.so")),
        shortLimits());
    KORVAN_AWAIT(removed, bridge.removeVpnConfiguration());
    QVERIFY(removed.ok());
}

QTEST_GUILESS_MAIN(TestBridgeBounds)
#include "tst_bridgebounds.moc"
