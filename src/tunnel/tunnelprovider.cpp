#include "tunnelprovider.h"

#include "platform/clientlog.h"
#include "platform/hostplatform.h"

#include <QGuiApplication>
#include <QJSEngine>
#include <QMetaEnum>

#include <buildsettings.h>

namespace {

void log(const QString &line)
{
    clientLog(QStringLiteral("[tunnel_provider] ") + line);
}

const QString stoppedByItself = QStringLiteral("The tunnel stopped unexpectedly");

} // namespace

QString TunnelProviderSettings::defaultProbeHost()
{
    return QString::fromUtf8(korvan::build::probeHost);
}

TunnelProvider::TunnelProvider(KorvanBridge *bridge, Preferences *preferences, DataSealer *sealer,
                               Settings settings, Clock *clock, QObject *parent)
    : QObject(parent), m_bridge(bridge), m_preferences(preferences), m_sealer(sealer),
      m_settings(std::move(settings)), m_clock(clock)
{
    m_monitor.setInterval(m_settings.probeInterval);
    QObject::connect(&m_monitor, &QTimer::timeout, this, [this] {
        if (m_probeInFlight)
            return; // a hung lookup must not pile up threads
        checkSessionAlive();
        probeOnce(m_monitorGeneration);
    });
    m_pingTimer.setSingleShot(true);
    QObject::connect(&m_pingTimer, &QTimer::timeout, this, [this] { pingAllServers(); });
}

TunnelProvider::~TunnelProvider()
{
    dispose();
}

QString TunnelProvider::stateName(TunnelState state)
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

QString TunnelProvider::stateText(TunnelState state)
{
    return QStringLiteral("TunnelState.") + stateName(state);
}

QVariantMap TunnelProvider::statsMap() const
{
    if (!m_stats)
        return {};
    return {
        {QStringLiteral("bytesUp"), m_stats->bytesUp},
        {QStringLiteral("bytesDown"), m_stats->bytesDown},
        {QStringLiteral("connected"), m_stats->connected},
        {QStringLiteral("connState"), m_stats->connState},
        {QStringLiteral("killSwitch"), m_stats->killSwitch},
        {QStringLiteral("killSwitchArmed"), m_stats->killSwitchArmed},
        {QStringLiteral("killSwitchError"), m_stats->killSwitchError},
        {QStringLiteral("transport"), m_stats->transport},
    };
}

bool TunnelProvider::busy() const
{
    return m_connectOp || m_disconnectOp || m_wakeInFlight;
}

bool TunnelProvider::killSwitchUnarmed() const
{
    return m_stats && m_stats->killSwitch && !m_stats->killSwitchArmed;
}

bool TunnelProvider::sessionSystemWide() const
{
    return m_sessionSystemWide;
}

bool TunnelProvider::trafficBlocked() const
{
    return m_stats && m_stats->killSwitchArmed && sessionSystemWide();
}

bool TunnelProvider::useDesktopVpn() const
{
    return HostPlatform::isDesktop();
}

bool TunnelProvider::useMobileVpn() const
{
    return !HostPlatform::isDesktop();
}

void TunnelProvider::setState(TunnelState state)
{
    m_state = state;
}

void TunnelProvider::enterError(const QString &text, bool recoveryWatch)
{
    m_state = TunnelState::Error;
    m_lastError = text;
    Q_EMIT changed();
    if (recoveryWatch) {
        // The error clears by itself once the core reports a live tunnel, and a reconnection
        // follows when the network returns.
        startStatsStream();
        startConnectivityMonitor();
    }
}

// ---- connecting ---------------------------------------------------------------------------

TunnelOperation TunnelProvider::connect()
{
    return TunnelOperation(connectFlow(std::nullopt));
}

TunnelOperation TunnelProvider::connect(SplitTunnelRules splitRules)
{
    return TunnelOperation(connectFlow(std::move(splitRules)));
}

QCoro::Task<void> TunnelProvider::connectFlow(std::optional<SplitTunnelRules> splitRules)
{
    if (m_connectOp) {
        const TunnelOperation joined = *m_connectOp;
        co_await joined;
        co_return;
    }
    if (m_disconnectOp) {
        const TunnelOperation pending = *m_disconnectOp;
        QPointer<TunnelProvider> self(this);
        co_await pending;
        if (!self)
            co_return;
        // Someone else may have started an attempt while the disconnect ran: join it.
        if (m_connectOp) {
            const TunnelOperation joined = *m_connectOp;
            co_await joined;
            co_return;
        }
    }
    // In flight before the body runs: anything it notifies sees the attempt and joins it.
    const TunnelOperation op = TunnelOperation::pending();
    m_connectOp = op;
    QPointer<TunnelProvider> self(this);
    op.onFinished([self] {
        if (self && self->m_connectOp && self->m_connectOp->isFinished()) {
            self->m_connectOp.reset();
            Q_EMIT self->changed();
        }
    });
    op.run(connectBody(std::move(splitRules)));
    co_await op;
}

