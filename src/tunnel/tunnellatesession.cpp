// Sessions the controller does not show: a start that came up after its attempt was given up,
// and a stop that returned after it was given up.
#include "tunnelcontroller.h"

#include "platform/clientlog.h"
#include "tunnel/tunnelstatistics.h"

namespace {

void log(const QString &line)
{
    clientLog(QStringLiteral("[tunnel_provider] ") + line);
}

} // namespace

// A session the controller does not show (a start that won after it was given up) is stopped
// again, in line with connects and disconnects.
void TunnelController::queueLateSessionStop()
{
    m_lateSession = true;
    if (m_disconnectOp)
        return; // the disconnect in flight stops it after the start returned
    const TunnelOperation op = TunnelOperation::pending();
    m_disconnectOp = op;
    QPointer<TunnelController> guard(this);
    updateBusy();
    op.onFinished([guard] {
        if (guard && guard->m_disconnectOp && guard->m_disconnectOp->isFinished()) {
            guard->m_disconnectOp.reset();
            guard->updateBusy();
        }
    });
    op.run([](QPointer<TunnelController> self) -> QCoro::Task<void> {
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

QCoro::Task<void> TunnelController::stopLateSession()
{
    QPointer<TunnelController> self(this);
    co_await waitForCoreCall(m_options.stopLimit);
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
    const bool inTime = co_await coreCall.waitFor(m_options.stopLimit);
    if (!self)
        co_return;
    if (!inTime)
        log(QStringLiteral("stopping the late session failed: TIMEOUT: stopTunnel did not "
                           "return in %1")
                .arg(TunnelOperation::limitText(m_options.stopLimit)));
    else if (coreCall.error())
        log(QStringLiteral("stopping the late session failed: %1")
                .arg(TunnelOperation::errorText(coreCall.error())));
}

// A stop that was given up on has returned after all: the session it ended is shown as ended,
// unless something newer owns the session by now.
QCoro::Task<void> TunnelController::settleAfterLateStop(TunnelOperation stop)
{
    const auto superseded = [this, stop] {
        return !m_coreCall || !m_coreCall->sameAs(stop) || busy() || m_abandonedStartPending ||
               m_state == TunnelState::Disconnected;
    };
    if (superseded())
        co_return;
    QPointer<TunnelController> self(this);
    bool running = true;
    try {
        KorvanBridge *bridge = m_bridge;
        running = co_await bridge->isRunning();
    } catch (...) {
        running = true; // unknown: the recovery watch keeps showing what the core reports
    }
    // Asked on a worker: something newer may own the session by the time the answer is here.
    if (!self || running || superseded())
        co_return;
    log(QStringLiteral("the stop returned after it was given up; the session is down"));
    stopStatsStream();
    stopConnectivityMonitor();
    enterDisconnected();
}
