// The statistics stream of the bridge: one reading per interval on the core's worker pool.
#include "korvanbridge.h"
#include "platform/detach.h"

#include <QCoroFuture>
#include <QMetaMethod>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

TunnelStatsStream::TunnelStatsStream(KorvanBridge *bridge, std::chrono::milliseconds interval)
    : QObject(bridge), m_bridge(bridge)
{
    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, &TunnelStatsStream::tick);
}

// Both hooks may run with Qt's connection lock held, so neither asks isSignalConnected here.
void TunnelStatsStream::connectNotify(const QMetaMethod &signal)
{
    if (signal == QMetaMethod::fromSignal(&TunnelStatsStream::snapshot) && !m_timer.isActive())
        m_timer.start();
}

void TunnelStatsStream::disconnectNotify(const QMetaMethod &signal)
{
    // An invalid method means "everything was disconnected".
    if (!signal.isValid() || signal == QMetaMethod::fromSignal(&TunnelStatsStream::snapshot))
        QMetaObject::invokeMethod(this, &TunnelStatsStream::updatePolling, Qt::QueuedConnection);
}

void TunnelStatsStream::updatePolling()
{
    const bool listened = isSignalConnected(QMetaMethod::fromSignal(&TunnelStatsStream::snapshot));
    if (listened && !m_timer.isActive()) {
        m_timer.start();
    } else if (!listened) {
        m_timer.stop();
        m_failing = false; // the next listener hears of a failure that goes on
    }
}

void TunnelStatsStream::tick()
{
    // A listener that was destroyed disconnects without telling us.
    updatePolling();
    if (!m_timer.isActive())
        return;
    if (m_reading)
        return; // a core that is slow to answer gets no second reading beside the first
    ++m_polls;
    detach(readOnce(), QStringLiteral("[tunnel_provider] statistics reading"));
}

QCoro::Task<void> TunnelStatsStream::readOnce()
{
    m_reading = true;
    QPointer<TunnelStatsStream> self(this);
    auto reading = m_bridge->readStats();
    const CoreResult<std::optional<TunnelStats>> result = co_await std::move(reading);
    if (!self)
        co_return;
    m_reading = false;
    if (!m_timer.isActive())
        co_return; // nobody listens any more
    if (!result.ok()) {
        // Once per run of failures, not once a tick; the polling goes on.
        if (!m_failing) {
            m_failing = true;
            Q_EMIT failed(result.error);
        }
        co_return;
    }
    m_failing = false;
    if (*result.value)
        Q_EMIT snapshot(**result.value);
}