QCoro::Task<bool> TunnelProvider::waitForCoreCall(std::chrono::milliseconds limit)
{
    if (!m_coreCall || m_coreCall->isFinished())
        co_return true;
    // Its failure belongs to its own caller; waitFor never raises.
    const TunnelOperation pending = *m_coreCall;
    const bool inTime = co_await pending.waitFor(limit);
    co_return inTime;
}

QCoro::Task<void> TunnelProvider::connectBody(std::optional<SplitTunnelRules> splitRules)
{
    QPointer<TunnelProvider> self(this);
    // A start abandoned by the time limit, or a stop given up on, may still run inside the
    // core: never a start beside it. Its error stays on screen meanwhile.
    const bool coreFree = co_await waitForCoreCall(m_settings.startLimit);
    if (!self)
        co_return;

    if (!hasValidActiveIndex()) {
        enterError(QStringLiteral("No server selected"), false);
        co_return;
    }
    if (m_state == TunnelState::Connecting || m_state == TunnelState::Connected ||
        m_state == TunnelState::Disconnecting) {
        log(QStringLiteral("connect ignored — state is %1").arg(stateText(m_state)));
        co_return;
    }
    if (!coreFree) {
        const QString text = QStringLiteral("TIMEOUT: the previous core call did not return in %1")
                                 .arg(TunnelOperation::limitText(m_settings.startLimit));
        log(QStringLiteral("ERROR: %1").arg(text));
        enterError(text, true);
        co_return;
    }

    stopStatsStream();
    m_state = TunnelState::Connecting;
    m_connectStartedAt = m_clock->now();
    m_lastError.reset();
    m_connectedAt = QDateTime();
    Q_EMIT changed();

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
    overrides.disableIpv6 = m_disableIPv6;
    overrides.dnsUpstream = m_dnsUpstream;
    overrides.killSwitch = m_killSwitch;
    overrides.systemKillSwitch = m_systemKillSwitch;
    overrides.tlsFingerprintOverride = m_tlsFingerprintOverride;
    if (rules) {
        overrides.splitTunnelMode = rules->mode;
        overrides.splitTunnelCidrs = rules->excludedIPs;
        overrides.splitTunnelDomains = rules->excludedDomains;
    }
    // Built once: the report names the server this attempt used, whatever is active later.
    const TunnelConfig config = m_entries.at(m_activeIndex).config.copyWith(overrides);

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
        log(QStringLiteral("connected OK, starting stats stream"));
        if (m_state == TunnelState::Disconnecting || m_state == TunnelState::Disconnected) {
            log(QStringLiteral("connect won — but disconnect raced ahead; honouring it"));
            queueLateSessionStop();
            co_return;
        }
        m_state = TunnelState::Connected;
        if (!m_connectedAt.isValid())
            m_connectedAt = m_clock->now();
        Q_EMIT changed();
        startConnectivityMonitor();
        // Its result is the core's business (the statistics show whether it is armed), but the
        // attempt is not held open by a core that does not answer.
        KorvanBridge *bridge = m_bridge;
        auto arm = [](KorvanBridge *bridge, bool on) -> QCoro::Task<void> {
            co_await bridge->setKillSwitch(on);
        };
        const TunnelOperation armed(arm(bridge, m_killSwitch));
        const bool inTime = co_await armed.waitFor(m_settings.killSwitchLimit);
        if (!self)
            co_return;
        if (!inTime)
            log(QStringLiteral("kill switch call did not return in %1; going on")
                    .arg(TunnelOperation::limitText(m_settings.killSwitchLimit)));
        startStatsStream();
        co_return;
    }

    log(QStringLiteral("ERROR: %1").arg(*result));
    enterError(*result, true);
    if (m_errorReporter)
        m_errorReporter(*result, config.server(), config.sni());
}

