/*
 * Buffers one run's progress events until a single listener attaches, then forwards events and the
 * end to it. Events emitted before listen are queued in order and replayed there, and an end that
 * came first is delivered right after the replay. Nothing reaches the listener after cancel, or
 * once its context object is gone.
 */
#include "speedtestrun.h"

void SpeedTestRun::listen(QObject *context, OnEvent onEvent, OnEnd onEnd)
{
    if (m_listening || m_cancelled)
        return;
    m_listening = true;
    m_context = context;
    m_onEvent = std::move(onEvent);
    m_onEnd = std::move(onEnd);
    const QList<SpeedTestProgress> pending = std::exchange(m_pending, {});
    for (const SpeedTestProgress &event : pending) {
        // A callback may cancel or destroy the context mid-replay, and the remaining events are
        // then dropped.
        if (m_cancelled || !m_context)
            return;
        m_onEvent(event);
    }
    // The exchange empties m_onEnd before calling it, so the end callback runs at most once.
    if (m_ended && !m_cancelled && m_context && m_onEnd)
        std::exchange(m_onEnd, nullptr)();
}

void SpeedTestRun::cancel()
{
    // The callbacks stay: the listener may cancel from inside one of them.
    m_cancelled = true;
    m_pending.clear();
}

void SpeedTestRun::emitEvent(const SpeedTestProgress &event)
{
    if (m_ended || m_cancelled)
        return;
    if (!m_listening) {
        m_pending.append(event);
        return;
    }
    if (m_context && m_onEvent)
        m_onEvent(event);
}

void SpeedTestRun::end()
{
    if (m_ended)
        return;
    m_ended = true;
    if (m_listening && !m_cancelled && m_context && m_onEnd)
        std::exchange(m_onEnd, nullptr)();
}
