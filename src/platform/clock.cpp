#include "clock.h"

#include <QElapsedTimer>

#ifdef Q_OS_WIN
#include "platform/win/boottime.h"
#else
#include <time.h>
#endif

QDateTime Clock::now() const
{
    return QDateTime::currentDateTime();
}

namespace {

const QElapsedTimer &processStart()
{
    static const QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started;
}

} // namespace

qint64 Clock::monotonicMs() const
{
    return processStart().elapsed();
}

qint64 Clock::monotonicUs() const
{
    return processStart().nsecsElapsed() / 1000;
}

qint64 Clock::bootMs() const
{
#ifdef Q_OS_WIN
    return qint64(korvan::win::interruptTimeMs());
#else
    // CLOCK_MONOTONIC (and so QElapsedTimer) stands still while Linux sleeps.
    timespec ts{};
    if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0)
        return monotonicMs();
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
#endif
}

Clock *Clock::system()
{
    static Clock clock;
    return &clock;
}
