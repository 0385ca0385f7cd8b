#include "korvanbridge.h"

#include "platform/failuretext.h"
#include "tunnel/tunnellog.h"

#include <QCoroFuture>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <mutex>
#include <type_traits>

namespace {

template <typename T> struct Outcome {
    std::optional<T> value;
    std::exception_ptr error;
};

// Starts a blocking core call on the worker pool. The exception travels back by hand so that
// it reaches the awaiting coroutine unchanged. The future is named before it is awaited: its
// lambda captures by copy (the GCC 12 fault described in platform/timelimit.h).
template <typename Fn> auto onWorker(Fn fn) -> QFuture<Outcome<std::invoke_result_t<Fn>>>
{
    using T = std::invoke_result_t<Fn>;
    return QtConcurrent::run(KorvanBridge::workerPool(), [fn = std::move(fn)]() -> Outcome<T> {
        try {
            return {fn(), nullptr};
        } catch (...) {
            return {std::nullopt, std::current_exception()};
        }
    });
}

template <typename T> T unwrap(Outcome<T> outcome)
{
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    return std::move(*outcome.value);
}

std::optional<QString> textOrNone(const QString &result)
{
    return result.isEmpty() ? std::nullopt : std::optional(result);
}

bool isInteger(const QJsonValue &value)
{
    // Only integer literals: "5.0" or "1e3" decode as floating point and do not count.
    return value.isDouble() && value.toVariant().metaType() == QMetaType::fromType<qlonglong>();
}

// Reads one statistics object; any value of the wrong type spoils the whole snapshot.
class StatsReader {
public:
    explicit StatsReader(QJsonObject object) : m_object(std::move(object)) {}
    [[nodiscard]] bool ok() const { return m_badKey.isEmpty(); }
    /// The first key whose value had the wrong type.
    [[nodiscard]] QString badKey() const { return m_badKey; }

    qint64 integer(const char *key)
    {
        const QJsonValue value = m_object.value(QLatin1String(key));
        if (value.isUndefined())
            return 0;
        if (!isInteger(value))
            bad(key);
        return value.toInteger();
    }

    bool boolean(const char *key)
    {
        const QJsonValue value = m_object.value(QLatin1String(key));
        if (value.isUndefined())
            return false;
        if (!value.isBool())
            bad(key);
        return value.toBool();
    }

    QString text(const char *key, const QString &fallback, bool nullable)
    {
        const QJsonValue value = m_object.value(QLatin1String(key));
        if (value.isUndefined() || (nullable && value.isNull()))
            return fallback;
        if (!value.isString())
            bad(key);
        return value.toString();
    }

private:
    void bad(const char *key)
    {
        if (m_badKey.isEmpty())
            m_badKey = QString::fromLatin1(key);
    }

    QJsonObject m_object;
    QString m_badKey;
};

} // namespace

std::optional<TunnelStats> KorvanBridge::parseStats(const QString &text, QString *error)
{
    if (text.isEmpty() || text == QLatin1String("{}"))
        return std::nullopt;
    const auto fail = [error](const QString &why) -> std::optional<TunnelStats> {
        if (error)
            *error = QStringLiteral("invalid statistics: ") + why;
        return std::nullopt;
    };
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail(parseError.errorString());
    if (!doc.isObject())
        return fail(QStringLiteral("not a JSON object"));
    StatsReader r(doc.object());
    TunnelStats stats;
    stats.bytesUp = r.integer("bytes_up");
    stats.bytesDown = r.integer("bytes_down");
    stats.connected = r.boolean("connected");
    stats.connState = r.text("conn_state", QStringLiteral("disconnected"), false);
    stats.killSwitch = r.boolean("kill_switch");
    stats.killSwitchArmed = r.boolean("kill_switch_armed");
    stats.killSwitchError = r.text("kill_switch_error", QString(), true);
    stats.transport = r.text("transport", QString(), true);
    // Not kept, but a wrong type here is as bad as anywhere else.
    r.integer("active_streams");
    r.integer("connection_count");
    r.integer("uptime_seconds");
    r.text("active_strategy", QString(), true);
    r.integer("strategy_switches");
    if (!r.ok())
        return fail(QStringLiteral("\"%1\" has the wrong type").arg(r.badKey()));
    return stats;
}

