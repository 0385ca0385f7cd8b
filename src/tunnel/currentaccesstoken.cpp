#include "currentaccesstoken.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
// Locked because a configuration may be serialised on a worker thread.
QMutex tokenMutex;
QString token;
} // namespace

namespace CurrentAccessToken {

QString value()
{
    QMutexLocker lock(&tokenMutex);
    return token;
}

void set(const QString &value)
{
    QMutexLocker lock(&tokenMutex);
    token = value;
}

void clear()
{
    set(QString());
}

} // namespace CurrentAccessToken
