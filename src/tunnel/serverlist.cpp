#include "serverlist.h"

#include "platform/preferences.h"
#include "tunnel/korvanbridge.h"
#include "tunnel/serverlistkeys.h"
#include "tunnel/tunnellog.h"

#include <QJSEngine>

namespace {

namespace Key = ServerListKeys;

QStringList sorted(const QSet<QString> &set)
{
    QStringList list(set.begin(), set.end());
    list.sort();
    return list;
}

} // namespace

ServerList::ServerList(KorvanBridge *bridge, Preferences *preferences, DataSealer *sealer,
                       Timing timing, QObject *parent)
    : QObject(parent), m_bridge(bridge), m_preferences(preferences), m_sealer(sealer),
      m_timing(timing)
{
    m_pingTimer.setSingleShot(true);
    QObject::connect(&m_pingTimer, &QTimer::timeout, this, [this] { pingAllServers(); });
}

ServerList::~ServerList()
{
    dispose();
}

void ServerList::dispose()
{
    m_pingTimer.stop();
    ++m_pingGeneration;
    m_pingOp.reset();
}

void ServerList::notifyList()
{
    Q_EMIT configsChanged();
    Q_EMIT activeIndexChanged();
    Q_EMIT activeConfigChanged();
    Q_EMIT latenciesChanged();
}

void ServerList::setPinging(bool on)
{
    if (on == m_pingRunning)
        return;
    m_pingRunning = on;
    Q_EMIT pingingChanged();
}

void ServerList::finishLoading()
{
    m_pingTimer.start(m_timing.pingDelay);
    m_loaded = true;
    Q_EMIT loadedChanged();
}

// ---- values -----------------------------------------------------------------------------

QList<TunnelConfig> ServerList::configs() const
{
    QList<TunnelConfig> out;
    out.reserve(m_entries.size());
    for (const Entry &e : m_entries)
        out.append(e.config);
    return out;
}

QVariantList ServerList::configList() const
{
    QVariantList out;
    out.reserve(m_entries.size());
    for (const Entry &e : m_entries)
        out.append(QVariant::fromValue(e.config));
    return out;
}

bool ServerList::hasValidActiveIndex() const
{
    return m_activeIndex >= 0 && m_activeIndex < m_entries.size();
}

std::optional<TunnelConfig> ServerList::activeConfig() const
{
    if (!hasValidActiveIndex())
        return std::nullopt;
    return m_entries.at(m_activeIndex).config;
}

QVariant ServerList::activeConfigValue() const
{
    const auto config = activeConfig();
    return config ? QVariant::fromValue(*config) : QVariant();
}

QString ServerList::activeServer() const
{
    return hasValidActiveIndex() ? m_entries.at(m_activeIndex).config.server() : QString();
}

QString ServerList::activeSni() const
{
    return hasValidActiveIndex() ? m_entries.at(m_activeIndex).config.sni() : QString();
}

QMap<int, int> ServerList::latencies() const
{
    QMap<int, int> out;
    for (int i = 0; i < m_entries.size(); ++i) {
        const auto it = m_latency.constFind(m_entries.at(i).id);
        if (it != m_latency.constEnd())
            out.insert(i, *it);
    }
    return out;
}

QVariantMap ServerList::latencyMap() const
{
    QVariantMap out;
    const QMap<int, int> byIndex = latencies();
    for (auto it = byIndex.cbegin(); it != byIndex.cend(); ++it)
        out.insert(QString::number(it.key()), it.value());
    return out;
}

QStringList ServerList::managedKeyList() const
{
    return sorted(m_managedKeys);
}

QStringList ServerList::favoriteServerList() const
{
    return sorted(m_favoriteServers);
}

bool ServerList::isManaged(const QString &server) const
{
    return m_managedKeys.contains(server);
}

QString ServerList::configLabel(const TunnelConfig &config) const
{
    return config.label();
}

ServerList::Entry ServerList::makeEntry(TunnelConfig config)
{
    return Entry{std::move(config), m_nextId++, QString()};
}

int ServerList::indexOfId(quint64 id) const
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i).id == id)
            return i;
    return -1;
}

// ---- account configurations ---------------------------------------------------------------

TunnelOperation ServerList::syncManagedConfigs(QList<TunnelConfig> incoming)
{
    return TunnelOperation(syncBody(std::move(incoming)));
}

QCoro::Task<void> ServerList::syncBody(QList<TunnelConfig> incoming)
{
    QSet<QString> newKeys;
    for (const TunnelConfig &c : std::as_const(incoming))
        newKeys.insert(c.server());
    const std::optional<QString> activeServer =
        hasValidActiveIndex() ? std::optional(m_entries.at(m_activeIndex).config.server())
                              : std::nullopt;

    m_entries.removeIf([&](const Entry &e) {
        return m_managedKeys.contains(e.config.server()) && !newKeys.contains(e.config.server());
    });
    // The first configuration of each server, found by hash: a document may issue thousands.
    QHash<QString, qsizetype> firstOf;
    for (qsizetype i = m_entries.size() - 1; i >= 0; --i)
        firstOf.insert(m_entries.at(i).config.server(), i);
    for (const TunnelConfig &c : std::as_const(incoming)) {
        const auto it = firstOf.constFind(c.server());
        if (it != firstOf.cend()) {
            // Same record identity: its latency stays with it.
            Entry &e = m_entries[*it];
            e.config = c;
            e.unopenedPsk.clear();
        } else {
            firstOf.insert(c.server(), m_entries.size());
            m_entries.append(makeEntry(c));
        }
    }
    m_managedKeys = newKeys;

    if (m_entries.isEmpty()) {
        m_activeIndex = -1;
    } else if (activeServer) {
        const auto it = std::find_if(m_entries.cbegin(), m_entries.cend(), [&](const Entry &e) {
            return e.config.server() == *activeServer;
        });
        m_activeIndex = it != m_entries.cend() ? int(it - m_entries.cbegin()) : 0;
    } else if (m_activeIndex < 0 || m_activeIndex >= m_entries.size()) {
        m_activeIndex = 0;
    }
    QHash<quint64, int> kept;
    for (const Entry &e : std::as_const(m_entries))
        if (m_latency.contains(e.id))
            kept.insert(e.id, m_latency.value(e.id));
    m_latency = kept;
    sortByFavorites();

    m_preferences->setTextList(Key::managedKeys, sorted(m_managedKeys));
    QPointer<ServerList> self(this);
    co_await persist();
    if (!self)
        co_return;
    notifyList();
    Q_EMIT managedKeysChanged();
    pingAllServers();
}

