#pragma once

#include "securestorage.h"

/// Secure storage over QtKeychain: Credential Manager on Windows, the Secret Service elsewhere.
class KeychainSecureStorage : public SecureStorage {
public:
    /// Entries live under the given service name; tests pass their own to stay isolated.
    explicit KeychainSecureStorage(QString service = QStringLiteral("Korvan"));

    QCoro::Task<SecureRead> read(QString key) override;
    QCoro::Task<SecureStatus> write(QString key, QString value) override;
    QCoro::Task<SecureStatus> remove(QString key) override;

private:
    QString m_service;
};
