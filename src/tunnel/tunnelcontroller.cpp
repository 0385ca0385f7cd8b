// The tunnel controller: its state, its collaborators.
#include "tunnelcontroller.h"

#include "platform/detach.h"
#include "platform/hostplatform.h"
#include "tunnel/serverlist.h"
#include "tunnel/tunnellog.h"
#include "tunnel/tunnelsettings.h"
#include "tunnel/tunnelstatistics.h"

#include <QJSEngine>

#include <buildsettings.h>

// Read from the build settings, not from any saved preference.
QString TunnelOptions::defaultProbeHost()
{
    return QString::fromUtf8(korvan::build::probeHost);
}

// The monitor timer is only set up here; startConnectivityMonitor starts it.
TunnelController::TunnelController(KorvanBridge *bridge, TunnelSettings *settings,
                                   ServerList *servers, TunnelStatistics *statistics,
                                   TunnelOptions options, Clock *clock, QObject *parent)
    : QObject(parent), m_bridge(bridge), m_settings(settings), m_servers(servers),
      m_statistics(statistics), m_options(std::move(options)), m_clock(clock)
{
    m_monitor.setInterval(m_options.probeInterval);
    QObject::connect(&m_monitor, &QTimer::timeout, this, [this] {
        if (m_probeInFlight)
            return; // a hung lookup must not pile up threads
        // Each tick runs both checks detached. The probe is given the monitor generation current
        // at this tick.
        detach(checkSessionAlive(), QStringLiteral("[tunnel_provider] session check"));
        detach(probeOnce(m_monitorGeneration), QStringLiteral("[tunnel_provider] network probe"));
    });
}

// Stops the stats stream and the monitor and unbinds system events, the same as an explicit
// dispose.
TunnelController::~TunnelController()
{
    dispose();
}

// Error breaks out of the switch to the shared final return, so any value not listed above also
// reads "error".
QString TunnelController::stateName(TunnelState state)
{
    switch (state) {
    case TunnelState::Disconnected:
        return QStringLiteral("disconnected");
    case TunnelState::Connecting:
        return QStringLiteral("connecting");
    case TunnelState::Connected:
        return QStringLiteral("connected");
    case TunnelState::Disconnecting:
        return QStringLiteral("disconnecting");
    case TunnelState::Error:
        break;
    }
    return QStringLiteral("error");
}

// E.g. Connected gives "TunnelState.connected", the form used in the log lines.
QString TunnelController::stateText(TunnelState state)
{
    return QStringLiteral("TunnelState.") + stateName(state);
}

bool TunnelController::busy() const
{
    return m_connecting.isRunning() || m_disconnecting.isRunning() || m_wakeInFlight;
}

bool TunnelController::useDesktopVpn() const
{
    return HostPlatform::isDesktop();
}

bool TunnelController::useMobileVpn() const
{
    return !HostPlatform::isDesktop();
}

// Setting the current state again logs nothing and emits nothing.
void TunnelController::transition(TunnelState next)
{
    if (next == m_state)
        return;
    tunnelLog(QStringLiteral("state: %1 → %2").arg(stateText(m_state), stateText(next)));
    m_state = next;
    Q_EMIT stateChanged();
}

// std::nullopt clears the error, and lastErrorChanged fires only when the value really changes.
void TunnelController::setLastError(std::optional<QString> text)
{
    if (text == m_lastError)
        return;
    m_lastError = std::move(text);
    Q_EMIT lastErrorChanged();
}

// While in Error, the text that explains that state is kept and not overwritten.
void TunnelController::showError(const QString &text)
{
    if (m_state == TunnelState::Error)
        return;
    setLastError(text);
}

void TunnelController::setNetworkLost(bool lost)
{
    if (lost == m_networkLost)
        return;
    m_networkLost = lost;
    Q_EMIT networkLostChanged();
}

void TunnelController::setWakeInFlight(bool on)
{
    if (on == m_wakeInFlight)
        return;
    m_wakeInFlight = on;
    Q_EMIT wakeInFlightChanged();
    updateBusy();
}

// Updates once now, since op is already running, and again when it finishes; the QPointer covers a
// controller destroyed before then.
void TunnelController::trackBusy(const TunnelOperation &op)
{
    updateBusy();
    QPointer<TunnelController> self(this);
    op.onFinished([self] {
        if (self)
            self->updateBusy();
    });
}

// m_busyShown holds the last value emitted, so busyChanged fires only when busy() actually flips.
void TunnelController::updateBusy()
{
    if (busy() == m_busyShown)
        return;
    m_busyShown = busy();
    Q_EMIT busyChanged();
}

void TunnelController::enterDisconnected()
{
    m_statistics->clearSnapshot();
    m_statistics->setConnectedAt(QDateTime());
    transition(TunnelState::Disconnected);
}

// Error text is set before the transition, so anything reacting to stateChanged already sees the
// new text.
void TunnelController::enterError(const QString &text, bool recoveryWatch)
{
    setLastError(text);
    transition(TunnelState::Error);
    if (recoveryWatch) {
        // The error clears by itself once the core reports a live tunnel, and a reconnection
        // follows when the network returns.
        startStatsStream();
        startConnectivityMonitor();
    }
}

// Disconnected, Error and Disconnecting all lead to connect; connectFlow first waits out a running
// disconnect.
TunnelOperation TunnelController::toggle()
{
    if (m_state == TunnelState::Connected || m_state == TunnelState::Connecting)
        return disconnect();
    return connect();
}

// ---- collaborators ------------------------------------------------------------------------

void TunnelController::setSplitTunnelProvider(SplitTunnelProvider *splitTunnel)
{
    m_splitTunnel = splitTunnel;
}

void TunnelController::setLockCollaborator(TunnelLockCollaborator *lock)
{
    m_lock = lock;
}

void TunnelController::setErrorReporter(ErrorReporter reporter)
{
    m_errorReporter = std::move(reporter);
}

// Empty text is ignored, so the prompt keeps its last non-empty reason.
void TunnelController::setBiometricConnectReason(const QString &text)
{
    if (text.isEmpty() || text == m_biometricConnectReason)
        return;
    m_biometricConnectReason = text;
    Q_EMIT biometricConnectReasonChanged();
}

void TunnelController::setVpnNotificationTexts(const QVariantMap &)
{
    // The desktop shows no VPN service notification.
}

// Any earlier binding is dropped first, so events never arrive twice; passing null only unbinds.
void TunnelController::bindSystemEvents(SystemEventService *events)
{
    if (m_eventsConnection)
        QObject::disconnect(m_eventsConnection);
    m_eventsConnection = {};
    if (events)
        m_eventsConnection = QObject::connect(events, &SystemEventService::systemEvent, this,
                                              &TunnelController::onSystemEvent);
}

void TunnelController::dispose()
{
    stopStatsStream();
    stopConnectivityMonitor();
    if (m_eventsConnection)
        QObject::disconnect(m_eventsConnection);
    m_eventsConnection = {};
}

// Only read when a start is made, so it has no effect on a session that is already running.
void TunnelController::setAccessToken(const QString &token)
{
    m_accessToken = token;
}
