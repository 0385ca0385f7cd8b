#pragma once

#include <QCoroSignal>
#include <QCoroTask>
#include <QObject>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

namespace SharedTaskDetail {
/// Tells every waiter that the shared result is in.
class Notifier : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void done();
};
} // namespace SharedTaskDetail

/// One pending result that any number of callers await: single-flight operations keep it
/// while they run, so every late caller shares the same outcome.
template <typename T> class SharedTask {
public:
    SharedTask() = default;
    explicit SharedTask(QCoro::Task<T> task) : m_state(std::make_shared<State>())
    {
        run(std::move(task), m_state);
    }

    [[nodiscard]] bool isValid() const { return m_state != nullptr; }
    [[nodiscard]] bool isFinished() const { return m_state && m_state->finished; }
    /// Same pending result.
    bool operator==(const SharedTask &other) const { return m_state == other.m_state; }

    /// The value, or the failure raised again.
    QCoro::Task<T> wait() const
    {
        auto state = m_state;
        if (!state->finished)
            co_await qCoro(&state->notifier, &SharedTaskDetail::Notifier::done);
        if (state->error)
            std::rethrow_exception(state->error);
        // Copied: co_return of an lvalue member would move it away from the other waiters.
        const T value = *state->value;
        co_return value;
    }

    /// As wait(), but none when the limit passes first; the task goes on and its outcome
    /// stays shared with the other waiters.
    QCoro::Task<std::optional<T>> waitFor(std::chrono::milliseconds limit) const
    {
        auto state = m_state;
        if (!state->finished) {
            auto done = qCoro(&state->notifier, &SharedTaskDetail::Notifier::done, limit);
            co_await std::move(done);
        }
        if (!state->finished)
            co_return std::nullopt;
        if (state->error)
            std::rethrow_exception(state->error);
        const std::optional<T> value = *state->value;
        co_return value;
    }

private:
    struct State {
        SharedTaskDetail::Notifier notifier;
        std::optional<T> value;
        std::exception_ptr error;
        bool finished = false;
    };
    static QCoro::Task<void> run(QCoro::Task<T> task, std::shared_ptr<State> state)
    {
        try {
            state->value = co_await std::move(task);
        } catch (...) {
            state->error = std::current_exception();
        }
        state->finished = true;
        Q_EMIT state->notifier.done();
    }
    std::shared_ptr<State> m_state;
};