namespace {

QString jsonText(const QJsonValue &value)
{
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

} // namespace

ConnectionTestResult KorvanBridge::parseTestResult(const QString &text)
{
    if (text.isEmpty())
        return {-1, QStringLiteral("No response")};
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        throw std::runtime_error("invalid test result: " + error.errorString().toStdString());
    if (!doc.isObject())
        throw std::runtime_error("invalid test result: not a JSON object");
    const QJsonObject object = doc.object();
    ConnectionTestResult result;
    const QJsonValue latency = object.value(QLatin1String("latency_ms"));
    if (!latency.isUndefined()) {
        if (!isInteger(latency))
            throw std::runtime_error("invalid test result: \"latency_ms\" is not an integer");
        result.latencyMs = static_cast<int>(latency.toInteger());
    }
    // A null or empty error is a success, not the error "null".
    const QJsonValue err = object.value(QLatin1String("error"));
    if (err.isString()) {
        if (!err.toString().isEmpty())
            result.error = err.toString();
    } else if (!err.isUndefined() && !err.isNull()) {
        result.error = jsonText(err);
    }
    return result;
}

namespace {

QByteArray jsonArray(const QStringList &items)
{
    return QJsonDocument(QJsonArray::fromStringList(items)).toJson(QJsonDocument::Compact);
}

} // namespace

namespace {

// Room for every call but connection tests: starts, stops, statistics, settings, recovery.
constexpr int kCallThreads = 64;

// A connection test its caller gave up on still holds its thread until the core returns. Each
// test in flight gets a thread above the others' room, so hung tests never queue a start.
class TestThreads {
public:
    void begin() { adjust(+1); }
    void end() { adjust(-1); }

private:
    void adjust(int by)
    {
        const std::lock_guard lock(m_mutex);
        m_inFlight += by;
        KorvanBridge::workerPool()->setMaxThreadCount(kCallThreads + m_inFlight);
    }
    std::mutex m_mutex;
    int m_inFlight = 0;
};

TestThreads &testThreads()
{
    static TestThreads *const threads = new TestThreads; // outlives calls still on the pool
    return *threads;
}

} // namespace

KorvanBridge::KorvanBridge(std::shared_ptr<KorvanFFI> ffi, KorvanBridgeSettings settings,
                           QObject *parent)
    : QObject(parent), m_ffi(std::move(ffi)), m_settings(settings)
{}

KorvanBridge::~KorvanBridge() = default;

QThreadPool *KorvanBridge::workerPool()
{
    // Never destroyed: a hung core call must not hold up the end of the process.
    static QThreadPool *const pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(kCallThreads);
        p->setObjectName(QStringLiteral("korvan-core-workers"));
        return p;
    }();
    return pool;
}

QCoro::Task<std::optional<QString>> KorvanBridge::startTunnel(TunnelConfig config,
                                                              QString accessToken)
{
    printCoreLine(QStringLiteral("[korvan-ffi] startTunnel called with: %1 transport=%2")
                      .arg(config.server(), config.transport()));
    const QByteArray json = config.toJson(accessToken);
    auto future = onWorker([ffi = m_ffi, json] { return ffi->startTunnel(json); });
    auto outcome = co_await future;
    if (outcome.error) {
        const QString text = failureText(outcome.error);
        printCoreLine(QStringLiteral("[korvan-ffi] startTunnel EXCEPTION: %1").arg(text));
        co_return text;
    }
    printCoreLine(QStringLiteral("[korvan-ffi] startTunnel result: \"%1\"").arg(*outcome.value));
    co_return textOrNone(*outcome.value);
}

QCoro::Task<std::optional<QString>> KorvanBridge::startDesktopVPN(TunnelConfig config,
                                                                  QString accessToken)
{
    const QByteArray json = config.toJson(accessToken);
    auto future = onWorker([ffi = m_ffi, json] { return ffi->startDesktopVpn(json); });
    auto outcome = co_await future;
    if (outcome.error)
        co_return failureText(outcome.error);
    co_return textOrNone(*outcome.value);
}

QCoro::Task<std::optional<QString>> KorvanBridge::stopTunnel()
{
    auto future = onWorker([ffi = m_ffi] { return ffi->stopTunnel(); });
    co_return textOrNone(unwrap(co_await future));
}

QCoro::Task<std::optional<QString>> KorvanBridge::setKillSwitch(bool enabled)
{
    auto future = onWorker([ffi = m_ffi, enabled] { return ffi->setKillSwitch(enabled); });
    co_return textOrNone(unwrap(co_await future));
}

QCoro::Task<std::optional<QString>> KorvanBridge::setDnsUpstream(QString upstream)
{
    auto future = onWorker([ffi = m_ffi, upstream] { return ffi->setDnsUpstream(upstream); });
    co_return textOrNone(unwrap(co_await future));
}