QCoro::Task<std::optional<QString>> TunnelProvider::runCoreStart(TunnelConfig config)
{
    const bool desktop = m_desktopVpnEnabled;
    auto result = std::make_shared<std::optional<QString>>();
    KorvanBridge *bridge = m_bridge;
    auto call = [](KorvanBridge *bridge, TunnelConfig config, bool desktop,
                   std::shared_ptr<std::optional<QString>> result) -> QCoro::Task<void> {
        try {
            if (desktop)
                *result = co_await bridge->startDesktopVPN(config);
            else
                *result = co_await bridge->startTunnel(config);
        } catch (const std::exception &e) {
            *result = QStringLiteral("EXCEPTION: %1").arg(QString::fromUtf8(e.what()));
        } catch (...) {
            *result = QStringLiteral("EXCEPTION: unknown error");
        }
    };
    const TunnelOperation coreCall(call(bridge, std::move(config), desktop, result));
    m_coreCall = coreCall;
    m_sessionSystemWide = desktop;

    QPointer<TunnelProvider> self(this);
    const bool inTime = co_await coreCall.waitFor(m_settings.startLimit);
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

// A session the controller does not show (a start that won after it was given up) is stopped
// again, in line with connects and disconnects.
void TunnelProvider::queueLateSessionStop()
{
    m_lateSession = true;
    if (m_disconnectOp)
        return; // the disconnect in flight stops it after the start returned
    const TunnelOperation op = TunnelOperation::pending();
    m_disconnectOp = op;
    QPointer<TunnelProvider> guard(this);
    op.onFinished([guard] {
        if (guard && guard->m_disconnectOp && guard->m_disconnectOp->isFinished())
            guard->m_disconnectOp.reset();
    });
    op.run([](QPointer<TunnelProvider> self) -> QCoro::Task<void> {
        if (self && self->m_connectOp) {
            const TunnelOperation pending = *self->m_connectOp;
            try {
                co_await pending;
            } catch (...) {
            }
        }
        if (!self)
            co_return;
        if (self->m_state != TunnelState::Disconnected &&
            self->m_state != TunnelState::Disconnecting)
            co_return; // a new attempt took over; it replaces the session itself
        co_await self->stopLateSession();
    }(guard));
}

QCoro::Task<void> TunnelProvider::stopLateSession()
{
    QPointer<TunnelProvider> self(this);
    co_await waitForCoreCall(m_settings.stopLimit);
    if (!self || !m_lateSession)
        co_return;
    log(QStringLiteral("stopping a session that started after its attempt was given up"));
    m_lateSession = false;
    KorvanBridge *bridge = m_bridge;
    auto stop = [](KorvanBridge *bridge) -> QCoro::Task<void> {
        co_await bridge->stopTunnel();
    };
    const TunnelOperation coreCall(stop(bridge));
    m_coreCall = coreCall;
    const bool inTime = co_await coreCall.waitFor(m_settings.stopLimit);
    if (!self)
        co_return;
    if (!inTime)
        log(QStringLiteral("stopping the late session failed: TIMEOUT: stopTunnel did not "
                           "return in %1")
                .arg(TunnelOperation::limitText(m_settings.stopLimit)));
    else if (coreCall.error())
        log(QStringLiteral("stopping the late session failed: %1")
                .arg(TunnelOperation::errorText(coreCall.error())));
}

// ---- disconnecting ------------------------------------------------------------------------

TunnelOperation TunnelProvider::disconnect()
{
    return TunnelOperation(disconnectFlow());
}

QCoro::Task<void> TunnelProvider::disconnectFlow()
{
    if (m_disconnectOp) {
        const TunnelOperation joined = *m_disconnectOp;
        co_await joined;
        co_return;
    }
    if (m_connectOp) {
        const TunnelOperation pending = *m_connectOp;
        QPointer<TunnelProvider> self(this);
        try {
            co_await pending;
        } catch (...) {
            // The attempt's failure belongs to its caller; the disconnect goes on.
        }
        if (!self)
            co_return;
        if (m_disconnectOp) {
            const TunnelOperation joined = *m_disconnectOp;
            co_await joined;
            co_return;
        }
    }
    const TunnelOperation op = TunnelOperation::pending();
    m_disconnectOp = op;
    QPointer<TunnelProvider> self(this);
    op.onFinished([self] {
        if (self && self->m_disconnectOp && self->m_disconnectOp->isFinished()) {
            self->m_disconnectOp.reset();
            Q_EMIT self->changed();
        }
    });
    op.run(disconnectBody());
    co_await op;
}

QCoro::Task<void> TunnelProvider::disconnectBody()
{
    QPointer<TunnelProvider> self(this);
    // An abandoned start still inside the core is given the stop's time to return; after that
    // the stop goes ahead beside it, and the session it may still bring up is stopped again.
    const bool coreFree = co_await waitForCoreCall(m_settings.stopLimit);
    if (!self)
        co_return;
    if (!coreFree)
        log(QStringLiteral("an earlier core call has not returned; stopping beside it"));
    if (m_state == TunnelState::Disconnected) {
        if (m_lateSession)
            co_await stopLateSession();
        co_return;
    }

    m_state = TunnelState::Disconnecting;
    Q_EMIT changed();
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
    const bool inTime = co_await coreCall.waitFor(m_settings.stopLimit);
    if (!self)
        co_return;
    if (!inTime) {
        // Given up on, not cancelled: the session may still be running, so the recovery watch
        // shows what the core reports, and the stop's late return settles the state.
        const QString text = QStringLiteral("TIMEOUT: stopTunnel did not return in %1")
                                 .arg(TunnelOperation::limitText(m_settings.stopLimit));
        log(QStringLiteral("disconnect failed: %1").arg(text));
        enterError(text, true);
        coreCall.onFinished([self, coreCall] {
            if (self)
                self->settleAfterLateStop(coreCall);
        });
        co_return;
    }
    if (const std::exception_ptr error = coreCall.error()) {
        const QString text = TunnelOperation::errorText(error);
        log(QStringLiteral("disconnect failed: %1").arg(text));
        enterError(QStringLiteral("EXCEPTION: %1").arg(text), true);
        std::rethrow_exception(error);
    }

    // A refused stop that leaves the session running is not a disconnect.
    bool stillRunning = false;
    if (*result) {
        try {
            stillRunning = m_bridge->isRunning();
        } catch (...) {
            stillRunning = false;
        }
    }
    if (stillRunning) {
        log(QStringLiteral("disconnect failed: %1").arg(**result));
        enterError(**result, true);
        co_return;
    }

    m_state = TunnelState::Disconnected;
    m_stats.reset();
    m_connectedAt = QDateTime();
    Q_EMIT changed();
    // An abandoned start that returned while this stop ran brought its session up after it.
    if (m_lateSession)
        co_await stopLateSession();
}

// A stop that was given up on has returned after all: the session it ended is shown as ended,
// unless something newer owns the session by now.
void TunnelProvider::settleAfterLateStop(const TunnelOperation &stop)
{
    if (!m_coreCall || !m_coreCall->sameAs(stop) || busy() || m_abandonedStartPending ||
        m_state == TunnelState::Disconnected)
        return;
    bool running = true;
    try {
        running = m_bridge->isRunning();
    } catch (...) {
        running = true; // unknown: the recovery watch keeps showing what the core reports
    }
    if (running)
        return;
    log(QStringLiteral("the stop returned after it was given up; the session is down"));
    stopStatsStream();
    stopConnectivityMonitor();
    m_state = TunnelState::Disconnected;
    m_stats.reset();
    m_connectedAt = QDateTime();
    Q_EMIT changed();
}

TunnelOperation TunnelProvider::toggle()
{
    if (m_state == TunnelState::Connected || m_state == TunnelState::Connecting)
        return disconnect();
    return connect();
}

// ---- statistics ---------------------------------------------------------------------------

void TunnelProvider::startStatsStream()
{
    stopStatsStream();
    TunnelStatsStream *stream = m_bridge->statsStream();
    m_statsConnection =
        QObject::connect(stream, &TunnelStatsStream::snapshot, this, &TunnelProvider::onSnapshot);
    // The stream tells a run of failures once and keeps polling.
    m_statsErrorConnection =
        QObject::connect(stream, &TunnelStatsStream::failed, this, [](const QString &error) {
            log(QStringLiteral("stats stream error: %1").arg(error));
        });
}

void TunnelProvider::stopStatsStream()
{
    if (m_statsConnection)
        QObject::disconnect(m_statsConnection);
    if (m_statsErrorConnection)
        QObject::disconnect(m_statsErrorConnection);
    m_statsConnection = {};
    m_statsErrorConnection = {};
}

void TunnelProvider::onSnapshot(const TunnelStats &stats)
{
    m_stats = stats;
    log(QStringLiteral("stats: connected=%1 state=%2 up=%3 down=%4")
            .arg(stats.connected ? QStringLiteral("true") : QStringLiteral("false"),
                 stats.connState)
            .arg(stats.bytesUp)
            .arg(stats.bytesDown));
    const TunnelState previous = m_state;
    if (stats.connected) {
        m_state = stats.connState == QLatin1String("reconnecting") ? TunnelState::Connecting
                                                                   : TunnelState::Connected;
        // A live session shown to the user is owned now, whichever start produced it.
        m_lateSession = false;
    } else if (previous == TunnelState::Connected && !m_connectOp && !m_disconnectOp &&
               !m_wakeInFlight) {
        // The core ended the session by itself: never show a dead tunnel as connected.
        log(QStringLiteral("core reports the tunnel down (%1) while connected")
                .arg(stats.connState));
        m_connectedAt = QDateTime();
        enterError(stoppedByItself, true);
        return;
    }
    if (m_state == TunnelState::Connected && !m_connectedAt.isValid())
        m_connectedAt = m_clock->now();
    if (previous == TunnelState::Error && m_state != TunnelState::Error) {
        log(QStringLiteral("error cleared — core reports %1").arg(stats.connState));
        m_lastError.reset();
    }
    Q_EMIT changed();
}

// ---- adoption and automatic connection ----------------------------------------------------

TunnelOperation TunnelProvider::adoptRunningTunnel()
{
    return TunnelOperation(adoptBody());
}

QCoro::Task<void> TunnelProvider::adoptBody()
{
    // Only a settled controller adopts: an attempt, a stop or a wake cycle in flight owns the
    // session's fate.
    if (busy() || m_abandonedStartPending)
        co_return;
    if (m_state != TunnelState::Disconnected && m_state != TunnelState::Error)
        co_return;
    try {
        if (!m_bridge->isRunning())
            co_return;
    } catch (const std::exception &e) {
        log(QStringLiteral("adoptRunningTunnel failed: %1").arg(QString::fromUtf8(e.what())));
        co_return;
    }
    log(QStringLiteral("adopting an already-running tunnel"));
    m_lateSession = false;
    // The core does not say in which mode it runs; an earlier run of this client started it
    // from the same setting.
    m_sessionSystemWide = m_desktopVpnEnabled;
    m_state = TunnelState::Connected;
    if (!m_connectedAt.isValid())
        m_connectedAt = m_clock->now();
    Q_EMIT changed();
    // Watched exactly like a session this process started.
    startConnectivityMonitor();
    startStatsStream();
}

void TunnelProvider::handleApplicationResumed()
{
    adoptRunningTunnel();
}

TunnelOperation TunnelProvider::tryAutoConnect()
{
    return TunnelOperation(tryAutoConnectBody());
}

QCoro::Task<void> TunnelProvider::tryAutoConnectBody()
{
    if (!m_autoConnectPending)
        co_return;
    m_autoConnectPending = false;
    if (m_autoConnect && hasValidActiveIndex() && m_state == TunnelState::Disconnected) {
        const TunnelOperation op = connect();
        co_await op;
    }
}

// ---- collaborators ------------------------------------------------------------------------

void TunnelProvider::setSplitTunnelProvider(SplitTunnelProvider *splitTunnel)
{
    m_splitTunnel = splitTunnel;
}

void TunnelProvider::setLockCollaborator(TunnelLockCollaborator *lock)
{
    m_lock = lock;
}

void TunnelProvider::setErrorReporter(ErrorReporter reporter)
{
    m_errorReporter = std::move(reporter);
}

void TunnelProvider::setBiometricConnectReason(const QString &text)
{
    if (text.isEmpty() || text == m_biometricConnectReason)
        return;
    m_biometricConnectReason = text;
    Q_EMIT changed();
}

void TunnelProvider::setVpnNotificationTexts(const QVariantMap &)
{
    // The desktop shows no VPN service notification.
}

void TunnelProvider::bindSystemEvents(SystemEventService *events)
{
    if (m_eventsConnection)
        QObject::disconnect(m_eventsConnection);
    m_eventsConnection = {};
    if (events)
        m_eventsConnection = QObject::connect(events, &SystemEventService::systemEvent, this,
                                              &TunnelProvider::onSystemEvent);
}

void TunnelProvider::dispose()
{
    stopStatsStream();
    stopConnectivityMonitor();
    m_pingTimer.stop();
    ++m_pingGeneration;
    m_pingOp.reset();
    if (m_eventsConnection)
        QObject::disconnect(m_eventsConnection);
    if (m_resumeConnection)
        QObject::disconnect(m_resumeConnection);
    m_eventsConnection = {};
    m_resumeConnection = {};
}

void TunnelProvider::setInstance(TunnelProvider *instance)
{
    s_instance = instance;
}

TunnelProvider *TunnelProvider::create(QQmlEngine *, QJSEngine *)
{
    Q_ASSERT(s_instance);
    QJSEngine::setObjectOwnership(s_instance.data(), QJSEngine::CppOwnership);
    return s_instance.data();
}
