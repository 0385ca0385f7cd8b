// Settings and saved configurations of the tunnel controller.
#include "tunnelprovider.h"

#include "platform/clientlog.h"
#include "platform/datasealer.h"
#include "platform/preferences.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QTimer>

namespace {

void log(const QString &line)
{
    clientLog(QStringLiteral("[tunnel_provider] ") + line);
}

namespace Key {
const QString desktopVpn = QStringLiteral("desktop_vpn");
const QString killSwitch = QStringLiteral("kill_switch");
const QString tlsFingerprintOverride = QStringLiteral("tls_fingerprint_override");
const QString disableIpv6 = QStringLiteral("disable_ipv6");
const QString systemKillSwitch = QStringLiteral("system_kill_switch");
const QString dnsUpstream = QStringLiteral("dns_upstream");
const QString autostart = QStringLiteral("autostart");
const QString autoConnect = QStringLiteral("auto_connect");
const QString savedConfigs = QStringLiteral("saved_configs");
const QString activeIndex = QStringLiteral("active_config_index");
const QString favorites = QStringLiteral("favorite_configs");
const QString managedKeys = QStringLiteral("managed_config_keys");
} // namespace Key

// The single-server setting of older versions.
const QStringList oldServerKeys{QStringLiteral("server"),
                                QStringLiteral("sni"),
                                QStringLiteral("fingerprint"),
                                QStringLiteral("user_id"),
                                QStringLiteral("psk"),
                                QStringLiteral("listen"),
                                QStringLiteral("traffic_profile"),
                                QStringLiteral("rotation_threshold_kb")};

const QString defaultDns = QStringLiteral("1.1.1.1:53");

QSet<QString> toSet(const QStringList &list)
{
    return QSet<QString>(list.begin(), list.end());
}

QStringList sorted(const QSet<QString> &set)
{
    QStringList list(set.begin(), set.end());
    list.sort();
    return list;
}

} // namespace

// ---- values -------------------------------------------------------------------------------

QList<TunnelConfig> TunnelProvider::configs() const
{
    QList<TunnelConfig> out;
    out.reserve(m_entries.size());
    for (const Entry &e : m_entries)
        out.append(e.config);
    return out;
}

QVariantList TunnelProvider::configList() const
{
    QVariantList out;
    out.reserve(m_entries.size());
    for (const Entry &e : m_entries)
        out.append(QVariant::fromValue(e.config));
    return out;
}

bool TunnelProvider::hasValidActiveIndex() const
{
    return m_activeIndex >= 0 && m_activeIndex < m_entries.size();
}

std::optional<TunnelConfig> TunnelProvider::activeConfig() const
{
    if (!hasValidActiveIndex())
        return std::nullopt;
    return m_entries.at(m_activeIndex).config;
}

QVariant TunnelProvider::activeConfigValue() const
{
    const auto config = activeConfig();
    return config ? QVariant::fromValue(*config) : QVariant();
}

QString TunnelProvider::activeServer() const
{
    return hasValidActiveIndex() ? m_entries.at(m_activeIndex).config.server() : QString();
}

QString TunnelProvider::activeSni() const
{
    return hasValidActiveIndex() ? m_entries.at(m_activeIndex).config.sni() : QString();
}

QMap<int, int> TunnelProvider::latencies() const
{
    QMap<int, int> out;
    for (int i = 0; i < m_entries.size(); ++i) {
        const auto it = m_latency.constFind(m_entries.at(i).id);
        if (it != m_latency.constEnd())
            out.insert(i, *it);
    }
    return out;
}

QVariantMap TunnelProvider::latencyMap() const
{
    QVariantMap out;
    const QMap<int, int> byIndex = latencies();
    for (auto it = byIndex.cbegin(); it != byIndex.cend(); ++it)
        out.insert(QString::number(it.key()), it.value());
    return out;
}

QStringList TunnelProvider::managedKeyList() const
{
    return sorted(m_managedKeys);
}

QStringList TunnelProvider::favoriteServerList() const
{
    return sorted(m_favoriteServers);
}

bool TunnelProvider::isManaged(const QString &server) const
{
    return m_managedKeys.contains(server);
}

QString TunnelProvider::configLabel(const TunnelConfig &config) const
{
    return config.label();
}

