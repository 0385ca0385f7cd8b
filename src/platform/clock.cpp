#include "clock.h"

#include <QElapsedTimer>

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

Clock *Clock::system()
{
    static Clock clock;
    return &clock;
}
