#pragma once

#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace TestSupport {

namespace detail {
template <typename T> struct AwaitState {
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
    QEventLoop *loop = nullptr;
};
template <> struct AwaitState<void> {
    std::exception_ptr error;
    bool done = false;
    QEventLoop *loop = nullptr;
};
} // namespace detail

/// Runs a task in the event loop until it finishes or the time limit passes. Returns the value
/// (or, for Task<void>, true) when it finished; nullopt / false on time-out. An exception the
/// task raised is raised again to the caller.
template <typename T> auto awaitTask(QCoro::Task<T> task, int timeoutMs = 5000)
{
    auto state = std::make_shared<detail::AwaitState<T>>();
    auto runner = [](QCoro::Task<T> t,
                     std::shared_ptr<detail::AwaitState<T>> s) -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>)
                co_await std::move(t);
            else
                s->value = co_await std::move(t);
        } catch (...) {
            s->error = std::current_exception();
        }
        s->done = true;
        if (s->loop)
            s->loop->quit();
    };
    auto running = runner(std::move(task), state);
    if (!state->done) {
        QEventLoop loop;
        state->loop = &loop;
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
        state->loop = nullptr;
    }
    // A task that raised raises here, in the test's own frame.
    if (state->error)
        std::rethrow_exception(state->error);
    if constexpr (std::is_void_v<T>)
        return state->done;
    else
        return state->value;
}

} // namespace TestSupport

/// Fails the current test when the task does not finish in time; otherwise yields its value.
#define KORVAN_AWAIT(var, task)                                                                    \
    auto var##_opt = TestSupport::awaitTask(task);                                                 \
    QVERIFY2(var##_opt.has_value(), "task did not finish in time");                                \
    auto var = std::move(*var##_opt)
