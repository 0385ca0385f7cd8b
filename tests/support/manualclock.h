#pragma once

#include "platform/clock.h"

/// A clock that moves only when told to.
class ManualClock : public Clock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 1, 15), QTime(12, 0)))
        : m_now(std::move(start))
    {}

    [[nodiscard]] QDateTime now() const override { return m_now.addMSecs(m_elapsedMs); }
    [[nodiscard]] qint64 monotonicMs() const override { return m_elapsedMs; }
    [[nodiscard]] qint64 monotonicUs() const override { return m_elapsedMs * 1000; }

    void advance(qint64 ms) { m_elapsedMs += ms; }

private:
    QDateTime m_now;
    qint64 m_elapsedMs = 0;
};
