#include "tunneloperation.h"

#include <QPointer>
#include <QTimer>

#include <stdexcept>

struct TunnelOperation::State {
    bool done = false;
    std::exception_ptr error;
    std::vector<std::function<void()>> waiters;

    void finish(std::exception_ptr failure)
    {
        done = true;
        error = std::move(failure);
        // Moved out first: a waiter may start a new operation that registers on another state.
        auto pending = std::move(waiters);
        waiters.clear();
        for (auto &fn : pending)
            fn();
    }
};

namespace {

QCoro::Task<void> track(QCoro::Task<void> task, std::shared_ptr<TunnelOperation::State> state)
{
    std::exception_ptr failure;
    try {
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    state->finish(failure);
}

} // namespace

TunnelOperation::TunnelOperation() : m_state(std::make_shared<State>())
{
    m_state->done = true;
}

TunnelOperation::TunnelOperation(QCoro::Task<void> task) : m_state(std::make_shared<State>())
{
    run(std::move(task));
}

TunnelOperation TunnelOperation::pending()
{
    TunnelOperation op;
    op.m_state->done = false;
    return op;
}

void TunnelOperation::run(QCoro::Task<void> task) const
{
    // Runs eagerly; dropping the tracking task does not stop it.
    track(std::move(task), m_state);
}

bool TunnelOperation::isFinished() const
{
    return m_state->done;
}

std::exception_ptr TunnelOperation::error() const
{
    return m_state->error;
}

void TunnelOperation::onFinished(std::function<void()> fn) const
{
    if (m_state->done)
        fn();
    else
        m_state->waiters.push_back(std::move(fn));
}

void TunnelOperation::then(QJSValue callback) const
{
    auto state = m_state;
    onFinished([state, callback]() mutable {
        if (!callback.isCallable())
            return;
        const QString text = state->error ? errorText(state->error) : QString();
        callback.call({QJSValue(text)});
    });
}

bool TunnelOperation::Awaiter::await_ready() const noexcept
{
    return state->done;
}

void TunnelOperation::Awaiter::await_suspend(std::coroutine_handle<> handle) const
{
    state->waiters.push_back([handle] { handle.resume(); });
}

void TunnelOperation::Awaiter::await_resume() const
{
    if (state->error)
        std::rethrow_exception(state->error);
}

namespace {

// Whichever comes first, the operation's end or the limit, resumes the waiting coroutine once.
struct Race {
    std::coroutine_handle<> handle;
    bool fired = false;
    bool inTime = false;
    std::unique_ptr<QObject, void (*)(QObject *)> timerContext{new QObject, [](QObject *o) {
                                                                   o->deleteLater();
                                                               }};
};

struct RaceAwaiter {
    std::shared_ptr<TunnelOperation::State> state;
    std::chrono::milliseconds limit;
    std::shared_ptr<Race> race = std::make_shared<Race>();

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        race->handle = handle;
        auto r = race;
        QTimer::singleShot(limit, r->timerContext.get(), [r] {
            if (r->fired)
                return;
            r->fired = true;
            r->handle.resume();
        });
        state->waiters.push_back([r] {
            if (r->fired)
                return;
            r->fired = true;
            r->inTime = true;
            r->timerContext.reset();
            r->handle.resume();
        });
    }
    bool await_resume() const { return race->inTime; }
};

} // namespace

QCoro::Task<bool> TunnelOperation::waitFor(std::chrono::milliseconds limit) const
{
    if (m_state->done)
        co_return true;
    RaceAwaiter awaiter{m_state, limit};
    const bool inTime = co_await awaiter;
    co_return inTime;
}

QString TunnelOperation::errorText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

QString TunnelOperation::limitText(std::chrono::milliseconds limit)
{
    const auto ms = limit.count();
    if (ms % 1000 == 0)
        return QStringLiteral("%1s").arg(ms / 1000);
    return QStringLiteral("%1ms").arg(ms);
}
