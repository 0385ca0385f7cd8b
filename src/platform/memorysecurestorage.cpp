/*
 * Implements the secure-storage interface over an in-memory hash. Each operation first checks its
 * own failure switch and, when it is set, returns the injected error without touching the entries.
 */
#include "memorysecurestorage.h"

namespace {
SecureStorageError injected()
{
    return {QStringLiteral("injected_failure"), QStringLiteral("secure storage failure (test)")};
}
} // namespace

QCoro::Task<SecureRead> MemorySecureStorage::read(QString key)
{
    if (m_failReads)
        co_return SecureRead{false, std::nullopt, injected()};
    const auto it = m_entries.constFind(key);
    // An absent key is an empty read, not a failure.
    if (it == m_entries.constEnd())
        co_return SecureRead{};
    co_return SecureRead{true, *it, {}};
}

QCoro::Task<SecureStatus> MemorySecureStorage::write(QString key, QString value)
{
    if (m_failWrites)
        co_return SecureStatus{false, injected()};
    m_entries.insert(key, value);
    co_return SecureStatus{};
}

QCoro::Task<SecureStatus> MemorySecureStorage::remove(QString key)
{
    if (m_failDeletes)
        co_return SecureStatus{false, injected()};
    // Removing an absent key still succeeds.
    m_entries.remove(key);
    co_return SecureStatus{};
}
