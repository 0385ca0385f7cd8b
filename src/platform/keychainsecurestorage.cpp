/*
 * Maps the secure-storage interface onto QtKeychain jobs. Each call builds a read, write or delete
 * job for this service and key, awaits its finish, and turns the job's error into a SecureRead or
 * SecureStatus with a short code and the library's message. A missing entry is not a failure: read
 * gives an empty result and remove succeeds.
 */
#include "keychainsecurestorage.h"

#include <QCoroSignal>
#include <qt6keychain/keychain.h>

#include <memory>

namespace {

// Gives each library error a fixed short code; OtherError, and any value not listed, yields
// "other_error".
QString codeOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return QStringLiteral("ok");
    case QKeychain::EntryNotFound:
        return QStringLiteral("entry_not_found");
    case QKeychain::CouldNotDeleteEntry:
        return QStringLiteral("could_not_delete");
    case QKeychain::AccessDeniedByUser:
        return QStringLiteral("access_denied_by_user");
    case QKeychain::AccessDenied:
        return QStringLiteral("access_denied");
    case QKeychain::NoBackendAvailable:
        return QStringLiteral("no_backend");
    case QKeychain::NotImplemented:
        return QStringLiteral("not_implemented");
    case QKeychain::OtherError:
        break;
    }
    return QStringLiteral("other_error");
}

template <typename Job>
std::unique_ptr<Job, void (*)(Job *)> makeJob(const QString &service, const QString &key)
{
    // The deleter calls deleteLater, so the job is freed by the event loop after the coroutine
    // drops it, not at once.
    auto job =
        std::unique_ptr<Job, void (*)(Job *)>(new Job(service), [](Job *j) { j->deleteLater(); });
    // Auto-delete is off because the unique_ptr owns the job and its error and data are read after
    // finished; a self-deleting job would leave that pointer dangling.
    job->setAutoDelete(false);
    // Never let the library fall back to a clear-text settings file.
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

template <typename Job> QCoro::Task<void> runJob(Job *job)
{
    // Some back ends may finish inside start(); only wait when it has not happened yet.
    bool done = false;
    // Connected before start(), so a finished signal emitted synchronously inside start() still
    // sets the flag.
    QObject::connect(job, &QKeychain::Job::finished, job, [&done] { done = true; });
    job->start();
    if (!done)
        co_await qCoro(job, &QKeychain::Job::finished);
}

} // namespace

KeychainSecureStorage::KeychainSecureStorage(QString service) : m_service(std::move(service)) {}

QCoro::Task<SecureRead> KeychainSecureStorage::read(QString key)
{
    auto job = makeJob<QKeychain::ReadPasswordJob>(m_service, key);
    co_await runJob(job.get());
    // A missing entry returns the default SecureRead, unlike the failure below, which sets false
    // and an error.
    if (job->error() == QKeychain::EntryNotFound)
        co_return SecureRead{};
    if (job->error() != QKeychain::NoError)
        co_return SecureRead{false, std::nullopt, {codeOf(job->error()), job->errorString()}};
    co_return SecureRead{true, job->textData(), {}};
}

QCoro::Task<SecureStatus> KeychainSecureStorage::write(QString key, QString value)
{
    auto job = makeJob<QKeychain::WritePasswordJob>(m_service, key);
    job->setTextData(value);
    co_await runJob(job.get());
    if (job->error() != QKeychain::NoError)
        co_return SecureStatus{false, {codeOf(job->error()), job->errorString()}};
    co_return SecureStatus{};
}

QCoro::Task<SecureStatus> KeychainSecureStorage::remove(QString key)
{
    auto job = makeJob<QKeychain::DeletePasswordJob>(m_service, key);
    co_await runJob(job.get());
    // Deleting an entry that is already absent counts as success, so remove can be repeated.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        co_return SecureStatus{false, {codeOf(job->error()), job->errorString()}};
    co_return SecureStatus{};
}
