#pragma once

#include "platform/clock.h"

/// A clock that moves only when told to.
class ManualClock : public Clock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 1, 15), QTime(12, 0)))
        : m_now(std::move(start))
    {}

    [[nodiscard]] QDateTime now() const override { return m_now.addMSecs(m_wallMs); }
    [[nodiscard]] qint64 monotonicMs() const override { return m_elapsedMs; }
    [[nodiscard]] qint64 monotonicUs() const override { return m_elapsedMs * 1000; }
    [[nodiscard]] qint64 bootMs() const override { return m_elapsedMs + m_sleptMs; }

    void advance(qint64 ms)
    {
        m_elapsedMs += ms;
        m_wallMs += ms;
    }
    /// The computer sleeps: wall and boot time move on, the monotonic clock stands still.
    void suspend(qint64 ms)
    {
        m_sleptMs += ms;
        m_wallMs += ms;
    }
    /// The wall clock alone is set (back, with a negative amount).
    void setWallBy(qint64 ms) { m_wallMs += ms; }

private:
    QDateTime m_now;
    qint64 m_elapsedMs = 0;
    qint64 m_wallMs = 0;
    qint64 m_sleptMs = 0;
};
