#pragma once

#include <QCoroTask>
#include <QJSValue>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <chrono>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

/// A running asynchronous operation that any number of callers can await, from C++
/// (`co_await op`, which re-raises the operation's failure) and from QML (`op.then(fn)`, which
/// calls fn with the failure text, empty on success). Copies share the same operation; the
/// work runs to its end whether or not anyone keeps a copy.
class TunnelOperation {
    Q_GADGET
    Q_PROPERTY(bool finished READ isFinished)
public:
    /// An operation that has already finished successfully.
    TunnelOperation();
    /// Starts `task` (it is already running) and tracks it.
    explicit TunnelOperation(QCoro::Task<void> task);
    /// An operation whose work is attached later with run(), so that callers can see it as
    /// in flight before the work starts.
    [[nodiscard]] static TunnelOperation pending();
    /// Attaches the work of a pending() operation.
    void run(QCoro::Task<void> task) const;

    [[nodiscard]] bool isFinished() const;
    /// The failure, when the operation ended with one.
    [[nodiscard]] std::exception_ptr error() const;

    /// QML: calls `callback(errorText)` when the operation ends ("" on success).
    Q_INVOKABLE void then(QJSValue callback) const;
    /// Calls `fn` once the operation ends (at once when it has).
    void onFinished(std::function<void()> fn) const;

    /// Awaits the operation; true when it ended within `limit`, false when the limit passed
    /// first (the operation keeps running). Never raises.
    [[nodiscard]] QCoro::Task<bool> waitFor(std::chrono::milliseconds limit) const;

    struct State;
    struct Awaiter {
        std::shared_ptr<State> state;
        [[nodiscard]] bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<> handle) const;
        void await_resume() const;
    };
    [[nodiscard]] Awaiter operator co_await() const { return Awaiter{m_state}; }

    /// The text of a raised failure, for log lines and QML.
    [[nodiscard]] static QString errorText(const std::exception_ptr &error);
    /// A time limit as failure texts print it: "20s", or "300ms" below whole seconds.
    [[nodiscard]] static QString limitText(std::chrono::milliseconds limit);

    /// Whether both copies track the same operation.
    [[nodiscard]] bool sameAs(const TunnelOperation &other) const
    {
        return m_state == other.m_state;
    }

private:
    std::shared_ptr<State> m_state;
};

Q_DECLARE_METATYPE(TunnelOperation)
