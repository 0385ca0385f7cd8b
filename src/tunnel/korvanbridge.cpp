#include "korvanbridge.h"

#include "platform/failuretext.h"
#include "platform/timelimit.h"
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

CoreResult<> fromText(const QString &text)
{
    return text.isEmpty() ? CoreResult<>::success({})
                          : CoreResult<>::failed(CoreOutcome::Refused, text);
}

// Runs `fn` (which gives a CoreResult) on the worker pool; whatever it raises becomes a failure
// value there, so nothing crosses back as an exception.
template <typename T, typename Fn> QFuture<CoreResult<T>> onWorker(Fn fn)
{
    return QtConcurrent::run(KorvanBridge::workerPool(), [fn = std::move(fn)]() -> CoreResult<T> {
        try {
            return fn();
        } catch (const KorvanCoreError &e) {
            return CoreResult<T>::failed(e.kind() == KorvanCoreError::NotLoaded
                                             ? CoreOutcome::NotLoaded
                                             : CoreOutcome::NoExport,
                                         QString::fromUtf8(e.what()));
        } catch (...) {
            return CoreResult<T>::failed(
                CoreOutcome::Raised,
                QStringLiteral("EXCEPTION: %1").arg(failureText(std::current_exception())));
        }
    });
}

template <typename T> QCoro::Task<CoreResult<T>> awaitFuture(QFuture<CoreResult<T>> future)
{
    CoreResult<T> result = co_await future;
    co_return result;
}

template <typename T> QCoro::Task<QString> lateFailure(SharedTask<CoreResult<T>> call)
{
    const CoreResult<T> result = co_await call;
    co_return result.error;
}

// One core call on the worker pool, waited for at most `limit`. Past the limit the call goes
// on; the result's `late` ends when it returns.
template <typename T, typename Fn>
QCoro::Task<CoreResult<T>> bounded(QString name, std::chrono::milliseconds limit, Fn fn)
{
    const SharedTask<CoreResult<T>> call(awaitFuture(onWorker<T>(std::move(fn))));
    auto ending = TimeLimit::endsWithin(call, limit);
    const bool inTime = co_await std::move(ending);
    if (!inTime) {
        CoreResult<T> result = CoreResult<T>::failed(
            CoreOutcome::TimedOut,
            QStringLiteral("TIMEOUT: %1 did not return in %2").arg(name, TimeLimit::text(limit)));
        result.late = SharedTask<QString>(lateFailure(call));
        co_return result;
    }
    CoreResult<T> result = co_await call;
    co_return result;
}

