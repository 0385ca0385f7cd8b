#pragma once

#include "platform/singleflight.h"
#include "speedtest/speedtesttypes.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

/// The progress stream of one run. Events produced before anyone listens are kept and handed to
/// the listener in order when it listens; nothing is delivered after the end, or after the
/// listener cancelled. The run itself goes on regardless.
class SpeedTestRun {
public:
    using OnEvent = std::function<void(const SpeedTestProgress &)>;
    using OnEnd = std::function<void()>;

    /// One listener; its callbacks are skipped once `context` is gone.
    void listen(QObject *context, OnEvent onEvent, OnEnd onEnd);
    /// The listener hears nothing more.
    void cancel();

    [[nodiscard]] bool isEnded() const { return m_ended; }
    /// Ends when the measurement has ended (result handed over, history written).
    [[nodiscard]] SharedTask<void> finished() const { return *m_finished; }

    // The measurement's side.
    void emitEvent(const SpeedTestProgress &event);
    void end();
    void setFinished(SharedTask<void> task) { m_finished = std::move(task); }

private:
    QList<SpeedTestProgress> m_pending;
    bool m_listening = false;
    bool m_cancelled = false;
    bool m_ended = false;
    QPointer<QObject> m_context;
    OnEvent m_onEvent;
    OnEnd m_onEnd;
    std::optional<SharedTask<void>> m_finished;
};
