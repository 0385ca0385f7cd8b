// Statistics, adoption, connectivity monitor, system events and wake recovery of the tunnel
// controller.
#include "tunnelcontroller.h"

#include "platform/detach.h"
#include "platform/failuretext.h"
#include "tunnel/serverlist.h"
#include "tunnel/tunnellog.h"
#include "tunnel/tunnelsettings.h"
#include "tunnel/tunnelstatistics.h"

#include <QCoroFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#ifdef Q_OS_WIN
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netdb.h>
#include <sys/socket.h>
#endif

namespace {

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Asks the operating system's resolver every time: Qt's own lookup answers from a cache for a
// minute, which would hide a lost network.
ProbeOutcome resolveWithSystem(const QByteArray &host)
{
#ifdef Q_OS_WIN
    // The resolver needs Winsock started in this process; once is enough.
    static const bool winsock = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    if (!winsock)
        return ProbeOutcome::OtherError;
#endif
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    const int rc = ::getaddrinfo(host.constData(), nullptr, &hints, &found);
    if (found)
        ::freeaddrinfo(found);
    if (rc == 0)
        return ProbeOutcome::Resolved;
#ifdef EAI_MEMORY
    if (rc == EAI_MEMORY)
        return ProbeOutcome::OtherError;
#endif
    return ProbeOutcome::SocketError;
}

const QString stoppedByItself = QStringLiteral("The tunnel stopped unexpectedly");

} // namespace

QCoro::Task<ProbeOutcome> TunnelOptions::systemProbe(QString host)
{
    const QByteArray name = host.toUtf8();
    QFuture<ProbeOutcome> lookup =
        QtConcurrent::run(KorvanBridge::workerPool(), [name] { return resolveWithSystem(name); });
    const ProbeOutcome outcome = co_await lookup;
    co_return outcome;
}

// ---- statistics ---------------------------------------------------------------------------

void TunnelController::startStatsStream()
{
    stopStatsStream();
    TunnelStatsStream *stream = m_bridge->statsStream();
    m_statsConnection =
        QObject::connect(stream, &TunnelStatsStream::snapshot, this, &TunnelController::onSnapshot);
    // The stream tells a run of failures once and keeps polling.
    m_statsErrorConnection =
        QObject::connect(stream, &TunnelStatsStream::failed, this, [](const QString &error) {
            tunnelLog(QStringLiteral("stats stream error: %1").arg(error));
        });
}

void TunnelController::stopStatsStream()
{
    if (m_statsConnection)
        QObject::disconnect(m_statsConnection);
    if (m_statsErrorConnection)
        QObject::disconnect(m_statsErrorConnection);
    m_statsConnection = {};
    m_statsErrorConnection = {};
}

void TunnelController::onSnapshot(const TunnelStats &stats)
{
    m_statistics->setSnapshot(stats);
    tunnelLog(QStringLiteral("stats: connected=%1 state=%2 up=%3 down=%4")
                  .arg(stats.connected ? QStringLiteral("true") : QStringLiteral("false"),
                       stats.connState)
                  .arg(stats.bytesUp)
                  .arg(stats.bytesDown));
    const TunnelState previous = m_state;
    TunnelState next = m_state;
    if (stats.connected) {
        next = stats.connState == QLatin1String("reconnecting") ? TunnelState::Connecting
                                                                : TunnelState::Connected;
        // A live session shown to the user is owned now, whichever start produced it.
        m_lateSession = false;
    } else if (previous == TunnelState::Connected && !m_connecting.isRunning() &&
               !m_disconnecting.isRunning() && !m_wakeInFlight) {
        // The core ended the session by itself: never show a dead tunnel as connected.
        tunnelLog(QStringLiteral("core reports the tunnel down (%1) while connected")
                      .arg(stats.connState));
        m_statistics->setConnectedAt(QDateTime());
        enterError(stoppedByItself, true);
        return;
    }
    if (next == TunnelState::Connected && !m_statistics->connectedAt().isValid())
        m_statistics->setConnectedAt(m_clock->now());
    if (previous == TunnelState::Error && next != TunnelState::Error) {
        tunnelLog(QStringLiteral("error cleared — core reports %1").arg(stats.connState));
        setLastError(std::nullopt);
    }
    transition(next);
}

// ---- adoption and automatic connection ----------------------------------------------------