TunnelProvider::Entry TunnelProvider::makeEntry(TunnelConfig config)
{
    return Entry{std::move(config), m_nextId++, QString()};
}

int TunnelProvider::indexOfId(quint64 id) const
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i).id == id)
            return i;
    return -1;
}

// ---- loading ------------------------------------------------------------------------------

TunnelOperation TunnelProvider::loadConfig()
{
    return TunnelOperation(loadBody());
}

QCoro::Task<void> TunnelProvider::loadBody()
{
    QPointer<TunnelProvider> self(this);
    Preferences *p = m_preferences;

    m_desktopVpnEnabled = p->boolean(Key::desktopVpn).value_or(true);
    m_killSwitch = p->boolean(Key::killSwitch).value_or(false);
    m_tlsFingerprintOverride = p->text(Key::tlsFingerprintOverride).value_or(QString());
    m_disableIPv6 = p->boolean(Key::disableIpv6).value_or(true);
    m_systemKillSwitch = p->boolean(Key::systemKillSwitch).value_or(false);
    const std::optional<QString> storedDns = p->text(Key::dnsUpstream);
    m_dnsUpstream = storedDns.value_or(defaultDns);
    m_autostart = p->boolean(Key::autostart).value_or(false);

    // The registration itself is the truth; asked without holding up the rest of loading.
    const quint64 autostartChanges = m_autostartChanges;
    QTimer::singleShot(0, this, [this, autostartChanges] {
        // A change the user made meanwhile is newer than this answer.
        if (autostartChanges != m_autostartChanges)
            return;
        try {
            const bool installed = m_bridge->isAutostartInstalled();
            if (installed != m_autostart) {
                m_autostart = installed;
                Q_EMIT changed();
            }
        } catch (const std::exception &e) {
            log(QStringLiteral("autostart state unknown: %1").arg(QString::fromUtf8(e.what())));
        }
    });

    bool rewriteSealed = false;
    if (const std::optional<QString> saved = p->text(Key::savedConfigs)) {
        // The tunnel keys inside are sealed; the data key may take a moment to load.
        bool haveKey = false;
        if (m_sealer) {
            DataSealer *sealer = m_sealer;
            haveKey = co_await sealer->ensureKey();
            if (!self)
                co_return;
        }
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(saved->toUtf8(), &error);
        if (error.error != QJsonParseError::NoError || !doc.isArray()) {
            log(QStringLiteral("saved configurations unreadable, starting without them: %1")
                    .arg(error.error != QJsonParseError::NoError ? error.errorString()
                                                                 : QStringLiteral("not a list")));
        } else {
            const QJsonArray array = doc.array();
            for (int i = 0; i < array.size(); ++i) {
                if (!array.at(i).isObject()) {
                    log(QStringLiteral("saved configuration %1 dropped: not a map").arg(i));
                    continue;
                }
                QVariantMap map = array.at(i).toObject().toVariantMap();
                QString unopened;
                const QVariant psk = map.value(QStringLiteral("psk"));
                if (psk.typeId() == QMetaType::QString && !psk.toString().isEmpty()) {
                    const QString text = psk.toString();
                    if (DataSealer::isSealed(text)) {
                        const std::optional<QString> plain =
                            haveKey ? m_sealer->open(text) : std::nullopt;
                        if (plain) {
                            map.insert(QStringLiteral("psk"), *plain);
                        } else {
                            // Kept sealed for a later run; the next sync restores the key.
                            map.insert(QStringLiteral("psk"), QString());
                            unopened = text;
                            log(QStringLiteral("saved configuration %1: tunnel key cannot be "
                                               "opened; loaded without it")
                                    .arg(i));
                        }
                    } else {
                        rewriteSealed = true;
                    }
                }
                try {
                    Entry entry = makeEntry(TunnelConfig::fromMap(map));
                    entry.unopenedPsk = unopened;
                    m_entries.append(std::move(entry));
                } catch (const std::exception &e) {
                    log(QStringLiteral("saved configuration %1 dropped: %2")
                            .arg(i)
                            .arg(QString::fromUtf8(e.what())));
                }
            }
        }
    }

    m_favoriteServers = toSet(p->textList(Key::favorites).value_or(QStringList()));
    m_managedKeys = toSet(p->textList(Key::managedKeys).value_or(QStringList()));

    // The single-server setting of an older version: migrated into the list, or, when an
    // earlier run migrated it but could not seal its key, the key it still holds. Its keys are
    // removed by the first save that seals every key (persist), and by a sign-out.
    const QString oldServer = p->text(QStringLiteral("server")).value_or(QString());
    bool migrated = false;
    if (!oldServer.isEmpty()) {
        if (m_entries.isEmpty()) {
            migrateSingleServer();
            migrated = true;
        } else {
            restoreOldKey(oldServer);
        }
        m_oldKeysPending = true;
    }

    // Read before anything is saved: saving writes the index too.
    const std::optional<qint64> storedIndex = p->integer(Key::activeIndex);
    if (migrated)
        m_activeIndex = 0; // the old server was the one in use
    else if (!storedIndex || *storedIndex >= m_entries.size())
        m_activeIndex = m_entries.isEmpty() ? -1 : 0;
    else
        m_activeIndex = int(qMax<qint64>(*storedIndex, -1));

    if (m_oldKeysPending || (rewriteSealed && m_sealer && m_sealer->hasKey())) {
        co_await persist();
        if (!self)
            co_return;
    }

    m_autoConnect = p->boolean(Key::autoConnect).value_or(false);

    if (!storedDns && !m_entries.isEmpty()) {
        const int from = hasValidActiveIndex() ? m_activeIndex : 0;
        const QString dns = m_entries.at(from).config.dnsUpstream();
        if (!dns.isEmpty() && dns != defaultDns) {
            m_dnsUpstream = dns;
            p->setText(Key::dnsUpstream, dns);
            p->sync();
        }
    }

    sortByFavorites();
    Q_EMIT changed();

    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (m_resumeConnection)
            QObject::disconnect(m_resumeConnection);
        m_resumeConnection = QObject::connect(app, &QGuiApplication::applicationStateChanged, this,
                                              [this](Qt::ApplicationState state) {
                                                  if (state == Qt::ApplicationActive)
                                                      handleApplicationResumed();
                                              });
    }
    // The desktop has no platform VPN status source: nothing to subscribe to.

    const TunnelOperation adoption = adoptRunningTunnel();
    co_await adoption;
    if (!self)
        co_return;

    schedulePing(m_settings.pingDelay);
    m_autoConnectPending = m_autoConnect;
    m_loaded = true;
    Q_EMIT changed();
}

