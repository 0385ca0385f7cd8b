#pragma once

#include "platform/datasealer.h"
#include "platform/qmlsingleton.h"

#include "tunnel/tunnelconfig.h"
#include "tunnel/tunneloperation.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>

class KorvanBridge;
class Preferences;
class QJSEngine;
class QQmlEngine;

/// The saved server configurations: the list (favourites first), the active one, the account's
/// managed ones, and each one's measured latency. Tunnel keys are stored sealed.
class ServerList : public QObject, public QmlSingleton<ServerList> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(bool loaded READ isLoaded NOTIFY loadedChanged)
    /// The list and its size change together.
    Q_PROPERTY(QVariantList configs READ configList NOTIFY configsChanged)
    Q_PROPERTY(int configCount READ configCount NOTIFY configsChanged)
    /// The active entry's place, and the configuration it holds.
    Q_PROPERTY(int activeIndex READ activeIndex NOTIFY activeIndexChanged)
    Q_PROPERTY(bool hasActiveConfig READ hasValidActiveIndex NOTIFY activeIndexChanged)
    Q_PROPERTY(QVariant activeConfig READ activeConfigValue NOTIFY activeConfigChanged)
    Q_PROPERTY(QString activeServer READ activeServer NOTIFY activeConfigChanged)
    Q_PROPERTY(QString activeSni READ activeSni NOTIFY activeConfigChanged)
    Q_PROPERTY(QVariantMap latencies READ latencyMap NOTIFY latenciesChanged)
    Q_PROPERTY(bool pinging READ isPinging NOTIFY pingingChanged)
    Q_PROPERTY(QStringList managedKeys READ managedKeyList NOTIFY managedKeysChanged)
    Q_PROPERTY(QStringList favoriteServers READ favoriteServerList NOTIFY favoriteServersChanged)

public:
    /// The latency measurement's durations.
    struct Timing {
        /// Measurement after loading (each test's limit is the bridge's).
        std::chrono::milliseconds pingDelay{3000};
    };

    /// `sealer` seals the tunnel keys; without one no key is stored at all.
    ServerList(KorvanBridge *bridge, Preferences *preferences, DataSealer *sealer, Timing timing,
               QObject *parent = nullptr);
    ~ServerList() override;

    [[nodiscard]] bool isLoaded() const { return m_loaded; }
    /// A copy of the list.
    [[nodiscard]] QList<TunnelConfig> configs() const;
    [[nodiscard]] QVariantList configList() const;
    [[nodiscard]] int configCount() const { return int(m_entries.size()); }
    [[nodiscard]] int activeIndex() const { return m_activeIndex; }
    [[nodiscard]] bool hasValidActiveIndex() const;
    [[nodiscard]] std::optional<TunnelConfig> activeConfig() const;
    [[nodiscard]] QVariant activeConfigValue() const;
    /// The active configuration's server and SNI host; empty without one.
    [[nodiscard]] QString activeServer() const;
    [[nodiscard]] QString activeSni() const;
    /// Configuration index to milliseconds, -1 for a failed measurement.
    [[nodiscard]] QMap<int, int> latencies() const;
    /// The same with text keys, for QML.
    [[nodiscard]] QVariantMap latencyMap() const;
    [[nodiscard]] bool isPinging() const { return m_pingRunning; }
    [[nodiscard]] QSet<QString> managedKeys() const { return m_managedKeys; }
    [[nodiscard]] QStringList managedKeyList() const;
    [[nodiscard]] QSet<QString> favoriteServers() const { return m_favoriteServers; }
    [[nodiscard]] QStringList favoriteServerList() const;

    Q_INVOKABLE bool isManaged(const QString &server) const;
    /// The host: the part of the server text before the first ":".
    Q_INVOKABLE QString configLabel(const TunnelConfig &config) const;

    /// Makes a configuration active (valid indexes only); does not reconnect.
    TunnelOperation selectConfig(int index);
    /// Appends a configuration (QR import).
    TunnelOperation addConfig(TunnelConfig config);
    /// Installs the account's configurations, keeping the active server by its address.
    TunnelOperation syncManagedConfigs(QList<TunnelConfig> incoming);
    /// Forgets every configuration (sign-out); does not stop a running session.
    TunnelOperation resetAccountState();
    /// Measures every configuration's latency, one after another; a newer run supersedes.
    TunnelOperation pingAllServers();

    /// Reads the saved list (opening its sealed keys) and migrates an older version's
    /// single-server setting; the tunnel's loading awaits it.
    QCoro::Task<void> load();
    /// The DNS upstream of the configuration that was active (or first) at loading; older
    /// versions kept the setting there. Empty without one.
    [[nodiscard]] QString loadedDnsUpstream() const { return m_dnsAtLoad; }
    /// The tunnel's loading has finished; the first measurement follows after the delay.
    void finishLoading();
    /// Ends the measurements.
    void dispose();

