#pragma once

#include <QCoroTask>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace SharedTaskDetail {

template <typename T> struct Value {
    std::optional<T> value;
};
template <> struct Value<void> {};

template <typename T> struct State : Value<T> {
    bool done = false;
    std::exception_ptr error;
    std::vector<std::function<void()>> waiters;

    void finish()
    {
        done = true;
        // Moved out first: a waiter may start new work that registers on another state.
        auto pending = std::move(waiters);
        waiters.clear();
        for (auto &fn : pending)
            fn();
    }
};

template <typename T> QCoro::Task<void> track(QCoro::Task<T> task, std::shared_ptr<State<T>> state)
{
    try {
        if constexpr (std::is_void_v<T>)
            co_await std::move(task);
        else
            state->value = co_await std::move(task);
    } catch (...) {
        state->error = std::current_exception();
    }
    state->finish();
}

} // namespace SharedTaskDetail

/// One running task whose outcome any number of callers await (`co_await shared` gives a copy
/// of the value or raises the failure again). Copies share the task; it runs to its end
/// whether or not anyone keeps a copy. Waiters resume in the order they began to wait.
template <typename T> class SharedTask {
public:
    using State = SharedTaskDetail::State<T>;

    /// A task that has already finished successfully.
    SharedTask() requires std::is_void_v<T> : m_state(std::make_shared<State>())
    {
        m_state->done = true;
    }
    /// Tracks `task`, which is already running.
    explicit SharedTask(QCoro::Task<T> task) : m_state(std::make_shared<State>())
    {
        run(std::move(task));
    }
    /// A task whose work is attached later with run(), so that callers see it running before
    /// its body starts.
    [[nodiscard]] static SharedTask pending() { return SharedTask(std::make_shared<State>()); }
    /// Attaches the work of a pending() task.
    void run(QCoro::Task<T> task) const
    {
        // Runs eagerly; dropping the tracking task does not stop it.
        SharedTaskDetail::track(std::move(task), m_state);
    }

    [[nodiscard]] bool isFinished() const { return m_state->done; }
    /// The failure, once the task ended with one.
    [[nodiscard]] std::exception_ptr error() const { return m_state->error; }
    /// Calls `fn` once the task ends (at once when it has).
    void onFinished(std::function<void()> fn) const
    {
        if (m_state->done)
            fn();
        else
            m_state->waiters.push_back(std::move(fn));
    }
    /// Whether both copies share the same task.
    [[nodiscard]] bool sameAs(const SharedTask &other) const { return m_state == other.m_state; }

    struct Awaiter {
        std::shared_ptr<State> state;
        [[nodiscard]] bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> handle) const
        {
            state->waiters.push_back([handle] { handle.resume(); });
        }
        T await_resume() const
        {
            if (state->error)
                std::rethrow_exception(state->error);
            if constexpr (!std::is_void_v<T>)
                return *state->value; // a copy: the other waiters read it too
        }
    };
    [[nodiscard]] Awaiter operator co_await() const { return Awaiter{m_state}; }

private:
    template <typename> friend class SingleFlight;
    explicit SharedTask(std::shared_ptr<State> state) : m_state(std::move(state)) {}
    std::shared_ptr<State> m_state;
};

/// At most one task of a kind at a time: callers that arrive while one runs join it and get its
/// outcome; the first call after it ended starts a new one.
template <typename T> class SingleFlight {
public:
    /// The running task, if one runs.
    [[nodiscard]] std::optional<SharedTask<T>> running() const
    {
        if (m_current && !m_current->done)
            return SharedTask<T>(m_current);
        return std::nullopt;
    }
    [[nodiscard]] bool isRunning() const { return running().has_value(); }

    /// Joins the running task, or starts `start()` as the new one. The new task counts as
    /// running before its body runs, so anything the body calls joins it.
    template <typename Start> SharedTask<T> join(Start &&start)
    {
        if (auto current = running())
            return *current;
        const SharedTask<T> task = begin();
        task.run(std::forward<Start>(start)());
        return task;
    }

    /// Starts a new flight whose work the caller attaches with run(); it counts as running
    /// from now on (a caller that decides by itself when to join uses running() first).
    [[nodiscard]] SharedTask<T> begin()
    {
        const SharedTask<T> task = SharedTask<T>::pending();
        m_current = task.m_state;
        return task;
    }

    /// Forgets the running task: it goes on for those who wait, but the next call starts anew.
    void forget() { m_current.reset(); }

private:
    std::shared_ptr<typename SharedTask<T>::State> m_current;
};
