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
    const bool coreFree = co_await waitForCoreCall(m_options.startLimit);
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
                                 .arg(TimeLimit::text(m_options.startLimit));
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
    // Built once: the report names the server this attempt used, whatever is active later.
    const TunnelConfig config = m_servers->activeConfig()->copyWith(overrides);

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
        KorvanBridge *bridge = m_bridge;
        auto arm = [](KorvanBridge *bridge, bool on) -> QCoro::Task<void> {
            co_await bridge->setKillSwitch(on);
        };
        const TunnelOperation armed(arm(bridge, m_settings->killSwitch()));
        auto waiting = TimeLimit::endsWithin(armed, m_options.killSwitchLimit);
        const bool inTime = co_await std::move(waiting);
        if (!self)
            co_return;
        if (!inTime)
            tunnelLog(QStringLiteral("kill switch call did not return in %1; going on")
                          .arg(TimeLimit::text(m_options.killSwitchLimit)));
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
    auto result = std::make_shared<std::optional<QString>>();
    KorvanBridge *bridge = m_bridge;
    auto call = [](KorvanBridge *bridge, TunnelConfig config, QString token, bool desktop,
                   std::shared_ptr<std::optional<QString>> result) -> QCoro::Task<void> {
        try {
            if (desktop)
                *result = co_await bridge->startDesktopVPN(config, token);
            else
                *result = co_await bridge->startTunnel(config, token);
        } catch (const std::exception &e) {
            *result = QStringLiteral("EXCEPTION: %1").arg(QString::fromUtf8(e.what()));
        } catch (...) {
            *result = QStringLiteral("EXCEPTION: unknown error");
        }
    };
    const TunnelOperation coreCall(call(bridge, std::move(config), m_accessToken, desktop, result));
    m_coreCall = coreCall;
    m_statistics->setSessionSystemWide(desktop);

    QPointer<TunnelController> self(this);
    auto waiting = TimeLimit::endsWithin(coreCall, m_options.startLimit);
    const bool inTime = co_await std::move(waiting);
    if (inTime || !self)
        co_return *result;

    // Abandoned, not cancelled: the core keeps working on it and is treated as busy.
    m_abandonedStartPending = true;
    coreCall.onFinished([self, result] {
        if (!self)
            return;
        self->m_abandonedStartPending = false;
        if (*result)
            return; // it failed after all; the time-out error stands
        self->m_lateSession = true;
        if (self->m_state == TunnelState::Disconnecting ||
            self->m_state == TunnelState::Disconnected)
            self->queueLateSessionStop();
    });
    co_return desktop ? QStringLiteral("TIMEOUT: startDesktopVPN did not return in 20s")
                      : QStringLiteral("TIMEOUT: startTunnel did not return in 20s");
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
    const bool coreFree = co_await waitForCoreCall(m_options.stopLimit);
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
    KorvanBridge *bridge = m_bridge;
    auto stop = [](KorvanBridge *bridge,
                   std::shared_ptr<std::optional<QString>> out) -> QCoro::Task<void> {
        *out = co_await bridge->stopTunnel();
    };
    auto result = std::make_shared<std::optional<QString>>();
    const TunnelOperation coreCall(stop(bridge, result));
    m_coreCall = coreCall;
    auto waiting = TimeLimit::endsWithin(coreCall, m_options.stopLimit);
    const bool inTime = co_await std::move(waiting);
    if (!self)
        co_return;
    if (!inTime) {
        // Given up on, not cancelled: the session may still be running, so the recovery watch
        // shows what the core reports, and the stop's late return settles the state.
        const QString text = QStringLiteral("TIMEOUT: stopTunnel did not return in %1")
                                 .arg(TimeLimit::text(m_options.stopLimit));
        tunnelLog(QStringLiteral("disconnect failed: %1").arg(text));
        enterError(text, true);
        coreCall.onFinished([self, coreCall] {
            if (self)
                detach(self->settleAfterLateStop(coreCall),
                       QStringLiteral("[tunnel_provider] late stop"));
        });
        co_return;
    }
    if (const std::exception_ptr error = coreCall.error()) {
        const QString text = TunnelOperation::errorText(error);
        tunnelLog(QStringLiteral("disconnect failed: %1").arg(text));
        enterError(QStringLiteral("EXCEPTION: %1").arg(text), true);
        std::rethrow_exception(error);
    }

    // A refused stop that leaves the session running is not a disconnect.
    bool stillRunning = false;
    if (*result) {
        try {
            KorvanBridge *bridge = m_bridge;
            stillRunning = co_await bridge->isRunning();
        } catch (...) {
            stillRunning = false;
        }
        if (!self)
            co_return;
    }
    if (stillRunning) {
        tunnelLog(QStringLiteral("disconnect failed: %1").arg(**result));
        enterError(**result, true);
        co_return;
    }

    enterDisconnected();
    // An abandoned start that returned while this stop ran brought its session up after it.
    if (m_lateSession)
        co_await stopLateSession();
}
