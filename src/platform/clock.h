#pragma once

#include <QDateTime>

/// Wall and monotonic time, injectable so time-dependent behaviour is tested without waiting.
class Clock {
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual QDateTime now() const;
    /// Milliseconds on a steady clock that never jumps (sleep, time zone, NTP).
    [[nodiscard]] virtual qint64 monotonicMs() const;
    /// The same steady clock in microseconds, for intervals too short for milliseconds.
    [[nodiscard]] virtual qint64 monotonicUs() const;
    /// Milliseconds since the computer started, counting the time it slept; never goes back,
    /// whatever is done to the wall clock. What "how long was the user away" is measured on.
    [[nodiscard]] virtual qint64 bootMs() const;

    /// The real clock; lives for the whole process.
    static Clock *system();
};
