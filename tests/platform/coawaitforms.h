#pragma once

// Shared by tst_coawaitforms (the forms GCC 12 compiles correctly around a co_await) and
// coawait_faulty (the forms it does not). A Tracked value counts every construction and
// destruction by address, so a temporary destroyed twice or used after its end is seen
// whatever the build's sanitizers.

#include "platform/timelimit.h"

#include <QCoroTask>
#include <QString>
#include <QTimer>

#include <coroutine>
#include <set>

namespace CoAwaitForms {

struct Ledger {
    std::set<const void *> live;
    int faults = 0;
    void reset()
    {
        live.clear();
        faults = 0;
    }
    [[nodiscard]] bool clean() const { return faults == 0 && live.empty(); }
};

inline Ledger &ledger()
{
    static Ledger l;
    return l;
}

class Tracked {
public:
    explicit Tracked(int value) : m_value(value) { ledger().live.insert(this); }
    Tracked(const Tracked &other) : m_value(other.value()) { ledger().live.insert(this); }
    Tracked(Tracked &&other) noexcept : m_value(other.value()) { ledger().live.insert(this); }
    Tracked &operator=(const Tracked &) = delete;
    ~Tracked()
    {
        if (ledger().live.erase(this) == 0)
            ++ledger().faults; // destroyed twice
    }
    [[nodiscard]] int value() const
    {
        if (ledger().live.count(this) == 0)
            ++ledger().faults; // read after its end
        return m_value;
    }

private:
    int m_value;
};

// Resumes from the event loop, so that everything in the awaiting expression lives across a
// real suspension.
struct NextTurn {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        QTimer::singleShot(0, [handle] { handle.resume(); });
    }
    void await_resume() const noexcept {}
};

inline QCoro::Task<int> byValue(Tracked t)
{
    NextTurn turn;
    co_await turn;
    co_return t.value();
}

inline QCoro::Task<int> byReference(const Tracked &t)
{
    NextTurn turn;
    co_await turn;
    co_return t.value();
}

inline QCoro::Task<int> byText(QString text)
{
    NextTurn turn;
    co_await turn;
    co_return int(text.size());
}

template <typename F> QCoro::Task<int> calling(F f)
{
    NextTurn turn;
    co_await turn;
    co_return f();
}

inline Tracked made(int value)
{
    return Tracked(value);
}

struct Pair {
    int number;
    Tracked tracked;
};

} // namespace CoAwaitForms