TunnelOperation TunnelController::adoptRunningTunnel()
{
    return TunnelOperation(adoptBody());
}

QCoro::Task<void> TunnelController::adoptBody()
{
    // Only a settled controller adopts: an attempt, a stop or a wake cycle in flight owns the
    // session's fate.
    const auto settled = [this] {
        return !busy() && !m_abandonedStartPending &&
               (m_state == TunnelState::Disconnected || m_state == TunnelState::Error);
    };
    if (!settled())
        co_return;
    QPointer<TunnelController> self(this);
    auto asking = m_bridge->isRunning();
    const CoreResult<bool> running = co_await std::move(asking);
    if (!self)
        co_return;
    if (!running.ok()) {
        tunnelLog(QStringLiteral("adoptRunningTunnel failed: %1").arg(running.error));
        co_return;
    }
    if (!*running.value)
        co_return;
    // Asked on a worker: an attempt started meanwhile owns the session now.
    if (!settled())
        co_return;
    tunnelLog(QStringLiteral("adopting an already-running tunnel"));
    m_lateSession = false;
    // The core does not say in which mode it runs; an earlier run of this client started it
    // from the same setting.
    m_statistics->setSessionSystemWide(m_settings->desktopVpnEnabled());
    if (!m_statistics->connectedAt().isValid())
        m_statistics->setConnectedAt(m_clock->now());
    transition(TunnelState::Connected);
    // Watched exactly like a session this process started.
    startConnectivityMonitor();
    startStatsStream();
}

void TunnelController::handleApplicationResumed()
{
    adoptRunningTunnel();
}

TunnelOperation TunnelController::tryAutoConnect()
{
    return TunnelOperation(tryAutoConnectBody());
}

QCoro::Task<void> TunnelController::tryAutoConnectBody()
{
    if (!m_autoConnectPending)
        co_return;
    m_autoConnectPending = false;
    if (m_settings->autoConnect() && m_servers->hasValidActiveIndex() &&
        m_state == TunnelState::Disconnected) {
        const TunnelOperation op = connect();
        co_await op;
    }
}

// ---- connectivity monitor -----------------------------------------------------------------

void TunnelController::startConnectivityMonitor()
{
    stopConnectivityMonitor();
    setNetworkLost(false);
    m_monitor.start();
}

void TunnelController::stopConnectivityMonitor()
{
    m_monitor.stop();
    // A lookup still running belongs to the stopped monitor and must not act.
    ++m_monitorGeneration;
}

QCoro::Task<void> TunnelController::probeOnce(quint64 generation)
{
    QPointer<TunnelController> self(this);
    m_probeInFlight = true;
    ProbeOutcome outcome = ProbeOutcome::OtherError;
    try {
        const QString host = m_options.probeHost;
        if (m_options.probe)
            outcome = co_await m_options.probe(host);
        else
            outcome = co_await TunnelOptions::systemProbe(host);
    } catch (...) {
        qCDebug(lcTunnel).noquote()
            << "network probe failed:" << failureText(std::current_exception());
        outcome = ProbeOutcome::OtherError;
    }
    if (!self)
        co_return;
    m_probeInFlight = false;
    if (generation != m_monitorGeneration)
        co_return;

    if (outcome == ProbeOutcome::SocketError) {
        setNetworkLost(true);
        co_return;
    }
    if (outcome != ProbeOutcome::Resolved || !m_networkLost)
        co_return;
    setNetworkLost(false);
    if (!m_settings->autoConnect())
        co_return;
    tunnelLog(QStringLiteral("Network recovered, reconnecting..."));
    if (m_state != TunnelState::Connected && m_state != TunnelState::Connecting)
        connect();
}

