#include "locationpinger.h"

#include "platform/detach.h"
#include "platform/timelimit.h"
#include "tunnel/korvanbridge.h"
#include "tunnel/tunnelconfig.h"

#include <vector>

struct LocationPinger::Run {
    QList<Target> targets;
    qsizetype next = 0;
    QPointer<KorvanBridge> bridge;
    std::chrono::milliseconds limit;
};

LocationPinger::LocationPinger(KorvanBridge *bridge, CountriesSource countries,
                               LocationPingerSettings settings, QObject *parent)
    : QObject(parent), m_bridge(bridge), m_countries(std::move(countries)), m_settings(settings)
{}

std::optional<int> LocationPinger::result(const QString &serverId) const
{
    const auto it = m_results.constFind(serverId);
    if (it == m_results.constEnd())
        return std::nullopt;
    return *it;
}

void LocationPinger::record(const QString &serverId, int latencyMs)
{
    m_results.insert(serverId, latencyMs < 0 ? -1 : latencyMs);
    Q_EMIT resultChanged(serverId);
}

void LocationPinger::setRunning(bool on)
{
    if (m_running == on)
        return;
    m_running = on;
    Q_EMIT runningChanged();
}

void LocationPinger::start()
{
    detach(run(), QStringLiteral("[locations] ping run"));
}

QCoro::Task<void> LocationPinger::run()
{
    if (m_running)
        co_return;
    // Marked before the first wait: a second press while the list loads finds the run.
    setRunning(true);
    QPointer<LocationPinger> self(this);
    struct Clear {
        QPointer<LocationPinger> self;
        ~Clear()
        {
            if (self)
                self->setRunning(false);
        }
    } clear{self};

    QList<LocationCountry> countries;
    try {
        auto fetching = m_countries();
        countries = co_await std::move(fetching);
    } catch (...) {
        co_return; // the list failed to load: nothing to measure
    }
    if (!self)
        co_return;

    auto run = std::make_shared<Run>();
    run->bridge = m_bridge;
    run->limit = m_settings.limit;
    for (const LocationCountry &country : countries)
        for (const LocationCity &city : country.cities)
            for (const LocationServer &server : city.servers)
                if (!server.host.isEmpty())
                    run->targets.append(
                        {server.id, server.host,
                         server.hostname.isEmpty() ? TunnelConfig::defaultSni() : server.hostname});
    if (run->targets.isEmpty())
        co_return;

    std::vector<QCoro::Task<void>> workers;
    for (int i = 0; i < m_settings.workers; ++i)
        workers.push_back(work(self, run));
    for (auto &worker : workers)
        co_await std::move(worker);
}

QCoro::Task<void> LocationPinger::work(QPointer<LocationPinger> self, std::shared_ptr<Run> run)
{
    while (self && run->bridge) {
        const qsizetype index = run->next++;
        if (index >= run->targets.size())
            co_return;
        const Target target = run->targets.at(index);
        int latency = -1;
        // The view's own limit, shorter than the bridge's for one test.
        auto test = run->bridge->testConnection(target.host, target.sni, QStringLiteral("chrome"));
        auto limited = TimeLimit::within(std::move(test), run->limit);
        const std::optional<CoreResult<ConnectionTestResult>> result = co_await std::move(limited);
        if (result && result->ok() && (!result->value->error || result->value->error->isEmpty()) &&
            result->value->latencyMs >= 0)
            latency = result->value->latencyMs;
        if (!self)
            co_return;
        self->record(target.id, latency);
    }
}