void TunnelProvider::migrateSingleServer()
{
    const Preferences *p = m_preferences;
    TunnelConfig::Fields f;
    f.server = p->text(QStringLiteral("server")).value_or(QString());
    f.transport = QStringLiteral("tls");
    f.sni = p->text(QStringLiteral("sni")).value_or(TunnelConfig::defaultSni());
    f.fingerprint = p->text(QStringLiteral("fingerprint")).value_or(QStringLiteral("chrome"));
    f.userId = p->text(QStringLiteral("user_id")).value_or(QString());
    f.psk = p->text(QStringLiteral("psk")).value_or(QString());
    f.listen = p->text(QStringLiteral("listen")).value_or(QStringLiteral("127.0.0.1:1080"));
    f.rotationThresholdKb = int(p->integer(QStringLiteral("rotation_threshold_kb")).value_or(64));
    f.trafficProfile =
        p->text(QStringLiteral("traffic_profile")).value_or(QStringLiteral("browsing"));
    m_entries.append(makeEntry(TunnelConfig(std::move(f))));
    log(QStringLiteral("migrated the single-server setting to a saved configuration"));
}

// An earlier run migrated the old server without its key (it could not be sealed then): the
// old keys still hold it.
void TunnelProvider::restoreOldKey(const QString &oldServer)
{
    const QString psk = m_preferences->text(QStringLiteral("psk")).value_or(QString());
    if (psk.isEmpty())
        return;
    for (Entry &e : m_entries) {
        if (e.config.server() != oldServer || !e.config.psk().isEmpty() || !e.unopenedPsk.isEmpty())
            continue;
        TunnelConfig::Fields fields = e.config.fields();
        fields.psk = psk;
        e.config = TunnelConfig(std::move(fields));
        log(QStringLiteral("tunnel key of %1 taken from the single-server setting")
                .arg(e.config.label()));
    }
}

