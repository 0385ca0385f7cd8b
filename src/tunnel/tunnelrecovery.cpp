// Connectivity monitor, system events, wake recovery and latency measurement of the
// tunnel controller.
#include "tunnelprovider.h"

#include "platform/clientlog.h"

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

void log(const QString &line)
{
    clientLog(QStringLiteral("[tunnel_provider] ") + line);
}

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

QCoro::Task<ProbeOutcome> systemProbe(QString host)
{
    const QByteArray name = host.toUtf8();
    QFuture<ProbeOutcome> lookup =
        QtConcurrent::run(KorvanBridge::workerPool(), [name] { return resolveWithSystem(name); });
    const ProbeOutcome outcome = co_await lookup;
    co_return outcome;
}

} // namespace

// ---- connectivity monitor -----------------------------------------------------------------

void TunnelProvider::startConnectivityMonitor()
{
    stopConnectivityMonitor();
    m_networkLost = false;
    m_monitor.start();
}

void TunnelProvider::stopConnectivityMonitor()
{
    m_monitor.stop();
    // A lookup still running belongs to the stopped monitor and must not act.
    ++m_monitorGeneration;
}

QCoro::Task<void> TunnelProvider::probeOnce(quint64 generation)
{
    QPointer<TunnelProvider> self(this);
    m_probeInFlight = true;
    ProbeOutcome outcome = ProbeOutcome::OtherError;
    try {
        const QString host = m_settings.probeHost;
        if (m_settings.probe)
            outcome = co_await m_settings.probe(host);
        else
            outcome = co_await systemProbe(host);
    } catch (...) {
        outcome = ProbeOutcome::OtherError;
    }
    if (!self)
        co_return;
    m_probeInFlight = false;
    if (generation != m_monitorGeneration)
        co_return;

    if (outcome == ProbeOutcome::SocketError) {
        if (!m_networkLost) {
            m_networkLost = true;
            Q_EMIT changed();
        }
        co_return;
    }
    if (outcome != ProbeOutcome::Resolved || !m_networkLost)
        co_return;
    m_networkLost = false;
    Q_EMIT changed();
    if (!m_autoConnect)
        co_return;
    log(QStringLiteral("Network recovered, reconnecting..."));
    if (m_state != TunnelState::Connected && m_state != TunnelState::Connecting)
        connect();
}

// The core can end a session without a last snapshot (it then has no statistics at all): the
// monitor's tick notices that, so a dead tunnel is not shown as connected.
void TunnelProvider::checkSessionAlive()
{
    if (m_state != TunnelState::Connected || busy() || m_abandonedStartPending)
        return;
    bool running = true;
    try {
        running = m_bridge->isRunning();
    } catch (...) {
        running = false;
    }
    if (running)
        return;
    log(QStringLiteral("core reports no running session while connected"));
    m_connectedAt = QDateTime();
    enterError(QStringLiteral("The tunnel stopped unexpectedly"), true);
}

// ---- system events ------------------------------------------------------------------------

void TunnelProvider::onSystemEvent(SystemEventService::SystemEvent event)
{
    switch (event) {
    case SystemEventService::SystemEvent::Wake:
        handleWake(QStringLiteral("wake"));
        break;
    case SystemEventService::SystemEvent::Foreground: {
        // Only an attempt stuck without an owner: the core's own "reconnecting" shows as
        // connecting with no connect in flight.
        if (m_connectOp || m_state != TunnelState::Connecting || !m_connectStartedAt.isValid())
            break;
        const qint64 age = m_connectStartedAt.msecsTo(m_clock->now());
        if (age >= qint64(m_settings.stuckAttemptAge.count()))
            handleWake(QStringLiteral("foreground"));
        break;
    }
    case SystemEventService::SystemEvent::WillSleep:
        stopConnectivityMonitor();
        break;
    }
}

