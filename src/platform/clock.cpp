#include "clock.h"

#include <QElapsedTimer>

QDateTime Clock::now() const
{
    return QDateTime::currentDateTime();
}

qint64 Clock::monotonicMs() const
{
    static const QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}

Clock *Clock::system()
{
    static Clock clock;
    return &clock;
}