void TunnelProvider::removeOldKeys()
{
    for (const QString &key : oldServerKeys)
        m_preferences->remove(key);
    m_oldKeysPending = false;
}

// ---- saving -------------------------------------------------------------------------------

QCoro::Task<void> TunnelProvider::persist()
{
    bool needKey = false;
    for (const Entry &e : std::as_const(m_entries))
        needKey = needKey || !e.config.psk().isEmpty();
    if (needKey && m_sealer && !m_sealer->hasKey()) {
        QPointer<TunnelProvider> self(this);
        DataSealer *sealer = m_sealer;
        co_await sealer->ensureKey();
        if (!self)
            co_return;
    }

    bool everyKeySealed = true;
    QByteArray json = "[";
    for (int i = 0; i < m_entries.size(); ++i) {
        const Entry &e = m_entries.at(i);
        OrderedMap map = e.config.toMap();
        for (auto &pair : map) {
            if (pair.first != QLatin1String("psk"))
                continue;
            // A tunnel key never reaches the store in the clear: sealed, the unopened sealed
            // text kept from loading, or nothing.
            QString stored = e.unopenedPsk;
            if (!e.config.psk().isEmpty()) {
                const std::optional<QString> sealed =
                    m_sealer ? m_sealer->seal(e.config.psk()) : std::nullopt;
                stored = sealed.value_or(QString());
                if (!sealed) {
                    everyKeySealed = false;
                    log(QStringLiteral("tunnel key of %1 not saved: no data key")
                            .arg(e.config.label()));
                }
            }
            pair.second = stored;
        }
        if (i > 0)
            json += ',';
        json += orderedJson(map);
    }
    json += ']';
    m_preferences->setText(Key::savedConfigs, QString::fromUtf8(json));
    m_preferences->setInteger(Key::activeIndex, m_activeIndex);
    // The old single-server keys held a key in the clear; they go once the list holds it sealed.
    if (m_oldKeysPending && everyKeySealed)
        removeOldKeys();
    m_preferences->sync();
}

void TunnelProvider::sortByFavorites()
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

// ---- account configurations ---------------------------------------------------------------

TunnelOperation TunnelProvider::syncManagedConfigs(QList<TunnelConfig> incoming)
{
    return TunnelOperation(syncBody(std::move(incoming)));
}

QCoro::Task<void> TunnelProvider::syncBody(QList<TunnelConfig> incoming)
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
    for (const TunnelConfig &c : std::as_const(incoming)) {
        const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry &e) {
            return e.config.server() == c.server();
        });
        if (it != m_entries.end()) {
            // Same record identity: its latency stays with it.
            it->config = c;
            it->unopenedPsk.clear();
        } else {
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
    QPointer<TunnelProvider> self(this);
    co_await persist();
    if (!self)
        co_return;
    Q_EMIT changed();
    pingAllServers();
}

TunnelOperation TunnelProvider::selectConfig(int index)
{
    if (index >= 0 && index < m_entries.size()) {
        m_activeIndex = index;
        m_preferences->setInteger(Key::activeIndex, index);
        m_preferences->sync();
        Q_EMIT changed();
    }
    return TunnelOperation();
}

TunnelOperation TunnelProvider::addConfig(TunnelConfig config)
{
    auto body = [](QPointer<TunnelProvider> self, TunnelConfig config) -> QCoro::Task<void> {
        self->m_entries.append(self->makeEntry(std::move(config)));
        if (self->m_activeIndex < 0)
            self->m_activeIndex = 0;
        co_await self->persist();
        if (self)
            Q_EMIT self->changed();
    };
    return TunnelOperation(body(QPointer<TunnelProvider>(this), std::move(config)));
}

TunnelOperation TunnelProvider::resetAccountState()
{
    m_entries.clear();
    m_favoriteServers.clear();
    m_managedKeys.clear();
    m_latency.clear();
    m_activeIndex = -1;
    // A measurement still running belongs to the forgotten list.
    ++m_pingGeneration;
    m_pingOp.reset();
    m_pingRunning = false;
    m_pingTimer.stop();
    for (const QString &key :
         {Key::savedConfigs, Key::activeIndex, Key::favorites, Key::managedKeys})
        m_preferences->remove(key);
    // An old single-server setting kept for its unsealed key would come back as a
    // configuration at the next start.
    removeOldKeys();
    m_preferences->sync();
    Q_EMIT changed();
    return TunnelOperation();
}

