// Sessions the controller does not show: a start that came up after its attempt was given up,
// and a stop that returned after it was given up.
#include "tunnelcontroller.h"

#include "tunnel/tunnellog.h"
#include "tunnel/tunnelstatistics.h"

// A session the controller does not show (a start that won after it was given up) is stopped
// again, in line with connects and disconnects.
void TunnelController::queueLateSessionStop()
{
    m_lateSession = true;
    if (m_disconnecting.isRunning())
        return; // the disconnect in flight stops it after the start returned
    const TunnelOperation op = m_disconnecting.begin();
    QPointer<TunnelController> guard(this);
    trackBusy(op);
    op.run([](QPointer<TunnelController> self) -> QCoro::Task<void> {
        if (const auto pending = self ? self->m_connecting.running() : std::nullopt) {
            try {
                co_await *pending;
            } catch (...) {
                // The attempt's failure is its caller's; the late session is stopped anyway.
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
    co_await waitForCoreCall(m_bridge->settings().stopLimit);
    if (!self || !m_lateSession)
        co_return;
    tunnelLog(QStringLiteral("stopping a session that started after its attempt was given up"));
    m_lateSession = false;
    auto stopping = m_bridge->stopTunnel();
    const SharedTask<CoreResult<>> call(std::move(stopping));
    m_coreCall = TunnelOperation(untilReturned(call));
    const CoreResult<> result = co_await call;
    if (!self)
        co_return;
    if (!result.ok())
        tunnelLog(QStringLiteral("stopping the late session failed: %1").arg(result.error));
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
    auto asking = m_bridge->isRunning();
    const CoreResult<bool> answer = co_await std::move(asking);
    // Unknown counts as running: the recovery watch keeps showing what the core reports.
    const bool running = !answer.ok() || *answer.value;
    // Asked on a worker: something newer may own the session by the time the answer is here.
    if (!self || running || superseded())
        co_return;
    tunnelLog(QStringLiteral("the stop returned after it was given up; the session is down"));
    stopStatsStream();
    stopConnectivityMonitor();
    enterDisconnected();
}
