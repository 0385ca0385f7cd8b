#include "securestorage.h"

#include "platform/timelimit.h"

#include <exception>
#include <memory>

namespace {

// The call goes on by itself when the limit passes; only its waiter leaves.
template <typename T>
QCoro::Task<T> bounded(QCoro::Task<T> task, std::chrono::milliseconds limit, T late)
{
    auto waiting = TimeLimit::within(std::move(task), limit);
    std::optional<T> value = co_await std::move(waiting);
    if (!value)
        co_return late;
    co_return std::move(*value);
}

template <typename T> QCoro::Task<T> ready(T value)
{
    co_return value;
}

SecureStorageError missingStore()
{
    return {QStringLiteral("no_backend"), QStringLiteral("no secure storage")};
}

} // namespace

SecureStorageError BoundedSecureStorage::timedOut(std::chrono::milliseconds limit)
{
    return {QStringLiteral("timed_out"),
            QStringLiteral("secure storage did not answer within %1 ms").arg(limit.count())};
}

QCoro::Task<SecureRead> BoundedSecureStorage::read(QString key)
{
    if (!m_inner)
        return ready(SecureRead{false, std::nullopt, missingStore()});
    return bounded(m_inner->read(std::move(key)), m_limit,
                   SecureRead{false, std::nullopt, timedOut(m_limit)});
}

QCoro::Task<SecureStatus> BoundedSecureStorage::write(QString key, QString value)
{
    if (!m_inner)
        return ready(SecureStatus{false, missingStore()});
    return bounded(m_inner->write(std::move(key), std::move(value)), m_limit,
                   SecureStatus{false, timedOut(m_limit)});
}

QCoro::Task<SecureStatus> BoundedSecureStorage::remove(QString key)
{
    if (!m_inner)
        return ready(SecureStatus{false, missingStore()});
    return bounded(m_inner->remove(std::move(key)), m_limit,
                   SecureStatus{false, timedOut(m_limit)});
}
