#pragma once

#include "platform/clock.h"
#include "tunnel/korvanbridge.h"
#include "tunnel/splittunnelprovider.h"
#include "tunnel/systemeventservice.h"
#include "tunnel/tunnelconfig.h"
#include "tunnel/tunneloperation.h"

#include <QCoroTask>
#include <QDateTime>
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
#include <functional>
#include <memory>
#include <optional>

class DataSealer;
class Preferences;
class QJSEngine;
class QQmlEngine;

/// What one connectivity probe found.
enum class ProbeOutcome {
    Resolved,
    /// The lookup failed at the network level: the network counts as lost.
    SocketError,
    /// Any other failure; it changes nothing.
    OtherError,
};

/// Durations and the connectivity probe of the tunnel controller; tests shorten the durations
/// and may replace the probe.
struct TunnelProviderSettings {
    /// How long a core start may take before the attempt is abandoned.
    std::chrono::milliseconds startLimit{20000};
    /// A connection attempt older than this, with nobody waiting for it, counts as stuck.
    std::chrono::milliseconds stuckAttemptAge{20000};
    std::chrono::milliseconds probeInterval{5000};
    /// Latency measurement after loading.
    std::chrono::milliseconds pingDelay{3000};
    /// The limit of one server's connection test.
    std::chrono::milliseconds pingLimit{15000};
    /// How long a core stop may take before the controller gives up on it.
    std::chrono::milliseconds stopLimit{20000};
    /// How long the core's network recovery may take (after a wake, and at start-up).
    std::chrono::milliseconds recoverLimit{10000};
    /// How long the kill switch of a new session may take to answer.
    std::chrono::milliseconds killSwitchLimit{20000};
    /// The host name the connectivity monitor resolves (a build setting by default).
    QString probeHost = defaultProbeHost();
    /// Resolves a host name; none means the system resolver, asked afresh on a worker thread.
    std::function<QCoro::Task<ProbeOutcome>(QString host)> probe;

    [[nodiscard]] static QString defaultProbeHost();
};

/// The application lock as the controller sees it: whether connecting needs a local
/// authentication check, and that check.
class TunnelLockCollaborator {
public:
    virtual ~TunnelLockCollaborator() = default;
    [[nodiscard]] virtual bool requireBiometricOnConnect() const = 0;
    /// True when the user authenticated; any failure or cancellation is false.
    virtual QCoro::Task<bool> authenticateForConnect(QString reason) = 0;
};

/// The single owner of the tunnel's life: starts and stops the core's session, tracks its
/// state and statistics, recovers after sleep, window activation and network loss, adopts a
/// running session, measures the servers' latencies, and holds the tunnel settings and the
/// list of server configurations. The application root creates the one instance; QML sees it
/// as a singleton.
///
/// Asynchronous operations return a TunnelOperation: awaitable from C++, `then()` from QML.
class TunnelProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // Connection
    Q_PROPERTY(TunnelState state READ state NOTIFY changed)
    Q_PROPERTY(QString stateName READ stateName NOTIFY changed)
    Q_PROPERTY(QString lastError READ lastError NOTIFY changed)
    Q_PROPERTY(bool hasStats READ hasStats NOTIFY changed)
    Q_PROPERTY(QVariantMap stats READ statsMap NOTIFY changed)
    Q_PROPERTY(QDateTime connectedAt READ connectedAt NOTIFY changed)
    Q_PROPERTY(QDateTime connectStartedAt READ connectStartedAt NOTIFY changed)
    Q_PROPERTY(bool networkLost READ networkLost NOTIFY changed)
    Q_PROPERTY(bool wakeInFlight READ wakeInFlight NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool killSwitchUnarmed READ killSwitchUnarmed NOTIFY changed)
    Q_PROPERTY(bool sessionSystemWide READ sessionSystemWide NOTIFY changed)
    Q_PROPERTY(bool trafficBlocked READ trafficBlocked NOTIFY changed)
    Q_PROPERTY(bool useDesktopVpn READ useDesktopVpn CONSTANT)
    Q_PROPERTY(bool useMobileVpn READ useMobileVpn CONSTANT)
    Q_PROPERTY(QString biometricConnectReason READ biometricConnectReason NOTIFY changed)

    // Configurations
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(QVariantList configs READ configList NOTIFY changed)
    Q_PROPERTY(int configCount READ configCount NOTIFY changed)
    Q_PROPERTY(int activeIndex READ activeIndex NOTIFY changed)
    Q_PROPERTY(bool hasActiveConfig READ hasValidActiveIndex NOTIFY changed)
    Q_PROPERTY(QVariant activeConfig READ activeConfigValue NOTIFY changed)
    Q_PROPERTY(QString activeServer READ activeServer NOTIFY changed)
    Q_PROPERTY(QString activeSni READ activeSni NOTIFY changed)
    Q_PROPERTY(QVariantMap latencies READ latencyMap NOTIFY changed)
    Q_PROPERTY(bool pinging READ isPinging NOTIFY changed)
    Q_PROPERTY(QStringList managedKeys READ managedKeyList NOTIFY changed)
    Q_PROPERTY(QStringList favoriteServers READ favoriteServerList NOTIFY changed)

    // Settings
    Q_PROPERTY(bool killSwitch READ killSwitch WRITE setKillSwitch NOTIFY changed)
    Q_PROPERTY(QString tlsFingerprintOverride READ tlsFingerprintOverride WRITE
                   setTlsFingerprintOverride NOTIFY changed)
    Q_PROPERTY(bool disableIPv6 READ disableIPv6 WRITE setDisableIPv6 NOTIFY changed)
    Q_PROPERTY(bool systemKillSwitch READ systemKillSwitch WRITE setSystemKillSwitch NOTIFY changed)
    Q_PROPERTY(QString dnsUpstream READ dnsUpstream WRITE setDnsUpstream NOTIFY changed)
    Q_PROPERTY(bool autostart READ autostart WRITE setAutostart NOTIFY changed)
    Q_PROPERTY(bool autoConnect READ autoConnect WRITE setAutoConnect NOTIFY changed)
    Q_PROPERTY(
        bool desktopVpnEnabled READ desktopVpnEnabled WRITE setDesktopVpnEnabled NOTIFY changed)