QCoro::Task<void> TunnelProvider::handleWake(QString reason)
{
    if (m_wakeInFlight) {
        log(QStringLiteral("system %1 ignored — a wake cycle is still in flight").arg(reason));
        co_return;
    }
    if (m_connectOp) {
        log(QStringLiteral("system %1 ignored — a connect is still in flight").arg(reason));
        co_return;
    }
    QPointer<TunnelProvider> self(this);
    m_wakeInFlight = true;
    Q_EMIT changed();
    log(QStringLiteral("system %1 — recovering tunnel (state=%2, autoConnect=%3, hasConfig=%4)")
            .arg(reason, stateName(m_state), boolText(m_autoConnect),
                 boolText(hasValidActiveIndex())));
    try {
        const bool active = m_state == TunnelState::Connected ||
                            m_state == TunnelState::Connecting || m_state == TunnelState::Error;
        if (!active) {
            log(QStringLiteral("nothing to recover — state=%1 is not an active session")
                    .arg(stateName(m_state)));
        } else {
            const TunnelOperation down = disconnect();
            co_await down;
            if (!self)
                co_return;
            log(QStringLiteral("wake: previous session torn down"));
        }
        KorvanBridge *bridge = m_bridge;
        auto recover = [](KorvanBridge *bridge) -> QCoro::Task<void> {
            co_await bridge->recoverNetworking();
        };
        const TunnelOperation recovery(recover(bridge));
        const bool recovered = co_await recovery.waitFor(m_settings.recoverLimit);
        if (!self)
            co_return;
        if (!recovered) {
            const QString text = QStringLiteral("TIMEOUT: recoverNetworking did not return in %1")
                                     .arg(TunnelOperation::limitText(m_settings.recoverLimit));
            log(QStringLiteral("wake recovery failed: %1").arg(text));
            enterError(text, true);
        } else if (active && hasValidActiveIndex()) {
            const TunnelOperation up = connect();
            co_await up;
            if (!self)
                co_return;
            QString line = QStringLiteral("wake: reconnect settled as %1").arg(stateName(m_state));
            if (m_lastError)
                line += QStringLiteral(" (%1)").arg(*m_lastError);
            log(line);
        }
    } catch (const std::exception &e) {
        if (self)
            log(QStringLiteral("wake recovery failed: %1").arg(QString::fromUtf8(e.what())));
    }
    if (!self)
        co_return;
    m_wakeInFlight = false;
    Q_EMIT changed();
    log(QStringLiteral("wake cycle finished (%1)").arg(reason));
}

// ---- latency measurement ------------------------------------------------------------------

TunnelOperation TunnelProvider::pingAllServers()
{
    // A newer run supersedes an older one: the older one stops storing results and finishes
    // with the newer one.
    const TunnelOperation op = TunnelOperation::pending();
    m_pingOp = op;
    m_pingOpGeneration = ++m_pingGeneration;
    op.run(pingBody(m_pingGeneration));
    return op;
}

void TunnelProvider::schedulePing(std::chrono::milliseconds delay)
{
    m_pingTimer.start(delay);
}

QCoro::Task<void> TunnelProvider::pingBody(quint64 generation)
{
    QPointer<TunnelProvider> self(this);
    // Superseded: whoever awaits this run gets the newest run's complete results, not a list
    // cut short. Nothing to wait for when the list was forgotten or the holder is gone.
    auto followNewest = [](QPointer<TunnelProvider> self, quint64 generation) -> QCoro::Task<void> {
        if (!self || !self->m_pingOp || self->m_pingOpGeneration == generation ||
            self->m_pingOpGeneration != self->m_pingGeneration)
            co_return;
        const TunnelOperation newest = *self->m_pingOp;
        try {
            co_await newest;
        } catch (...) {
        }
    };
    m_pingRunning = true;
    Q_EMIT changed();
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
        int latency = -1;
        try {
            auto result = std::make_shared<ConnectionTestResult>();
            KorvanBridge *bridge = m_bridge;
            auto test = [](KorvanBridge *bridge, TunnelConfig c,
                           std::shared_ptr<ConnectionTestResult> out) -> QCoro::Task<void> {
                *out = co_await bridge->testConnection(c.server(), c.sni(), c.fingerprint(),
                                                       c.transport(), c.psk());
            };
            const TunnelOperation op(test(bridge, config, result));
            const bool inTime = co_await op.waitFor(m_settings.pingLimit);
            if (inTime) {
                if (op.error())
                    std::rethrow_exception(op.error());
                const bool failed = result->error && !result->error->isEmpty();
                latency = failed ? -1 : result->latencyMs;
            }
        } catch (const std::exception &e) {
            if (self)
                log(QStringLiteral("ping server %1 failed: %2")
                        .arg(indexOfId(id))
                        .arg(QString::fromUtf8(e.what())));
            latency = -1;
        }
        if (!self || generation != m_pingGeneration) {
            co_await followNewest(self, generation);
            co_return;
        }
        if (indexOfId(id) < 0)
            continue; // the configuration is gone: its result goes with it
        m_latency.insert(id, latency);
        Q_EMIT changed();
    }
    if (self && generation == m_pingGeneration) {
        m_pingRunning = false;
        Q_EMIT changed();
    }
}
