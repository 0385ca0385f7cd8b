#pragma once

#include "platform/qmlsingleton.h"

#include "platform/clock.h"
#include "tunnel/korvanbridge.h"
#include "tunnel/splittunnelprovider.h"
#include "tunnel/systemeventservice.h"
#include "tunnel/tunnelconfig.h"
#include "tunnel/tunneloperation.h"
#include "tunnel/tunnelstate.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <optional>

class QJSEngine;
class QQmlEngine;
class ServerList;
class TunnelSettings;
class TunnelStatistics;

/// What one connectivity probe found.
enum class ProbeOutcome {
    Resolved,
    /// The lookup failed at the network level: the network counts as lost.
    SocketError,
    /// Any other failure; it changes nothing.
    OtherError,
};

/// Durations and the connectivity probe of the tunnel; tests shorten the durations and may
/// replace the probe.
/// The core calls' own limits are the bridge's (KorvanBridgeSettings).
struct TunnelOptions {
    /// A connection attempt older than this, with nobody waiting for it, counts as stuck.
    std::chrono::milliseconds stuckAttemptAge{20000};
    std::chrono::milliseconds probeInterval{5000};
    /// Latency measurement after loading.
    std::chrono::milliseconds pingDelay{3000};
    /// The host name the connectivity monitor resolves (a build setting by default).
    QString probeHost = defaultProbeHost();
    /// Resolves a host name; none means the system resolver, asked afresh on a worker thread.
    std::function<QCoro::Task<ProbeOutcome>(QString host)> probe;
    /// Where sessions of the account's issued configurations listen, in place of the one fixed
    /// local address they are all issued with; empty keeps it. Tests and the screenshot tool
    /// take "127.0.0.1:0": the core picks a free port and reports it (getListenAddr), so runs
    /// side by side never fight over one port. Configurations the user added keep their own.
    QString issuedListen;

    [[nodiscard]] static QString defaultProbeHost();
    /// What a null probe does: asks the system resolver on a worker thread.
    static QCoro::Task<ProbeOutcome> systemProbe(QString host);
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

/// The tunnel's state machine: starts and stops the core's session, follows its statistics,
/// recovers after sleep, window activation and network loss, and adopts a running session.
/// Every state change goes through transition().
///
/// Asynchronous operations return a TunnelOperation, awaitable from C++; QML calls their
/// `...Async` forms.
class TunnelController : public QObject, public QmlSingleton<TunnelController> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    /// The state and its name change together.
    Q_PROPERTY(TunnelStates::State state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString stateName READ stateName NOTIFY stateChanged)
    Q_PROPERTY(QString lastError READ lastError NOTIFY lastErrorChanged)
    Q_PROPERTY(QDateTime connectStartedAt READ connectStartedAt NOTIFY connectStartedAtChanged)
    Q_PROPERTY(bool networkLost READ networkLost NOTIFY networkLostChanged)
    Q_PROPERTY(bool wakeInFlight READ wakeInFlight NOTIFY wakeInFlightChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool useDesktopVpn READ useDesktopVpn CONSTANT)
    Q_PROPERTY(bool useMobileVpn READ useMobileVpn CONSTANT)
    Q_PROPERTY(QString biometricConnectReason READ biometricConnectReason NOTIFY
                   biometricConnectReasonChanged)

public:
    using TunnelState = TunnelStates::State;

    /// Reports a failed connection attempt: the failure text, the server and its SNI host.
    using ErrorReporter =
        std::function<void(const QString &error, const QString &serverAddr, const QString &sni)>;

    TunnelController(KorvanBridge *bridge, TunnelSettings *settings, ServerList *servers,
                     TunnelStatistics *statistics, TunnelOptions options, Clock *clock,
                     QObject *parent = nullptr);
    ~TunnelController() override;

    [[nodiscard]] TunnelState state() const { return m_state; }
    /// The bare name: "disconnected", "connecting", ...
    [[nodiscard]] QString stateName() const { return stateName(m_state); }
    [[nodiscard]] static QString stateName(TunnelState state);
    /// "TunnelState.{name}", as log lines print the state.
    [[nodiscard]] static QString stateText(TunnelState state);
    /// Empty when none.
    [[nodiscard]] QString lastError() const { return m_lastError.value_or(QString()); }
    [[nodiscard]] const std::optional<QString> &lastErrorValue() const { return m_lastError; }
    [[nodiscard]] QDateTime connectStartedAt() const { return m_connectStartedAt; }
    [[nodiscard]] bool networkLost() const { return m_networkLost; }
    [[nodiscard]] bool wakeInFlight() const { return m_wakeInFlight; }
    /// A connect, disconnect or wake cycle is running.
    [[nodiscard]] bool busy() const;
    [[nodiscard]] bool connectInFlight() const { return m_connecting.isRunning(); }
    [[nodiscard]] bool disconnectInFlight() const { return m_disconnecting.isRunning(); }
    [[nodiscard]] bool connectivityMonitorRunning() const { return m_monitor.isActive(); }
    [[nodiscard]] bool statsSubscribed() const { return bool(m_statsConnection); }
    [[nodiscard]] bool useDesktopVpn() const;
    [[nodiscard]] bool useMobileVpn() const;
    [[nodiscard]] QString biometricConnectReason() const { return m_biometricConnectReason; }
    /// The signed-in account's access token, handed to the core with each start.
    [[nodiscard]] QString accessToken() const { return m_accessToken; }

