#pragma once

#include "platform/singleflight.h"

#include <QString>

#include <optional>
#include <utility>

/// How one call into the tunnel core ended.
enum class CoreOutcome {
    Done,
    /// The core answered with a failure text of its own.
    Refused,
    /// The library could not be loaded.
    NotLoaded,
    /// The library has no such export.
    NoExport,
    /// The call raised inside the binding (a bad answer, or the core's own exception).
    Raised,
    /// The call did not return within its limit; it goes on in the core.
    TimedOut,
};

/// The value of a call that answers nothing but that it succeeded.
struct CoreDone {
    bool operator==(const CoreDone &) const = default;
};

/// What every bridge call gives: its result, or how and why it failed. Never raised.
template <typename T = CoreDone> struct CoreResult {
    CoreOutcome outcome = CoreOutcome::Done;
    /// Set exactly when the call succeeded.
    std::optional<T> value;
    /// The failure text; empty on success.
    QString error;
    /// After a time-out only: ends when the call returns from the core after all, with the
    /// failure text it then gave (empty when it succeeded late).
    std::optional<SharedTask<QString>> late;

    [[nodiscard]] bool ok() const { return outcome == CoreOutcome::Done; }
    [[nodiscard]] bool timedOut() const { return outcome == CoreOutcome::TimedOut; }
    /// The failure text, none on success.
    [[nodiscard]] std::optional<QString> failure() const
    {
        return ok() ? std::nullopt : std::optional(error);
    }

    static CoreResult success(T v)
    {
        CoreResult r;
        r.value = std::move(v);
        return r;
    }
    static CoreResult failed(CoreOutcome outcome, QString error)
    {
        CoreResult r;
        r.outcome = outcome;
        r.error = std::move(error);
        return r;
    }
    /// The same failure for a call of another result type.
    template <typename U> static CoreResult failedAs(const CoreResult<U> &other)
    {
        CoreResult r = failed(other.outcome, other.error);
        r.late = other.late;
        return r;
    }
};

/// Ends when a call has left the core: at its result, or at its late return after a time-out.
template <typename T> QCoro::Task<void> untilReturned(SharedTask<CoreResult<T>> call)
{
    const CoreResult<T> result = co_await call;
    if (result.late)
        co_await *result.late;
}
