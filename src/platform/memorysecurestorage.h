#pragma once

#include "securestorage.h"

#include <QHash>

/// Secure storage held in memory, with failures that tests switch on per operation.
class MemorySecureStorage : public SecureStorage {
public:
    QCoro::Task<SecureRead> read(QString key) override;
    QCoro::Task<SecureStatus> write(QString key, QString value) override;
    QCoro::Task<SecureStatus> remove(QString key) override;

    void setFailReads(bool fail) { m_failReads = fail; }
    void setFailWrites(bool fail) { m_failWrites = fail; }
    void setFailDeletes(bool fail) { m_failDeletes = fail; }

    /// Direct access for test set-up and assertions.
    [[nodiscard]] const QHash<QString, QString> &entries() const { return m_entries; }
    void setEntry(const QString &key, const QString &value) { m_entries.insert(key, value); }

private:
    QHash<QString, QString> m_entries;
    bool m_failReads = false;
    bool m_failWrites = false;
    bool m_failDeletes = false;
};