    /// Connects to the active configuration; joins an attempt already in flight.
    TunnelOperation connect();
    Q_INVOKABLE QCoro::QmlTask connectAsync() { return tunnelQmlCall(connect()); }
    /// The same with these split-tunnel rules instead of the split-tunnel holder's.
    TunnelOperation connect(SplitTunnelRules splitRules);
    /// Stops the session; waits for an attempt in flight first.
    TunnelOperation disconnect();
    Q_INVOKABLE QCoro::QmlTask disconnectAsync() { return tunnelQmlCall(disconnect()); }
    /// Disconnects when connected or connecting, connects otherwise.
    TunnelOperation toggle();
    Q_INVOKABLE QCoro::QmlTask toggleAsync() { return tunnelQmlCall(toggle()); }
    /// The one automatic connection of a run, after the first configuration sync.
    TunnelOperation tryAutoConnect();
    /// Makes tryAutoConnect connect once (the tunnel's loading arms it).
    void armAutoConnect(bool armed) { m_autoConnectPending = armed; }
    /// Takes over a session the core is already running.
    TunnelOperation adoptRunningTunnel();

    /// Subscribes to the system events (wake, foreground, will sleep); replaces any earlier
    /// subscription.
    void bindSystemEvents(SystemEventService *events);
    void setSplitTunnelProvider(SplitTunnelProvider *splitTunnel);
    void setLockCollaborator(TunnelLockCollaborator *lock);
    /// Installed once a session exists; none removes it.
    void setErrorReporter(ErrorReporter reporter);
    /// Empty when signed out.
    void setAccessToken(const QString &token);
    /// Shows `text` as the last error without changing the state (a refused setting); in
    /// `error` the connection's failure stays.
    void showError(const QString &text);
    /// Replaces the biometric prompt text when `text` is not empty.
    Q_INVOKABLE void setBiometricConnectReason(const QString &text);
    /// Notification texts of a mobile VPN service; no effect on the desktop.
    Q_INVOKABLE void setVpnNotificationTexts(const QVariantMap &texts);
    /// The window came back: adopt a session the core runs.
    void handleApplicationResumed();
    /// Ends every subscription and timer.
    void dispose();

Q_SIGNALS:
    void stateChanged();
    void lastErrorChanged();
    void connectStartedAtChanged();
    void networkLostChanged();
    void wakeInFlightChanged();
    void busyChanged();
    void biometricConnectReasonChanged();

private:
    /// The one place the state changes; logs the change.
    void transition(TunnelState next);
    void setLastError(std::optional<QString> text);
    void setNetworkLost(bool lost);
    void setWakeInFlight(bool on);
    /// Notifies `busy` when it changed since last told.
    void updateBusy();
    /// Shows busy now and again when `op` ends.
    void trackBusy(const TunnelOperation &op);

    // connection (tunnelcontroller.cpp)
    QCoro::Task<void> connectFlow(std::optional<SplitTunnelRules> splitRules);
    QCoro::Task<void> connectBody(std::optional<SplitTunnelRules> splitRules);
    QCoro::Task<void> disconnectFlow();
    QCoro::Task<void> disconnectBody();
    QCoro::Task<std::optional<QString>> runCoreStart(TunnelConfig config);
    /// Ends when the start has left the core; a start given up on is settled on its return.
    QCoro::Task<void> startInCore(SharedTask<CoreResult<>> call);
    /// True when no earlier start or stop is inside the core any more, or it returned within
    /// `limit`.
    QCoro::Task<bool> waitForCoreCall(std::chrono::milliseconds limit);
    void enterError(const QString &text, bool recoveryWatch);
    void enterDisconnected();

    // late sessions (tunnellatesession.cpp)
    QCoro::Task<void> stopLateSession();
    void queueLateSessionStop();
    QCoro::Task<void> settleAfterLateStop(TunnelOperation stop);

    // statistics, adoption, recovery (tunnelrecovery.cpp)
    void startStatsStream();
    void stopStatsStream();
    void onSnapshot(const TunnelStats &stats);
    QCoro::Task<void> adoptBody();
    QCoro::Task<void> tryAutoConnectBody();
    void startConnectivityMonitor();
    void stopConnectivityMonitor();
    QCoro::Task<void> probeOnce(quint64 generation);
    QCoro::Task<void> checkSessionAlive();
    void onSystemEvent(SystemEventService::SystemEvent event);
    QCoro::Task<void> handleWake(QString reason);

    KorvanBridge *m_bridge;
    TunnelSettings *m_settings;
    ServerList *m_servers;
    TunnelStatistics *m_statistics;
    TunnelOptions m_options;
    Clock *m_clock;

    TunnelState m_state = TunnelState::Disconnected;
    std::optional<QString> m_lastError;
    QDateTime m_connectStartedAt;
    SingleFlight<void> m_connecting;
    SingleFlight<void> m_disconnecting;
    /// The last start or stop handed to the core, until it has left the core (also after its
    /// limit); the next one waits for it.
    std::optional<TunnelOperation> m_coreCall;
    /// A start that was abandoned by the time limit is still running in the core.
    bool m_abandonedStartPending = false;
    /// An abandoned start succeeded and no stop has followed yet.
    bool m_lateSession = false;
    bool m_networkLost = false;
    bool m_wakeInFlight = false;
    bool m_busyShown = false;
    bool m_autoConnectPending = false;
    QMetaObject::Connection m_statsConnection;
    QMetaObject::Connection m_statsErrorConnection;
    QTimer m_monitor;
    quint64 m_monitorGeneration = 0;
    bool m_probeInFlight = false;
    bool m_aliveCheckInFlight = false;
    QMetaObject::Connection m_eventsConnection;
    QPointer<SplitTunnelProvider> m_splitTunnel;
    TunnelLockCollaborator *m_lock = nullptr;
    ErrorReporter m_errorReporter;
    QString m_accessToken;
    QString m_biometricConnectReason = QStringLiteral("Authenticate to connect Korvan VPN");
};
