#pragma once

#include "platform/singleflight.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <memory>
#include <optional>
#include <type_traits>

namespace TimeLimit {

namespace detail {

// Whichever comes first, the task's end or the limit, resumes the waiting coroutine once.
struct Race {
    std::coroutine_handle<> handle;
    bool fired = false;
    bool inTime = false;
    std::unique_ptr<QObject, void (*)(QObject *)> timerContext{new QObject, [](QObject *o) {
                                                                   o->deleteLater();
                                                               }};
    void settle(bool ended)
    {
        if (fired)
            return;
        fired = true;
        inTime = ended;
        timerContext.reset();
        handle.resume();
    }
};

template <typename T> struct RaceAwaiter {
    SharedTask<T> task;
    std::chrono::milliseconds limit;
    std::shared_ptr<Race> race = std::make_shared<Race>();

    bool await_ready() const noexcept { return task.isFinished(); }
    void await_suspend(std::coroutine_handle<> handle)
    {
        race->handle = handle;
        auto r = race;
        QTimer::singleShot(limit, r->timerContext.get(), [r] { r->settle(false); });
        task.onFinished([r] { r->settle(true); });
    }
    bool await_resume() const { return task.isFinished(); }
};

} // namespace detail

// GCC 12 miscompiles three things in a statement that holds a co_await: a lambda capturing by
// copy and a braced temporary (`Awaiter{...}`, `Pair{x, co_await f()}`) are destroyed twice,
// and the object a `?:` yields is destroyed before it is used. Such a value is named in a
// statement of its own first. Calls, temporaries made by constructors or functions, and lambdas
// capturing by reference are safe inside a co_await (tests/platform/tst_coawaitforms.cpp, the
// faults in coawait_faulty.cpp); scripts/checks/coawait finds the three forms. A braced list
// of values (`f({1, 2})`) in such a statement does not compile.

/// Awaits `task` for at most `limit`: true when it ended in time (its failure, if any, stays in
/// task.error()), false when the limit passed first (it keeps running). Never raises.
template <typename T>
QCoro::Task<bool> endsWithin(SharedTask<T> task, std::chrono::milliseconds limit)
{
    // Named: a braced temporary awaiter would be destroyed twice (see above).
    detail::RaceAwaiter<T> race{task, limit};
    const bool inTime = co_await race;
    co_return inTime;
}

/// Waits at most `limit` for a shared task: its value, or none when the limit passed first
/// (the task goes on and its outcome stays with the other waiters). Its failure is raised.
template <typename T>
requires(!std::is_void_v<T>) QCoro::Task<std::optional<T>> within(SharedTask<T> task,
                                                                  std::chrono::milliseconds limit)
{
    auto ending = endsWithin(task, limit);
    if (!co_await std::move(ending))
        co_return std::nullopt;
    std::optional<T> value = co_await task;
    co_return value;
}

/// The same for a task without a value: true when it finished in time.
inline QCoro::Task<bool> within(SharedTask<void> task, std::chrono::milliseconds limit)
{
    auto ending = endsWithin(task, limit);
    if (!co_await std::move(ending))
        co_return false;
    co_await task;
    co_return true;
}

/// Waits at most `limit` for `task`: its value, or none when the limit passed first (the task
/// keeps running on its own and its result is dropped). Its failure is raised.
template <typename T>
requires(!std::is_void_v<T>) QCoro::Task<std::optional<T>> within(QCoro::Task<T> task,
                                                                  std::chrono::milliseconds limit)
{
    const SharedTask<T> shared(std::move(task));
    auto waiting = within(shared, limit);
    std::optional<T> value = co_await std::move(waiting);
    co_return value;
}

/// The same for a task without a value: true when it finished in time.
inline QCoro::Task<bool> within(QCoro::Task<void> task, std::chrono::milliseconds limit)
{
    const SharedTask<void> shared(std::move(task));
    auto waiting = within(shared, limit);
    const bool inTime = co_await std::move(waiting);
    co_return inTime;
}

/// A limit as failure texts print it: "20s", or "300ms" below whole seconds.
[[nodiscard]] inline QString text(std::chrono::milliseconds limit)
{
    const auto ms = limit.count();
    if (ms % 1000 == 0)
        return QStringLiteral("%1s").arg(ms / 1000);
    return QStringLiteral("%1ms").arg(ms);
}

} // namespace TimeLimit