// The core can end a session without a last snapshot (it then has no statistics at all): the
// monitor's tick notices that, so a dead tunnel is not shown as connected.
QCoro::Task<void> TunnelController::checkSessionAlive()
{
    const auto watched = [this] {
        return m_state == TunnelState::Connected && !busy() && !m_abandonedStartPending;
    };
    if (!watched() || m_aliveCheckInFlight)
        co_return;
    QPointer<TunnelController> self(this);
    m_aliveCheckInFlight = true;
    auto asking = m_bridge->isRunning();
    const CoreResult<bool> answer = co_await std::move(asking);
    if (!self)
        co_return;
    m_aliveCheckInFlight = false;
    if (!answer.ok())
        qCDebug(lcTunnel).noquote() << "session check failed:" << answer.error;
    // A core that cannot be asked counts as one without a session; one that is slow to answer
    // says nothing yet.
    if (answer.timedOut())
        co_return;
    const bool running = answer.ok() && *answer.value;
    // Asked on a worker: an attempt or a stop started meanwhile owns the session now.
    if (running || !watched())
        co_return;
    tunnelLog(QStringLiteral("core reports no running session while connected"));
    m_statistics->setConnectedAt(QDateTime());
    enterError(stoppedByItself, true);
}

// ---- system events ------------------------------------------------------------------------

void TunnelController::onSystemEvent(SystemEventService::SystemEvent event)
{
    switch (event) {
    case SystemEventService::SystemEvent::Wake:
        detach(handleWake(QStringLiteral("wake")),
               QStringLiteral("[tunnel_provider] wake recovery"));
        break;
    case SystemEventService::SystemEvent::Foreground: {
        // Only an attempt stuck without an owner: the core's own "reconnecting" shows as
        // connecting with no connect in flight.
        if (m_connecting.isRunning() || m_state != TunnelState::Connecting ||
            !m_connectStartedAt.isValid())
            break;
        const qint64 age = m_connectStartedAt.msecsTo(m_clock->now());
        if (age >= qint64(m_options.stuckAttemptAge.count()))
            detach(handleWake(QStringLiteral("foreground")),
                   QStringLiteral("[tunnel_provider] foreground recovery"));
        break;
    }
    case SystemEventService::SystemEvent::WillSleep:
        stopConnectivityMonitor();
        break;
    case SystemEventService::SystemEvent::SessionLocked:
    case SystemEventService::SystemEvent::SessionUnlocked:
        // The tunnel runs on behind a locked screen.
        break;
    }
}

QCoro::Task<void> TunnelController::handleWake(QString reason)
{
    if (m_wakeInFlight) {
        tunnelLog(
            QStringLiteral("system %1 ignored — a wake cycle is still in flight").arg(reason));
        co_return;
    }
    if (m_connecting.isRunning()) {
        tunnelLog(QStringLiteral("system %1 ignored — a connect is still in flight").arg(reason));
        co_return;
    }
    QPointer<TunnelController> self(this);
    setWakeInFlight(true);
    tunnelLog(
        QStringLiteral("system %1 — recovering tunnel (state=%2, autoConnect=%3, hasConfig=%4)")
            .arg(reason, stateName(m_state), boolText(m_settings->autoConnect()),
                 boolText(m_servers->hasValidActiveIndex())));
    try {
        const bool active = m_state == TunnelState::Connected ||
                            m_state == TunnelState::Connecting || m_state == TunnelState::Error;
        if (!active) {
            tunnelLog(QStringLiteral("nothing to recover — state=%1 is not an active session")
                          .arg(stateName(m_state)));
        } else {
            const TunnelOperation down = disconnect();
            co_await down;
            if (!self)
                co_return;
            tunnelLog(QStringLiteral("wake: previous session torn down"));
        }
        auto recovering = m_bridge->recoverNetworking();
        const CoreResult<> recovery = co_await std::move(recovering);
        if (!self)
            co_return;
        // Any other failure is the core's own (the bridge prints it); the reconnect goes on.
        if (recovery.timedOut()) {
            tunnelLog(QStringLiteral("wake recovery failed: %1").arg(recovery.error));
            enterError(recovery.error, true);
        } else if (active && m_servers->hasValidActiveIndex()) {
            const TunnelOperation up = connect();
            co_await up;
            if (!self)
                co_return;
            QString line = QStringLiteral("wake: reconnect settled as %1").arg(stateName(m_state));
            if (m_lastError)
                line += QStringLiteral(" (%1)").arg(*m_lastError);
            tunnelLog(line);
        }
    } catch (const std::exception &e) {
        // The disconnect's or the reconnect's own failure.
        if (self)
            tunnelLog(QStringLiteral("wake recovery failed: %1").arg(QString::fromUtf8(e.what())));
    }
    if (!self)
        co_return;
    setWakeInFlight(false);
    tunnelLog(QStringLiteral("wake cycle finished (%1)").arg(reason));
}
