// Connecting and disconnecting.
#include "tunnelcontroller.h"

#include "platform/detach.h"
#include "platform/timelimit.h"
#include "tunnel/serverlist.h"
#include "tunnel/tunnellog.h"
#include "tunnel/tunnelsettings.h"
#include "tunnel/tunnelstatistics.h"

// ---- connecting ---------------------------------------------------------------------------

TunnelOperation TunnelController::connect()
{
    return TunnelOperation(connectFlow(std::nullopt));
}

TunnelOperation TunnelController::connect(SplitTunnelRules splitRules)
{
    return TunnelOperation(connectFlow(std::move(splitRules)));
}

QCoro::Task<void> TunnelController::connectFlow(std::optional<SplitTunnelRules> splitRules)
{
    if (const auto joined = m_connecting.running()) {
        co_await *joined;
        co_return;
    }
    if (const auto pending = m_disconnecting.running()) {
        QPointer<TunnelController> self(this);
        co_await *pending;
        if (!self)
            co_return;
        // Someone else may have started an attempt while the disconnect ran: join it.
        if (const auto joined = m_connecting.running()) {
            co_await *joined;
            co_return;
        }
    }
    // In flight before the body runs: anything it notifies sees the attempt and joins it.
    const TunnelOperation op = m_connecting.begin();
    trackBusy(op);
    op.run(connectBody(std::move(splitRules)));
    co_await op;
}

QCoro::Task<bool> TunnelController::waitForCoreCall(std::chrono::milliseconds limit)
{
    if (!m_coreCall || m_coreCall->isFinished())
        co_return true;
    // Its failure belongs to its own caller: only whether it ended in time matters here.
    auto waiting = TimeLimit::endsWithin(*m_coreCall, limit);
    const bool inTime = co_await std::move(waiting);
    co_return inTime;
}

QCoro::Task<void> TunnelController::connectBody(std::optional<SplitTunnelRules> splitRules)
{
    QPointer<TunnelController> self(this);
    // A start abandoned by the time limit, or a stop given up on, may still run inside the
    // core: never a start beside it. Its error stays on screen meanwhile.
    const std::chrono::milliseconds startLimit = m_bridge->settings().startLimit;
    const bool coreFree = co_await waitForCoreCall(startLimit);
    if (!self)
        co_return;

    if (!m_servers->hasValidActiveIndex()) {
        enterError(QStringLiteral("No server selected"), false);
        co_return;
    }
    if (m_state == TunnelState::Connecting || m_state == TunnelState::Connected ||
        m_state == TunnelState::Disconnecting) {
        tunnelLog(QStringLiteral("connect ignored — state is %1").arg(stateText(m_state)));
        co_return;
    }
    if (!coreFree) {
        const QString text = QStringLiteral("TIMEOUT: the previous core call did not return in %1")
                                 .arg(TimeLimit::text(startLimit));
        tunnelLog(QStringLiteral("ERROR: %1").arg(text));
        enterError(text, true);
        co_return;
    }

    stopStatsStream();
    m_connectStartedAt = m_clock->now();
    Q_EMIT connectStartedAtChanged();
    setLastError(std::nullopt);
    m_statistics->setConnectedAt(QDateTime());
    transition(TunnelState::Connecting);

    if (m_lock && m_lock->requireBiometricOnConnect()) {
        bool ok = false;
        try {
            const QString reason = m_biometricConnectReason;
            ok = co_await m_lock->authenticateForConnect(reason);
        } catch (...) {
            ok = false;
        }
        if (!self)
            co_return;
        if (!ok) {
            enterError(QStringLiteral("biometric_required_canceled"), false);
            co_return;
        }
    }

    std::optional<SplitTunnelRules> rules = std::move(splitRules);
    if (!rules && m_splitTunnel)
        rules = m_splitTunnel->rules();

    TunnelConfig::Overrides overrides;
    overrides.disableIpv6 = m_settings->disableIPv6();
    overrides.dnsUpstream = m_settings->dnsUpstream();
    overrides.killSwitch = m_settings->killSwitch();
    overrides.systemKillSwitch = m_settings->systemKillSwitch();
    overrides.tlsFingerprintOverride = m_settings->tlsFingerprintOverride();
    if (rules) {
        overrides.splitTunnelMode = rules->mode;
        overrides.splitTunnelCidrs = rules->excludedIPs;
        overrides.splitTunnelDomains = rules->excludedDomains;
    }
    const TunnelConfig active = *m_servers->activeConfig();
    if (!m_options.issuedListen.isEmpty() && m_servers->isManaged(active.server()))
        overrides.listen = m_options.issuedListen;
    // Built once: the report names the server this attempt used, whatever is active later.
    const TunnelConfig config = active.copyWith(overrides);

    if (m_lateSession) {
        // An abandoned start came up after all, with an older configuration: replace it.
        co_await stopLateSession();
        if (!self)
            co_return;
    }

    const std::optional<QString> result = co_await runCoreStart(config);
    if (!self)
        co_return;

    if (!result) {
        tunnelLog(QStringLiteral("connected OK, starting stats stream"));
        if (m_state == TunnelState::Disconnecting || m_state == TunnelState::Disconnected) {
            tunnelLog(QStringLiteral("connect won — but disconnect raced ahead; honouring it"));
            queueLateSessionStop();
            co_return;
        }
        if (!m_statistics->connectedAt().isValid())
            m_statistics->setConnectedAt(m_clock->now());
        transition(TunnelState::Connected);
        startConnectivityMonitor();
        // Its result is the core's business (the statistics show whether it is armed), but the
        // attempt is not held open by a core that does not answer.
        auto arming = m_bridge->setKillSwitch(m_settings->killSwitch());
        const CoreResult<> armed = co_await std::move(arming);
        if (!self)
            co_return;
        if (armed.timedOut())
            tunnelLog(QStringLiteral("kill switch call did not return in %1; going on")
                          .arg(TimeLimit::text(m_bridge->settings().killSwitchLimit)));
        startStatsStream();
        co_return;
    }

    tunnelLog(QStringLiteral("ERROR: %1").arg(*result));
    enterError(*result, true);
    if (m_errorReporter)
        m_errorReporter(*result, config.server(), config.sni());
}