public:
    /// In this order; screens rely on it.
    enum class TunnelState { Disconnected, Connecting, Connected, Disconnecting, Error };
    Q_ENUM(TunnelState)

    using Settings = TunnelProviderSettings;
    /// Reports a failed connection attempt: the failure text, the server and its SNI host.
    using ErrorReporter =
        std::function<void(const QString &error, const QString &serverAddr, const QString &sni)>;

    /// `sealer` seals the tunnel keys in the saved list; without one no key is stored at all.
    TunnelProvider(KorvanBridge *bridge, Preferences *preferences, DataSealer *sealer,
                   Settings settings = Settings(), Clock *clock = Clock::system(),
                   QObject *parent = nullptr);
    ~TunnelProvider() override;

    // ---- connection state -------------------------------------------------------------

    [[nodiscard]] TunnelState state() const { return m_state; }
    /// The bare name: "disconnected", "connecting", ...
    [[nodiscard]] QString stateName() const { return stateName(m_state); }
    [[nodiscard]] static QString stateName(TunnelState state);
    /// "TunnelState.{name}", as log lines print the state.
    [[nodiscard]] static QString stateText(TunnelState state);
    /// Empty when none.
    [[nodiscard]] QString lastError() const { return m_lastError.value_or(QString()); }
    [[nodiscard]] const std::optional<QString> &lastErrorValue() const { return m_lastError; }
    [[nodiscard]] const std::optional<TunnelStats> &lastStats() const { return m_stats; }
    [[nodiscard]] bool hasStats() const { return m_stats.has_value(); }
    /// bytesUp, bytesDown, connected, connState, killSwitch, killSwitchArmed, killSwitchError,
    /// transport; empty when there is no snapshot.
    [[nodiscard]] QVariantMap statsMap() const;
    /// Invalid when none.
    [[nodiscard]] QDateTime connectedAt() const { return m_connectedAt; }
    [[nodiscard]] QDateTime connectStartedAt() const { return m_connectStartedAt; }
    [[nodiscard]] bool networkLost() const { return m_networkLost; }
    [[nodiscard]] bool wakeInFlight() const { return m_wakeInFlight; }
    /// A connect, disconnect or wake cycle is running.
    [[nodiscard]] bool busy() const;
    [[nodiscard]] bool connectInFlight() const { return m_connectOp.has_value(); }
    [[nodiscard]] bool disconnectInFlight() const { return m_disconnectOp.has_value(); }
    [[nodiscard]] bool connectivityMonitorRunning() const { return m_monitor.isActive(); }
    [[nodiscard]] bool statsSubscribed() const { return bool(m_statsConnection); }
    /// The kill switch is requested but the core reports it not in force.
    [[nodiscard]] bool killSwitchUnarmed() const;
    /// The mode the tracked session was started in (system-wide, not proxy); it stays what it
    /// was when the mode setting changes meanwhile.
    [[nodiscard]] bool sessionSystemWide() const;
    /// The tracked session is system-wide and the core reports its kill switch in force, so
    /// traffic outside the tunnel is blocked.
    [[nodiscard]] bool trafficBlocked() const;
    [[nodiscard]] bool useDesktopVpn() const;
    [[nodiscard]] bool useMobileVpn() const;
    [[nodiscard]] QString biometricConnectReason() const { return m_biometricConnectReason; }

    /// Connects to the active configuration; joins an attempt already in flight.
    Q_INVOKABLE TunnelOperation connect();
    /// The same with these split-tunnel rules instead of the split-tunnel holder's.
    TunnelOperation connect(SplitTunnelRules splitRules);
    /// Stops the session; waits for an attempt in flight first.
    Q_INVOKABLE TunnelOperation disconnect();
    /// Disconnects when connected or connecting, connects otherwise.
    Q_INVOKABLE TunnelOperation toggle();
    /// The one automatic connection of a run, after the first configuration sync.
    TunnelOperation tryAutoConnect();
    /// Takes over a session the core is already running.
    TunnelOperation adoptRunningTunnel();
    /// Measures every configuration's latency, one after another; a newer run supersedes.
    Q_INVOKABLE TunnelOperation pingAllServers();

    /// Subscribes to the system events (wake, foreground, will sleep); replaces any earlier
    /// subscription.
    void bindSystemEvents(SystemEventService *events);
    void setSplitTunnelProvider(SplitTunnelProvider *splitTunnel);
    void setLockCollaborator(TunnelLockCollaborator *lock);
    /// Installed once a session exists; none removes it.
    void setErrorReporter(ErrorReporter reporter);
    /// Replaces the biometric prompt text when `text` is not empty.
    Q_INVOKABLE void setBiometricConnectReason(const QString &text);
    /// Notification texts of a mobile VPN service; no effect on the desktop.
    Q_INVOKABLE void setVpnNotificationTexts(const QVariantMap &texts);
    /// The window came back: adopt a session the core runs.
    void handleApplicationResumed();
    /// Ends every subscription and timer.
    void dispose();

    // ---- settings and configurations --------------------------------------------------

    [[nodiscard]] bool killSwitch() const { return m_killSwitch; }
    [[nodiscard]] QString tlsFingerprintOverride() const { return m_tlsFingerprintOverride; }
    [[nodiscard]] bool disableIPv6() const { return m_disableIPv6; }
    [[nodiscard]] bool systemKillSwitch() const { return m_systemKillSwitch; }
    [[nodiscard]] QString dnsUpstream() const { return m_dnsUpstream; }
    [[nodiscard]] bool autostart() const { return m_autostart; }
    [[nodiscard]] bool autoConnect() const { return m_autoConnect; }
    [[nodiscard]] bool desktopVpnEnabled() const { return m_desktopVpnEnabled; }

    Q_INVOKABLE TunnelOperation setKillSwitch(bool on);
    Q_INVOKABLE TunnelOperation setTlsFingerprintOverride(const QString &text);
    Q_INVOKABLE TunnelOperation setDisableIPv6(bool on);
    Q_INVOKABLE TunnelOperation setSystemKillSwitch(bool on);
    Q_INVOKABLE TunnelOperation setDnsUpstream(const QString &text);
    /// Registers or removes the start at log-on; a refusal is undone and becomes lastError.
    Q_INVOKABLE TunnelOperation setAutostart(bool on);
    Q_INVOKABLE TunnelOperation setAutoConnect(bool on);
    /// Synchronous; stored at once.
    void setDesktopVpnEnabled(bool on);

    /// Reads the settings and the saved list; the application root starts it once.
    TunnelOperation loadConfig();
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
    Q_INVOKABLE TunnelOperation selectConfig(int index);
    /// Appends a configuration (QR import).
    TunnelOperation addConfig(TunnelConfig config);
    /// Installs the account's configurations, keeping the active server by its address.
    TunnelOperation syncManagedConfigs(QList<TunnelConfig> incoming);
    /// Forgets every configuration (sign-out); does not stop a running session.
    TunnelOperation resetAccountState();

    // ---- QML ----------------------------------------------------------------------------

    /// The QML singleton is the root's instance.
    static void setInstance(TunnelProvider *instance);
    static TunnelProvider *create(QQmlEngine *, QJSEngine *);

