#include "speedtestcontroller.h"

#include "platform/detach.h"
#include "speedtest/speedtestlog.h"
#include "tunnel/serverlist.h"
#include "tunnel/tunnelcontroller.h"

#include <QCoroTimer>
#include <QDeadlineTimer>
#include <QTimer>

#include <algorithm>
#include <coroutine>

/// Opened once; the coroutine waiting on it resumes from the event loop.
struct SpeedTestController::Latch {
    bool open = false;
    std::coroutine_handle<> waiter;

    void release()
    {
        if (open)
            return;
        open = true;
        if (auto handle = std::exchange(waiter, {}))
            QTimer::singleShot(0, [handle] { handle.resume(); });
    }
    struct Awaiter {
        Latch *latch;
        bool await_ready() const noexcept { return latch->open; }
        void await_suspend(std::coroutine_handle<> handle) const { latch->waiter = handle; }
        void await_resume() const noexcept {}
    };
};

SpeedTestController::SpeedTestController(Holders holders, QObject *parent)
    : QObject(parent), m_holders(std::move(holders)),
      m_service(m_holders.bridge, m_holders.preferences, m_holders.engine)
{}

SpeedTestController::~SpeedTestController()
{
    if (m_subscription)
        m_subscription->cancel();
    if (m_settled)
        m_settled->release();
}

double SpeedTestController::overall(SpeedTestPhase phase, double fraction, int index, int total)
{
    double part = 0;
    switch (phase) {
    case SpeedTestPhase::Latency:
        part = 0.2 * fraction;
        break;
    case SpeedTestPhase::Download:
        part = 0.2 + 0.4 * fraction;
        break;
    case SpeedTestPhase::Upload:
        part = 0.6 + 0.4 * fraction;
        break;
    case SpeedTestPhase::Done:
        part = 1;
        break;
    default:
        break;
    }
    if (total <= 1)
        return part;
    return (std::min(std::max(index - 1, 0), total) + part) / double(total);
}

double SpeedTestController::shownMbps() const
{
    if (m_running)
        return m_mbps;
    if (m_results.isEmpty() || m_results.last().sample.error)
        return -1;
    return m_results.last().sample.downloadMbps;
}

namespace {

QVariantMap resultMap(const SpeedTestResult &r)
{
    return {
        {QStringLiteral("label"), r.serverLabel.isEmpty() ? r.serverAddress : r.serverLabel},
        {QStringLiteral("timestamp"), r.timestamp},
        {QStringLiteral("downloadMbps"), r.sample.downloadMbps},
        {QStringLiteral("uploadMbps"), r.sample.uploadMbps},
        {QStringLiteral("latencyMs"), r.sample.latencyMs},
        {QStringLiteral("jitterMs"), r.sample.jitterMs},
        {QStringLiteral("error"), r.sample.error.value_or(QString())},
    };
}

} // namespace

QVariantList SpeedTestController::leaderboard() const
{
    QList<SpeedTestResult> ranked = m_results;
    // A failed result ranks with a download of 0; equal ones keep their finishing order.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) {
        return a.sample.downloadMbps > b.sample.downloadMbps;
    });
    QVariantList rows;
    for (const SpeedTestResult &r : ranked)
        rows.append(resultMap(r));
    return rows;
}

QVariantList SpeedTestController::history() const
{
    QVariantList rows;
    for (const SpeedTestResult &r : m_history)
        rows.append(resultMap(r));
    return rows;
}

void SpeedTestController::loadHistory()
{
    m_history = m_service.loadHistory();
    m_historyLoading = false;
    Q_EMIT historyChanged();
}

void SpeedTestController::clearHistory()
{
    m_service.clearHistory();
    loadHistory();
}

bool SpeedTestController::tunnelConnected() const
{
    return m_holders.tunnel && m_holders.tunnel->state() == TunnelStates::State::Connected;
}

void SpeedTestController::setProgress(SpeedTestPhase phase, double mbps, double fraction)
{
    if (phase == m_phase && mbps == m_mbps && fraction == m_fraction)
        return;
    m_phase = phase;
    m_mbps = mbps;
    m_fraction = fraction;
    Q_EMIT progressChanged();
}

void SpeedTestController::setServer(int index, int total)
{
    if (index == m_serverIndex && total == m_serverTotal)
        return;
    m_serverIndex = index;
    m_serverTotal = total;
    Q_EMIT serverChanged();
}

void SpeedTestController::setCurrentLabel(const QString &label)
{
    if (label == m_currentLabel)
        return;
    m_currentLabel = label;
    Q_EMIT currentLabelChanged();
}

void SpeedTestController::setRunning(bool on)
{
    if (on == m_running)
        return;
    m_running = on;
    Q_EMIT runningChanged();
    Q_EMIT progressChanged(); // the shown figure follows
}

void SpeedTestController::runTest(bool all)
{
    if (m_running || m_starting)
        return;
    detach(runFlow(all), QStringLiteral("speed test"));
}

void SpeedTestController::stop()
{
    if (!m_running)
        return;
    // The generation stays: the measurement under way still reports its result into this run,
    // until a new run begins.
    if (m_subscription)
        m_subscription->cancel();
    if (m_settled)
        m_settled->release();
    setRunning(false);
    setProgress(SpeedTestPhase::Idle, 0, 0);
    setServer(0, 0);
    qCInfo(lcSpeedTest) << "speed test stopped";
}

bool SpeedTestController::goesOn(const QPointer<SpeedTestController> &self, int generation)
{
    return self && self->m_running && self->m_generation == generation;
}