// Only the binding's own failures: the core's refusal is an answer.
bool bindingFailed(CoreOutcome outcome)
{
    return outcome == CoreOutcome::NotLoaded || outcome == CoreOutcome::NoExport ||
           outcome == CoreOutcome::Raised;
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

QCoro::Task<CoreResult<>> KorvanBridge::startTunnel(TunnelConfig config, QString accessToken)
{
    printCoreLine(QStringLiteral("[korvan-ffi] startTunnel called with: %1 transport=%2")
                      .arg(config.server(), config.transport()));
    const QByteArray json = config.toJson(accessToken);
    auto call = bounded<CoreDone>(QStringLiteral("startTunnel"), m_settings.startLimit,
                                  [ffi = m_ffi, json] { return fromText(ffi->startTunnel(json)); });
    CoreResult<> result = co_await std::move(call);
    if (bindingFailed(result.outcome))
        printCoreLine(QStringLiteral("[korvan-ffi] startTunnel EXCEPTION: %1").arg(result.error));
    else if (result.timedOut())
        printCoreLine(QStringLiteral("[korvan-ffi] startTunnel %1").arg(result.error));
    else
        printCoreLine(QStringLiteral("[korvan-ffi] startTunnel result: \"%1\"").arg(result.error));
    co_return result;
}

QCoro::Task<CoreResult<>> KorvanBridge::startDesktopVPN(TunnelConfig config, QString accessToken)
{
    const QByteArray json = config.toJson(accessToken);
    auto call =
        bounded<CoreDone>(QStringLiteral("startDesktopVPN"), m_settings.startLimit,
                          [ffi = m_ffi, json] { return fromText(ffi->startDesktopVpn(json)); });
    CoreResult<> result = co_await std::move(call);
    co_return result;
}

QCoro::Task<CoreResult<>> KorvanBridge::stopTunnel()
{
    auto call = bounded<CoreDone>(QStringLiteral("stopTunnel"), m_settings.stopLimit,
                                  [ffi = m_ffi] { return fromText(ffi->stopTunnel()); });
    CoreResult<> result = co_await std::move(call);
    co_return result;
}

QCoro::Task<CoreResult<>> KorvanBridge::setKillSwitch(bool enabled)
{
    auto call =
        bounded<CoreDone>(QStringLiteral("setKillSwitch"), m_settings.killSwitchLimit,
                          [ffi = m_ffi, enabled] { return fromText(ffi->setKillSwitch(enabled)); });
    CoreResult<> result = co_await std::move(call);
    co_return result;
}

QCoro::Task<CoreResult<>> KorvanBridge::setDnsUpstream(QString upstream)
{
    auto call = bounded<CoreDone>(
        QStringLiteral("setDnsUpstream"), m_settings.settingLimit,
        [ffi = m_ffi, upstream] { return fromText(ffi->setDnsUpstream(upstream)); });
    CoreResult<> result = co_await std::move(call);
    co_return result;
}

QCoro::Task<CoreResult<ConnectionTestResult>>
KorvanBridge::testConnection(QString server, QString sni, QString fingerprint, QString transport,
                             QString psk)
{
    const bool full = transport == QLatin1String("obfs") && !psk.isEmpty();
    testThreads().begin();
    auto call = bounded<ConnectionTestResult>(
        QStringLiteral("testConnection"), m_settings.testLimit,
        [ffi = m_ffi, full, server, sni, fingerprint, transport, psk] {
            struct Done {
                ~Done() { testThreads().end(); }
            } done;
            const QString text =
                full ? ffi->testConnectionFull(server, sni, fingerprint, transport, psk)
                     : ffi->testConnection(server, sni, fingerprint);
            return CoreResult<ConnectionTestResult>::success(parseTestResult(text));
        });
    CoreResult<ConnectionTestResult> result = co_await std::move(call);
    co_return result;
}

QCoro::Task<CoreResult<>> KorvanBridge::recoverNetworking()
{
    auto call = bounded<CoreDone>(QStringLiteral("recoverNetworking"), m_settings.recoverLimit,
                                  [ffi = m_ffi] { return fromText(ffi->recoverNetworking()); });
    CoreResult<> result = co_await std::move(call);
    if (!result.ok())
        printCoreLine(
            QStringLiteral("[korvan-bridge] recoverNetworking failed: %1").arg(result.error));
    co_return result;
}

QCoro::Task<CoreResult<>> KorvanBridge::installAutostart()
{
    auto call =
        bounded<CoreDone>(QStringLiteral("installAutostart"), m_settings.settingLimit,
                          [ffi = m_ffi] { return fromText(ffi->installAutostart(QString())); });
    CoreResult<> result = co_await std::move(call);
    co_return result;
}

QCoro::Task<CoreResult<>> KorvanBridge::uninstallAutostart()
{
    auto call = bounded<CoreDone>(QStringLiteral("uninstallAutostart"), m_settings.settingLimit,
                                  [ffi = m_ffi] { return fromText(ffi->uninstallAutostart()); });
    CoreResult<> result = co_await std::move(call);
    co_return result;
}

QCoro::Task<CoreResult<>> KorvanBridge::removeVpnConfiguration()
{
    co_return CoreResult<>::success({});
}

QCoro::Task<CoreResult<bool>> KorvanBridge::isRunning()
{
    auto call = bounded<bool>(QStringLiteral("isRunning"), m_settings.queryLimit, [ffi = m_ffi] {
        return CoreResult<bool>::success(ffi->isRunning());
    });
    CoreResult<bool> result = co_await std::move(call);
    co_return result;
}

TunnelStatsStream *KorvanBridge::statsStream()
{
    if (!m_stream)
        m_stream = new TunnelStatsStream(this, m_settings.statsInterval);
    return m_stream;
}

QCoro::Task<CoreResult<std::optional<TunnelStats>>> KorvanBridge::readStats()
{
    using Reading = CoreResult<std::optional<TunnelStats>>;
    auto call = bounded<std::optional<TunnelStats>>(
        QStringLiteral("getStats"), m_settings.queryLimit, [ffi = m_ffi] {
            QString error;
            std::optional<TunnelStats> stats = parseStats(ffi->getStats(), &error);
            if (!error.isEmpty())
                return Reading::failed(CoreOutcome::Raised, error);
            return Reading::success(std::move(stats));
        });
    Reading result = co_await std::move(call);
    co_return result;
}

QCoro::Task<CoreResult<QString>> KorvanBridge::getConnectionState()
{
    auto call = bounded<QString>(
        QStringLiteral("getConnectionState"), m_settings.queryLimit,
        [ffi = m_ffi] { return CoreResult<QString>::success(ffi->getConnectionState()); });
    CoreResult<QString> result = co_await std::move(call);
    co_return result;
}

QCoro::Task<CoreResult<QString>> KorvanBridge::getListenAddr()
{
    auto call =
        bounded<QString>(QStringLiteral("getListenAddr"), m_settings.queryLimit, [ffi = m_ffi] {
            return CoreResult<QString>::success(ffi->getListenAddr());
        });
    CoreResult<QString> result = co_await std::move(call);
    co_return result;
}

QCoro::Task<CoreResult<>> KorvanBridge::updateDesktopSplitTunnel(QStringList domains,
                                                                 QStringList cidrs)
{
    // The core takes the address ranges first.
    auto call =
        bounded<CoreDone>(QStringLiteral("updateSplitTunnel"), m_settings.settingLimit,
                          [ffi = m_ffi, cidrs = jsonArray(cidrs), domains = jsonArray(domains)] {
                              return fromText(ffi->updateSplitTunnel(cidrs, domains));
                          });
    CoreResult<> result = co_await std::move(call);
    co_return result;
}

QCoro::Task<CoreResult<bool>> KorvanBridge::isAutostartInstalled()
{
    auto call =
        bounded<bool>(QStringLiteral("isAutostartInstalled"), m_settings.queryLimit, [ffi = m_ffi] {
            return CoreResult<bool>::success(ffi->isAutostartInstalled());
        });
    CoreResult<bool> result = co_await std::move(call);
    co_return result;
}

QCoro::Task<CoreResult<QString>> KorvanBridge::getPolicyStatus()
{
    auto call =
        bounded<QString>(QStringLiteral("getPolicyStatus"), m_settings.queryLimit, [ffi = m_ffi] {
            return CoreResult<QString>::success(ffi->getPolicyStatus());
        });
    CoreResult<QString> result = co_await std::move(call);
    co_return result;
}

QCoro::Task<CoreResult<>> KorvanBridge::setPolicyCategoryEnabled(QString code, bool enabled)
{
    auto call = bounded<CoreDone>(QStringLiteral("setPolicyCategoryEnabled"),
                                  m_settings.settingLimit, [ffi = m_ffi, code, enabled] {
                                      return fromText(ffi->setPolicyCategoryEnabled(code, enabled));
                                  });
    CoreResult<> result = co_await std::move(call);
    co_return result;
}

QCoro::Task<CoreResult<>> KorvanBridge::setUserPolicyOverlay(bool disabled, QString overlayJson)
{
    auto call = bounded<CoreDone>(QStringLiteral("setUserPolicyOverlay"), m_settings.settingLimit,
                                  [ffi = m_ffi, disabled, overlay = overlayJson.toUtf8()] {
                                      return fromText(ffi->setUserPolicyOverlay(disabled, overlay));
                                  });
    CoreResult<> result = co_await std::move(call);
    co_return result;
}