QCoro::Task<std::optional<QString>> TunnelController::runCoreStart(TunnelConfig config)
{
    const bool desktop = m_settings->desktopVpnEnabled();
    auto starting = desktop ? m_bridge->startDesktopVPN(std::move(config), m_accessToken)
                            : m_bridge->startTunnel(std::move(config), m_accessToken);
    const SharedTask<CoreResult<>> call(std::move(starting));
    m_coreCall = TunnelOperation(startInCore(call));
    m_statistics->setSessionSystemWide(desktop);

    QPointer<TunnelController> self(this);
    const CoreResult<> result = co_await call;
    // Abandoned, not cancelled: the core keeps working on it and is treated as busy until
    // startInCore sees it return.
    if (self && result.timedOut())
        m_abandonedStartPending = true;
    co_return result.failure();
}

QCoro::Task<void> TunnelController::startInCore(SharedTask<CoreResult<>> call)
{
    QPointer<TunnelController> self(this);
    const CoreResult<> result = co_await call;
    if (!result.late)
        co_return;
    const QString lateFailure = co_await *result.late;
    if (!self)
        co_return;
    m_abandonedStartPending = false;
    if (!lateFailure.isEmpty())
        co_return; // it failed after all; the time-out error stands
    m_lateSession = true;
    if (m_state == TunnelState::Disconnecting || m_state == TunnelState::Disconnected)
        queueLateSessionStop();
}

// ---- disconnecting ------------------------------------------------------------------------

TunnelOperation TunnelController::disconnect()
{
    return TunnelOperation(disconnectFlow());
}

QCoro::Task<void> TunnelController::disconnectFlow()
{
    if (const auto joined = m_disconnecting.running()) {
        co_await *joined;
        co_return;
    }
    if (const auto pending = m_connecting.running()) {
        QPointer<TunnelController> self(this);
        try {
            co_await *pending;
        } catch (...) {
            // The attempt's failure belongs to its caller; the disconnect goes on.
        }
        if (!self)
            co_return;
        if (const auto joined = m_disconnecting.running()) {
            co_await *joined;
            co_return;
        }
    }
    const TunnelOperation op = m_disconnecting.begin();
    trackBusy(op);
    op.run(disconnectBody());
    co_await op;
}

QCoro::Task<void> TunnelController::disconnectBody()
{
    QPointer<TunnelController> self(this);
    // An abandoned start still inside the core is given the stop's time to return; after that
    // the stop goes ahead beside it, and the session it may still bring up is stopped again.
    const bool coreFree = co_await waitForCoreCall(m_bridge->settings().stopLimit);
    if (!self)
        co_return;
    if (!coreFree)
        tunnelLog(QStringLiteral("an earlier core call has not returned; stopping beside it"));
    if (m_state == TunnelState::Disconnected) {
        if (m_lateSession)
            co_await stopLateSession();
        co_return;
    }

    transition(TunnelState::Disconnecting);
    stopStatsStream();
    stopConnectivityMonitor();

    m_lateSession = false;
    auto stopping = m_bridge->stopTunnel();
    const SharedTask<CoreResult<>> call(std::move(stopping));
    const TunnelOperation inCore(untilReturned(call));
    m_coreCall = inCore;
    const CoreResult<> result = co_await call;
    if (!self)
        co_return;
    if (result.timedOut()) {
        // Given up on, not cancelled: the session may still be running, so the recovery watch
        // shows what the core reports, and the stop's late return settles the state.
        tunnelLog(QStringLiteral("disconnect failed: %1").arg(result.error));
        enterError(result.error, true);
        inCore.onFinished([self, inCore] {
            if (self)
                detach(self->settleAfterLateStop(inCore),
                       QStringLiteral("[tunnel_provider] late stop"));
        });
        co_return;
    }
    if (!result.ok() && result.outcome != CoreOutcome::Refused) {
        // The core could not be asked: the operation fails with that, the state shows it.
        tunnelLog(QStringLiteral("disconnect failed: %1").arg(result.error));
        enterError(result.error, true);
        throw std::runtime_error(result.error.toStdString());
    }

    // A refused stop that leaves the session running is not a disconnect; a session whose
    // state cannot be read counts as stopped.
    bool stillRunning = false;
    if (!result.ok()) {
        auto asking = m_bridge->isRunning();
        const CoreResult<bool> running = co_await std::move(asking);
        if (!self)
            co_return;
        stillRunning = running.ok() && *running.value;
    }
    if (stillRunning) {
        tunnelLog(QStringLiteral("disconnect failed: %1").arg(result.error));
        enterError(result.error, true);
        co_return;
    }

    enterDisconnected();
    // An abandoned start that returned while this stop ran brought its session up after it.
    if (m_lateSession)
        co_await stopLateSession();
}