Q_SIGNALS:
    /// After every visible change.
    void changed();

private:
    struct Entry {
        TunnelConfig config;
        /// Identity of the record: latencies and measurements stay with it across reorders.
        quint64 id = 0;
        /// A sealed key that could not be opened at loading, written back unchanged.
        QString unopenedPsk;
    };

    // connection (tunnelprovider.cpp)
    QCoro::Task<void> connectFlow(std::optional<SplitTunnelRules> splitRules);
    QCoro::Task<void> connectBody(std::optional<SplitTunnelRules> splitRules);
    QCoro::Task<void> disconnectFlow();
    QCoro::Task<void> disconnectBody();
    QCoro::Task<void> stopLateSession();
    void queueLateSessionStop();
    /// True when no earlier start or stop is inside the core any more, or it returned within
    /// `limit`.
    QCoro::Task<bool> waitForCoreCall(std::chrono::milliseconds limit);
    void settleAfterLateStop(const TunnelOperation &stop);
    QCoro::Task<std::optional<QString>> runCoreStart(TunnelConfig config);
    void enterError(const QString &text, bool recoveryWatch);
    void setState(TunnelState state);
    void startStatsStream();
    void stopStatsStream();
    void onSnapshot(const TunnelStats &stats);
    QCoro::Task<void> adoptBody();
    QCoro::Task<void> tryAutoConnectBody();

    // recovery (tunnelrecovery.cpp)
    void startConnectivityMonitor();
    void stopConnectivityMonitor();
    QCoro::Task<void> probeOnce(quint64 generation);
    void onSystemEvent(SystemEventService::SystemEvent event);
    QCoro::Task<void> handleWake(QString reason);
    QCoro::Task<void> pingBody(quint64 generation);
    void checkSessionAlive();

    // settings and configurations (tunnelsettings.cpp)
    QCoro::Task<void> loadBody();
    QCoro::Task<void> syncBody(QList<TunnelConfig> incoming);
    QCoro::Task<void> storeSetting(std::function<void()> apply, std::function<void()> store);
    QCoro::Task<void> setAutostartBody(bool on);
    QCoro::Task<void> persist();
    void sortByFavorites();
    void migrateSingleServer();
    void restoreOldKey(const QString &oldServer);
    void removeOldKeys();
    void schedulePing(std::chrono::milliseconds delay);
    [[nodiscard]] Entry makeEntry(TunnelConfig config);
    [[nodiscard]] int indexOfId(quint64 id) const;

    KorvanBridge *m_bridge;
    Preferences *m_preferences;
    DataSealer *m_sealer;
    Settings m_settings;
    Clock *m_clock;

    // connection state
    TunnelState m_state = TunnelState::Disconnected;
    std::optional<TunnelStats> m_stats;
    QDateTime m_connectedAt;
    std::optional<QString> m_lastError;
    QDateTime m_connectStartedAt;
    std::optional<TunnelOperation> m_connectOp;
    std::optional<TunnelOperation> m_disconnectOp;
    /// The last start or stop handed to the core; the next one waits for it.
    std::optional<TunnelOperation> m_coreCall;
    /// A start that was abandoned by the time limit is still running in the core.
    bool m_abandonedStartPending = false;
    /// An abandoned start succeeded and no stop has followed yet.
    bool m_lateSession = false;
    /// The mode of the last start handed to the core, or of the adopted session.
    bool m_sessionSystemWide = false;
    bool m_networkLost = false;
    bool m_wakeInFlight = false;
    bool m_autoConnectPending = false;
    QMetaObject::Connection m_statsConnection;
    QMetaObject::Connection m_statsErrorConnection;
    QTimer m_monitor;
    quint64 m_monitorGeneration = 0;
    bool m_probeInFlight = false;
    QMetaObject::Connection m_eventsConnection;
    QMetaObject::Connection m_resumeConnection;
    QPointer<SplitTunnelProvider> m_splitTunnel;
    TunnelLockCollaborator *m_lock = nullptr;
    ErrorReporter m_errorReporter;
    QString m_biometricConnectReason = QStringLiteral("Authenticate to connect Korvan VPN");

    // settings (the values before loading)
    bool m_killSwitch = false;
    QString m_tlsFingerprintOverride;
    bool m_disableIPv6 = true;
    bool m_systemKillSwitch = false;
    QString m_dnsUpstream = QStringLiteral("1.1.1.1:53");
    bool m_autostart = false;
    bool m_autoConnect = false;
    bool m_desktopVpnEnabled = false;
    quint64 m_autostartChanges = 0;

    // configurations
    bool m_loaded = false;
    QList<Entry> m_entries;
    int m_activeIndex = -1;
    QSet<QString> m_managedKeys;
    QSet<QString> m_favoriteServers;
    /// The single-server keys of older versions are kept until their key could be sealed.
    bool m_oldKeysPending = false;
    /// Latency by entry id.
    QHash<quint64, int> m_latency;
    quint64 m_nextId = 1;
    quint64 m_pingGeneration = 0;
    /// The newest measurement run and its generation; a superseded run finishes with it.
    std::optional<TunnelOperation> m_pingOp;
    quint64 m_pingOpGeneration = 0;
    bool m_pingRunning = false;
    QTimer m_pingTimer;

    static inline QPointer<TunnelProvider> s_instance;
};