Q_SIGNALS:
    void loadedChanged();
    void configsChanged();
    /// The active entry's place in the list.
    void activeIndexChanged();
    /// The active configuration itself (another entry, or the same one changed).
    void activeConfigChanged();
    void latenciesChanged();
    void pingingChanged();
    void managedKeysChanged();
    void favoriteServersChanged();

private:
    struct Entry {
        TunnelConfig config;
        /// Identity of the record: latencies and measurements stay with it across reorders.
        quint64 id = 0;
        /// A sealed key that could not be opened at loading, written back unchanged.
        QString unopenedPsk;
    };

    // loading and saving (serverliststore.cpp)
    struct Serialized {
        QString configs;
        /// What the configurations share, kept once; none when they share nothing.
        std::optional<QString> shared;
        /// Configurations whose key could not be sealed (and so was not stored).
        QStringList keyless;
    };
    struct Parsed {
        struct Saved {
            TunnelConfig config;
            QString unopenedPsk;
        };
        QList<Saved> configs;
        QStringList log;
        bool rewriteSealed = false; ///< a key was stored in the clear
        bool rewriteLayout = false; ///< an older file with shared parts in every configuration
    };
    [[nodiscard]] static Parsed parse(const QString &saved, const std::optional<QString> &shared,
                                      const std::optional<DataSealer::Sealing> &opening);
    [[nodiscard]] static Serialized serialize(const QList<Entry> &entries,
                                              const std::optional<DataSealer::Sealing> &sealing);
    QCoro::Task<void> persist();
    void migrateSingleServer();
    void restoreOldKey(const QString &oldServer);
    void removeOldKeys();
    // the list (serverlist.cpp)
    QCoro::Task<void> syncBody(QList<TunnelConfig> incoming);
    void sortByFavorites();
    QCoro::Task<void> pingBody(quint64 generation);
    void setPinging(bool on);
    /// Every list signal: after a change of the list, its order or the active index.
    void notifyList();
    [[nodiscard]] Entry makeEntry(TunnelConfig config);
    [[nodiscard]] int indexOfId(quint64 id) const;

    KorvanBridge *m_bridge;
    Preferences *m_preferences;
    DataSealer *m_sealer;
    Timing m_timing;

    bool m_loaded = false;
    QString m_dnsAtLoad;
    QList<Entry> m_entries;
    int m_activeIndex = -1;
    QSet<QString> m_managedKeys;
    QSet<QString> m_favoriteServers;
    /// The single-server keys of older versions are kept until their key could be sealed.
    bool m_oldKeysPending = false;
    /// Latency by entry id.
    QHash<quint64, int> m_latency;
    quint64 m_nextId = 1;
    quint64 m_persistRun = 0;
    quint64 m_pingGeneration = 0;
    /// The newest measurement run and its generation; a superseded run finishes with it.
    std::optional<TunnelOperation> m_pingOp;
    quint64 m_pingOpGeneration = 0;
    bool m_pingRunning = false;
    QTimer m_pingTimer;
};