QCoro::Task<ConnectionTestResult> KorvanBridge::testConnection(QString server, QString sni,
                                                               QString fingerprint,
                                                               QString transport, QString psk)
{
    const bool full = transport == QLatin1String("obfs") && !psk.isEmpty();
    testThreads().begin();
    auto future = onWorker([ffi = m_ffi, full, server, sni, fingerprint, transport, psk] {
        struct Done {
            ~Done() { testThreads().end(); }
        } done;
        const QString text = full
                                 ? ffi->testConnectionFull(server, sni, fingerprint, transport, psk)
                                 : ffi->testConnection(server, sni, fingerprint);
        return parseTestResult(text);
    });
    auto outcome = co_await future;
    if (outcome.error)
        co_return ConnectionTestResult{-1, failureText(outcome.error)};
    co_return *outcome.value;
}

QCoro::Task<void> KorvanBridge::recoverNetworking()
{
    auto future = onWorker([ffi = m_ffi] { return ffi->recoverNetworking(); });
    const auto outcome = co_await future;
    if (outcome.error)
        printCoreLine(QStringLiteral("[korvan-bridge] recoverNetworking failed: %1")
                          .arg(failureText(outcome.error)));
}

QCoro::Task<std::optional<QString>> KorvanBridge::installAutostart()
{
    auto future = onWorker([ffi = m_ffi] { return ffi->installAutostart(QString()); });
    co_return textOrNone(unwrap(co_await future));
}

QCoro::Task<std::optional<QString>> KorvanBridge::uninstallAutostart()
{
    auto future = onWorker([ffi = m_ffi] { return ffi->uninstallAutostart(); });
    co_return textOrNone(unwrap(co_await future));
}

QCoro::Task<std::optional<QString>> KorvanBridge::removeVpnConfiguration()
{
    co_return std::nullopt;
}

QCoro::Task<bool> KorvanBridge::isRunning()
{
    auto future = onWorker([ffi = m_ffi] { return ffi->isRunning(); });
    co_return unwrap(co_await future);
}

TunnelStatsStream *KorvanBridge::statsStream()
{
    if (!m_stream)
        m_stream = new TunnelStatsStream(this, m_settings.statsInterval);
    return m_stream;
}

std::optional<TunnelStats> KorvanBridge::getStats()
{
    return readStats().stats;
}

TunnelStatsReading KorvanBridge::readStats()
{
    return readStats(*m_ffi);
}

TunnelStatsReading KorvanBridge::readStats(KorvanFFI &ffi)
{
    QString text;
    try {
        text = ffi.getStats();
    } catch (...) {
        return {std::nullopt, failureText(std::current_exception())};
    }
    QString error;
    std::optional<TunnelStats> stats = parseStats(text, &error);
    if (!error.isEmpty())
        return {std::nullopt, error};
    return {std::move(stats), std::nullopt};
}

QString KorvanBridge::getConnectionState()
{
    return m_ffi->getConnectionState();
}

QString KorvanBridge::getListenAddr()
{
    try {
        return m_ffi->getListenAddr();
    } catch (...) {
        qCDebug(lcTunnel).noquote()
            << "listen address unreadable:" << failureText(std::current_exception());
        return QString();
    }
}

void KorvanBridge::updateDesktopSplitTunnel(const QStringList &domains, const QStringList &cidrs)
{
    try {
        // The core takes the address ranges first.
        (void)m_ffi->updateSplitTunnel(jsonArray(cidrs), jsonArray(domains));
    } catch (...) {
        qCWarning(lcTunnel).noquote()
            << "split tunnel update failed:" << failureText(std::current_exception());
    }
}

QCoro::Task<bool> KorvanBridge::isAutostartInstalled()
{
    auto future = onWorker([ffi = m_ffi] { return ffi->isAutostartInstalled(); });
    co_return unwrap(co_await future);
}

QString KorvanBridge::getPolicyStatus()
{
    return m_ffi->getPolicyStatus();
}

std::optional<QString> KorvanBridge::setPolicyCategoryEnabled(const QString &code, bool enabled)
{
    return textOrNone(m_ffi->setPolicyCategoryEnabled(code, enabled));
}

std::optional<QString> KorvanBridge::setUserPolicyOverlay(bool disabled, const QString &overlayJson)
{
    try {
        return textOrNone(m_ffi->setUserPolicyOverlay(disabled, overlayJson.toUtf8()));
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}