// ---- setters ------------------------------------------------------------------------------

QCoro::Task<void> TunnelProvider::storeSetting(std::function<void()> apply,
                                               std::function<void()> store)
{
    apply();
    Q_EMIT changed();
    store();
    m_preferences->sync();
    co_return;
}

TunnelOperation TunnelProvider::setKillSwitch(bool on)
{
    auto body = [](QPointer<TunnelProvider> self, bool on) -> QCoro::Task<void> {
        self->m_killSwitch = on;
        Q_EMIT self->changed();
        self->m_preferences->setBoolean(Key::killSwitch, on);
        self->m_preferences->sync();
        if (self->m_state == TunnelState::Connected)
            co_await self->m_bridge->setKillSwitch(on); // the result is the core's business
    };
    return TunnelOperation(body(QPointer<TunnelProvider>(this), on));
}

TunnelOperation TunnelProvider::setDnsUpstream(const QString &text)
{
    auto body = [](QPointer<TunnelProvider> self, QString text) -> QCoro::Task<void> {
        self->m_dnsUpstream = text;
        Q_EMIT self->changed();
        self->m_preferences->setText(Key::dnsUpstream, text);
        self->m_preferences->sync();
        // A session that is still connecting keeps the value it started with.
        if (self->m_state == TunnelState::Connected)
            co_await self->m_bridge->setDnsUpstream(text);
    };
    return TunnelOperation(body(QPointer<TunnelProvider>(this), text));
}

TunnelOperation TunnelProvider::setTlsFingerprintOverride(const QString &text)
{
    return TunnelOperation(storeSetting([this, text] { m_tlsFingerprintOverride = text; },
                                        [this, text] {
                                            if (text.isEmpty())
                                                m_preferences->remove(Key::tlsFingerprintOverride);
                                            else
                                                m_preferences->setText(Key::tlsFingerprintOverride,
                                                                       text);
                                        }));
}

TunnelOperation TunnelProvider::setDisableIPv6(bool on)
{
    return TunnelOperation(
        storeSetting([this, on] { m_disableIPv6 = on; },
                     [this, on] { m_preferences->setBoolean(Key::disableIpv6, on); }));
}

TunnelOperation TunnelProvider::setSystemKillSwitch(bool on)
{
    return TunnelOperation(
        storeSetting([this, on] { m_systemKillSwitch = on; },
                     [this, on] { m_preferences->setBoolean(Key::systemKillSwitch, on); }));
}

TunnelOperation TunnelProvider::setAutoConnect(bool on)
{
    return TunnelOperation(
        storeSetting([this, on] { m_autoConnect = on; },
                     [this, on] { m_preferences->setBoolean(Key::autoConnect, on); }));
}

void TunnelProvider::setDesktopVpnEnabled(bool on)
{
    if (on == m_desktopVpnEnabled)
        return;
    m_desktopVpnEnabled = on;
    Q_EMIT changed();
    m_preferences->setBoolean(Key::desktopVpn, on);
    m_preferences->sync();
}

TunnelOperation TunnelProvider::setAutostart(bool on)
{
    return TunnelOperation(setAutostartBody(on));
}

QCoro::Task<void> TunnelProvider::setAutostartBody(bool on)
{
    QPointer<TunnelProvider> self(this);
    ++m_autostartChanges;
    const bool previous = m_autostart;
    m_autostart = on;
    Q_EMIT changed();
    std::optional<QString> result;
    KorvanBridge *bridge = m_bridge;
    try {
        if (on)
            result = co_await bridge->installAutostart();
        else
            result = co_await bridge->uninstallAutostart();
    } catch (const std::exception &e) {
        result = QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    if (!result) {
        m_preferences->setBoolean(Key::autostart, on);
        m_preferences->sync();
        co_return;
    }
    m_autostart = previous;
    m_lastError = *result;
    Q_EMIT changed();
}