QCoro::Task<bool> SpeedTestController::waitConnected(int generation)
{
    QPointer<SpeedTestController> self(this);
    const QDeadlineTimer limit(m_holders.settings.reconnectLimit);
    const auto check = m_holders.settings.reconnectCheck;
    while (true) {
        if (self->tunnelConnected())
            co_return true;
        if (limit.hasExpired())
            co_return false;
        co_await QCoro::sleepFor(check);
        if (!goesOn(self, generation))
            co_return false;
    }
}

QCoro::Task<bool> SpeedTestController::bringUp(int index, int generation)
{
    QPointer<SpeedTestController> self(this);
    QPointer<TunnelController> tunnel(m_holders.tunnel);
    QPointer<ServerList> servers(m_holders.servers);
    // A failing operation shows as the tunnel not coming up within the limit.
    try {
        co_await tunnel->disconnect();
        if (!goesOn(self, generation) || !servers)
            co_return false;
        co_await servers->selectConfig(index);
        if (!goesOn(self, generation) || !tunnel)
            co_return false;
        co_await tunnel->connect();
    } catch (const std::exception &e) {
        qCInfo(lcSpeedTest) << "speed test: switching servers failed:" << e.what();
    }
    if (!goesOn(self, generation))
        co_return false;
    const bool up = co_await self->waitConnected(generation);
    co_return up;
}

QCoro::Task<void> SpeedTestController::runFlow(bool all)
{
    QPointer<SpeedTestController> self(this);
    if (!tunnelConnected()) {
        Q_EMIT notice(QStringLiteral("speedTestNotConnected"));
        co_return;
    }
    m_starting = true;
    const QString startListen = co_await m_service.resolveSocksListen();
    if (!self)
        co_return;
    m_starting = false;
    QList<TunnelConfig> configs;
    const QList<TunnelConfig> saved =
        m_holders.servers ? m_holders.servers->configs() : QList<TunnelConfig>();
    const int selectedBefore = m_holders.servers ? m_holders.servers->activeIndex() : -1;
    if (all)
        configs = saved;
    else if (selectedBefore >= 0 && selectedBefore < saved.size())
        configs = {saved.at(selectedBefore)};
    if (configs.isEmpty()) {
        Q_EMIT notice(QStringLiteral("speedTestNoServer"));
        co_return;
    }

    const int generation = ++m_generation;
    m_results.clear();
    Q_EMIT resultsChanged();
    setProgress(SpeedTestPhase::Idle, 0, 0);
    setServer(0, int(configs.size()));
    setRunning(true);
    qCInfo(lcSpeedTest) << "speed test of" << configs.size() << "server(s)";

    QString lastTested;
    bool lastConnected = true;
    for (const TunnelConfig &config : configs) {
        if (!goesOn(self, generation))
            co_return;
        // The finished server's phase is not the next one's.
        setProgress(SpeedTestPhase::Idle, 0, 0);
        setServer(m_serverIndex + 1, m_serverTotal);
        if (all) {
            const QList<TunnelConfig> now = m_holders.servers->configs();
            const auto found = std::find_if(now.begin(), now.end(), [&](const TunnelConfig &c) {
                return c.server() == config.server();
            });
            const int index = found == now.end() ? -1 : int(found - now.begin());
            if (index >= 0 && (index != m_holders.servers->activeIndex() || !tunnelConnected())) {
                const bool up = co_await bringUp(index, generation);
                if (!goesOn(self, generation))
                    co_return;
                lastConnected = up;
                if (!up) {
                    qCInfo(lcSpeedTest).noquote()
                        << "speed test skips" << config.server() << ": it did not connect";
                    continue;
                }
            }
        }
        const QString current = co_await m_service.resolveSocksListen();
        if (!goesOn(self, generation))
            co_return;
        const QString listen = current.isEmpty() ? startListen : current;
        setCurrentLabel(m_holders.servers->configLabel(config));

        auto settled = std::make_shared<Latch>();
        m_settled = settled;
        const QString server = config.server();
        const auto onResult = [self, generation](const SpeedTestResult &result) {
            // Only into the run that started it, and only while its screen is there.
            if (!self || self->m_generation != generation)
                return;
            self->m_results.append(result);
            Q_EMIT self->resultsChanged();
            Q_EMIT self->progressChanged();
        };
        m_subscription = m_service.run(server, server.section(u':', 0, 0), listen, onResult);
        m_subscription->listen(
            this,
            [this, generation](const SpeedTestProgress &event) {
                if (m_generation == generation && m_running)
                    setProgress(event.phase, event.mbps, event.fraction);
            },
            [settled] { settled->release(); });
        const Latch::Awaiter ended{settled.get()};
        co_await ended;
        if (!goesOn(self, generation))
            co_return;
        lastTested = server;
        lastConnected = true;
    }

    if (all && !lastConnected) {
        // Not left down on a server that did not come up: back to the last one tested, or to
        // the one selected before the run.
        const QString back = !lastTested.isEmpty()
                                 ? lastTested
                                 : (selectedBefore >= 0 && selectedBefore < saved.size()
                                        ? saved.at(selectedBefore).server()
                                        : QString());
        const QList<TunnelConfig> now = m_holders.servers->configs();
        for (int i = 0; i < now.size(); ++i) {
            if (now.at(i).server() != back)
                continue;
            co_await bringUp(i, generation);
            break;
        }
        if (!goesOn(self, generation))
            co_return;
    }

    const bool failed = m_results.isEmpty() || m_results.last().sample.error.has_value();
    setRunning(false);
    setProgress(failed ? SpeedTestPhase::Error : SpeedTestPhase::Done, 0, 0);
    m_subscription.reset();
    m_settled.reset();
    loadHistory();
}
