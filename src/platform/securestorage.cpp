#include "securestorage.h"

#include <QCoroSignal>
#include <QObject>

#include <exception>
#include <memory>

namespace {

class Answered : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void done();
};

template <typename T> struct Pending {
    std::optional<T> value;
    std::exception_ptr error;
    Answered answered;
};

template <typename T> QCoro::Task<void> runInto(QCoro::Task<T> task, std::shared_ptr<Pending<T>> p)
{
    try {
        T value = co_await std::move(task);
        p->value = std::move(value);
    } catch (...) {
        p->error = std::current_exception();
    }
    Q_EMIT p->answered.done();
}

// The call goes on by itself when the limit passes; only its waiter leaves.
template <typename T>
QCoro::Task<T> bounded(QCoro::Task<T> task, std::chrono::milliseconds limit, T late)
{
    auto pending = std::make_shared<Pending<T>>();
    auto running = runInto(std::move(task), pending);
    if (!pending->value && !pending->error) {
        auto answer = qCoro(&pending->answered, &Answered::done, limit);
        co_await std::move(answer);
    }
    if (pending->error)
        std::rethrow_exception(pending->error);
    if (!pending->value)
        co_return late;
    const T value = *pending->value;
    co_return value;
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

#include "securestorage.moc"
