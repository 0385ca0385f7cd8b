#pragma once

#include <QCoroTask>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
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

/// Raised to the waiters of a task queued behind another whose flight went before its turn.
class FlightDropped : public std::runtime_error {
public:
    FlightDropped() : std::runtime_error("dropped before its turn") {}
};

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
    /// Ends a pending task that will never run.
    void drop() const
    {
        m_state->error = std::make_exception_ptr(FlightDropped());
        m_state->finish();
    }
    std::shared_ptr<State> m_state;
};

/// At most one task of a kind at a time: callers that arrive while one runs join it and get its
/// outcome; the first call after it ended starts a new one. With queue(), at most one more
/// waits behind the running one.
template <typename T> class SingleFlight {
public:
    SingleFlight() = default;
    SingleFlight(const SingleFlight &) = delete;
    SingleFlight &operator=(const SingleFlight &) = delete;

    /// The running task, if one runs.
    [[nodiscard]] std::optional<SharedTask<T>> running() const
    {
        if (m_slots->current && !m_slots->current->done)
            return SharedTask<T>(m_slots->current);
        // Between the end of one and the start of the one queued behind it.
        if (m_slots->queued)
            return SharedTask<T>(m_slots->queued);
        return std::nullopt;
    }
    [[nodiscard]] bool isRunning() const { return running().has_value(); }
    /// A task waits behind the running one.
    [[nodiscard]] bool hasQueued() const { return m_slots->queued != nullptr; }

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

    /// Like join(), but the work must begin after this call: while a task runs, the caller
    /// joins the one task queued behind it (started when the running one ends), so whatever
    /// changed before the call is seen. Callers that arrive meanwhile share that one. When the
    /// flight goes before its turn, the queued task raises FlightDropped.
    template <typename Start> SharedTask<T> queue(Start &&start)
    {
        const auto current = running();
        if (!current)
            return join(std::forward<Start>(start));
        if (m_slots->queued)
            return SharedTask<T>(m_slots->queued);
        const SharedTask<T> next = SharedTask<T>::pending();
        m_slots->queued = next.m_state;
        const std::weak_ptr<Slots> slots = m_slots;
        std::function<QCoro::Task<T>()> work(std::forward<Start>(start));
        current->onFinished([slots, next, work = std::move(work)] {
            const auto held = slots.lock();
            if (!held) {
                next.drop();
                return;
            }
            // Forgotten meanwhile: it still runs for its waiters, outside the flight.
            if (held->queued == next.m_state) {
                held->queued.reset();
                held->current = next.m_state;
            }
            next.run(work());
        });
        return next;
    }

    /// Starts a new flight whose work the caller attaches with run(); it counts as running
    /// from now on (a caller that decides by itself when to join uses running() first).
    [[nodiscard]] SharedTask<T> begin()
    {
        const SharedTask<T> task = SharedTask<T>::pending();
        m_slots->current = task.m_state;
        return task;
    }

    /// Forgets the running task and the one queued behind it: they go on for those who wait,
    /// but the next call starts anew.
    void forget()
    {
        m_slots->current.reset();
        m_slots->queued.reset();
    }

private:
    using StatePtr = std::shared_ptr<typename SharedTask<T>::State>;
    struct Slots {
        StatePtr current;
        StatePtr queued; // starts when `current` ends
    };
    // Shared with the hand-over of a queued task, which may come after the flight went.
    std::shared_ptr<Slots> m_slots = std::make_shared<Slots>();
};