TunnelOperation ServerList::selectConfig(int index)
{
    if (index >= 0 && index < m_entries.size()) {
        m_activeIndex = index;
        m_preferences->setInteger(Key::activeIndex, index);
        m_preferences->sync();
        Q_EMIT activeIndexChanged();
        Q_EMIT activeConfigChanged();
    }
    return TunnelOperation();
}

TunnelOperation ServerList::addConfig(TunnelConfig config)
{
    auto body = [](QPointer<ServerList> self, TunnelConfig config) -> QCoro::Task<void> {
        self->m_entries.append(self->makeEntry(std::move(config)));
        if (self->m_activeIndex < 0)
            self->m_activeIndex = 0;
        co_await self->persist();
        if (self)
            self->notifyList();
    };
    return TunnelOperation(body(QPointer<ServerList>(this), std::move(config)));
}

TunnelOperation ServerList::resetAccountState()
{
    m_entries.clear();
    m_favoriteServers.clear();
    m_managedKeys.clear();
    m_latency.clear();
    m_activeIndex = -1;
    // A measurement still running belongs to the forgotten list.
    ++m_pingGeneration;
    m_pingOp.reset();
    m_pingTimer.stop();
    for (const QString &key :
         {Key::savedConfigs, Key::sharedParts, Key::activeIndex, Key::favorites, Key::managedKeys})
        m_preferences->remove(key);
    // An old single-server setting kept for its unsealed key would come back as a
    // configuration at the next start.
    removeOldKeys();
    m_preferences->sync();
    notifyList();
    Q_EMIT managedKeysChanged();
    Q_EMIT favoriteServersChanged();
    setPinging(false);
    return TunnelOperation();
}

void ServerList::sortByFavorites()
{
    if (m_entries.isEmpty())
        return;
    const bool hadActive = hasValidActiveIndex();
    const quint64 activeId = hadActive ? m_entries.at(m_activeIndex).id : 0;
    QList<Entry> favourites;
    QList<Entry> others;
    for (Entry &e : m_entries)
        (m_favoriteServers.contains(e.config.server()) ? favourites : others).append(e);
    m_entries = favourites + others;
    // Latencies are kept by record, so they follow their configurations by themselves.
    if (hadActive)
        m_activeIndex = indexOfId(activeId);
}

// ---- latency measurement ------------------------------------------------------------------

TunnelOperation ServerList::pingAllServers()
{
    // A newer run supersedes an older one: the older one stops storing results and finishes
    // with the newer one.
    const TunnelOperation op = TunnelOperation::pending();
    m_pingOp = op;
    m_pingOpGeneration = ++m_pingGeneration;
    op.run(pingBody(m_pingGeneration));
    return op;
}

QCoro::Task<void> ServerList::pingBody(quint64 generation)
{
    QPointer<ServerList> self(this);
    // Superseded: whoever awaits this run gets the newest run's complete results, not a list
    // cut short. Nothing to wait for when the list was forgotten or the holder is gone.
    auto followNewest = [](QPointer<ServerList> self, quint64 generation) -> QCoro::Task<void> {
        if (!self || !self->m_pingOp || self->m_pingOpGeneration == generation ||
            self->m_pingOpGeneration != self->m_pingGeneration)
            co_return;
        const TunnelOperation newest = *self->m_pingOp;
        try {
            co_await newest;
        } catch (...) {
            // The newest run's failure is its own caller's.
        }
    };
    setPinging(true);
    // Measured by identity: the list may be synced, reordered or cleared meanwhile.
    QList<quint64> ids;
    for (const Entry &e : std::as_const(m_entries))
        ids.append(e.id);

    for (const quint64 id : std::as_const(ids)) {
        if (!self || generation != m_pingGeneration) {
            co_await followNewest(self, generation);
            co_return;
        }
        const int index = indexOfId(id);
        if (index < 0)
            continue;
        const TunnelConfig config = m_entries.at(index).config;
        auto testing = m_bridge->testConnection(config.server(), config.sni(), config.fingerprint(),
                                                config.transport(), config.psk());
        const CoreResult<ConnectionTestResult> result = co_await std::move(testing);
        int latency = -1;
        if (!result.ok()) {
            if (self)
                tunnelLog(QStringLiteral("ping server %1 failed: %2")
                              .arg(indexOfId(id))
                              .arg(result.error));
        } else {
            const bool failed = result.value->error && !result.value->error->isEmpty();
            latency = failed ? -1 : result.value->latencyMs;
        }
        if (!self || generation != m_pingGeneration) {
            co_await followNewest(self, generation);
            co_return;
        }
        if (indexOfId(id) < 0)
            continue; // the configuration is gone: its result goes with it
        m_latency.insert(id, latency);
        Q_EMIT latenciesChanged();
    }
    if (self && generation == m_pingGeneration)
        setPinging(false);
}
