#pragma once

#include <QCoroSignal>
#include <QCoroTask>
#include <QObject>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace TimeLimit {

/// Tells a waiter that the awaited task finished.
class Finished : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void done();
};

namespace detail {
template <typename T> struct Outcome {
    std::optional<T> value;
};
template <> struct Outcome<void> {
    bool finished = false;
};
template <typename T> struct State {
    Outcome<T> outcome;
    std::exception_ptr error;
    bool done = false;
    Finished signal;
};

template <typename T>
QCoro::Task<void> runInto(QCoro::Task<T> task, std::shared_ptr<State<T>> state)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            state->outcome.finished = true;
        } else {
            auto value = co_await std::move(task);
            state->outcome.value = std::move(value);
        }
    } catch (...) {
        state->error = std::current_exception();
    }
    state->done = true;
    Q_EMIT state->signal.done();
}
} // namespace detail

/// Waits at most `limit` for `task`. Gives its value, or none when the limit passed first (the
/// task keeps running on its own and its result is dropped). A task's exception is re-raised.
template <typename T>
QCoro::Task<std::optional<T>> within(QCoro::Task<T> task, std::chrono::milliseconds limit)
{
    auto state = std::make_shared<detail::State<T>>();
    auto running = detail::runInto(std::move(task), state);
    if (!state->done) {
        auto wait = qCoro(&state->signal, &Finished::done, limit);
        co_await std::move(wait);
    }
    if (state->error)
        std::rethrow_exception(state->error);
    co_return state->outcome.value;
}

/// The same for a task without a value: true when it finished in time.
inline QCoro::Task<bool> within(QCoro::Task<void> task, std::chrono::milliseconds limit)
{
    auto state = std::make_shared<detail::State<void>>();
    auto running = detail::runInto(std::move(task), state);
    if (!state->done) {
        auto wait = qCoro(&state->signal, &Finished::done, limit);
        co_await std::move(wait);
    }
    if (state->error)
        std::rethrow_exception(state->error);
    co_return state->outcome.finished;
}

} // namespace TimeLimit
