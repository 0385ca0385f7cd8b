#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace TestSupport {

/// The longest time the event loop went without running a short repeating timer, from
/// construction on: how long a window would have drawn no frame.
class EventLoopGap {
public:
    EventLoopGap()
    {
        m_since.start();
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start();
    }
    /// In milliseconds, the time up to now included.
    [[nodiscard]] qint64 longest()
    {
        tick();
        return m_longest;
    }

private:
    void tick() { m_longest = std::max(m_longest, m_since.restart()); }
    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

} // namespace TestSupport
