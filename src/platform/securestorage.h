#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

/// Why a secure-storage call failed: a platform code ("access_denied", "no_backend", ...) and
/// the platform's message.
struct SecureStorageError {
    QString code;
    QString message;
};

/// The outcome of a write or delete; `ok` false carries the error.
struct SecureStatus {
    bool ok = true;
    SecureStorageError error;
};

/// The outcome of a read: a missing entry is a success without a value.
struct SecureRead {
    bool ok = true;
    std::optional<QString> value;
    SecureStorageError error;
};

/// The platform's protected store for secrets (tokens, PIN hash, fallback device id).
/// Failures are reported, never swallowed: callers decide what a failing store means.
class SecureStorage {
public:
    virtual ~SecureStorage() = default;
    virtual QCoro::Task<SecureRead> read(QString key) = 0;
    virtual QCoro::Task<SecureStatus> write(QString key, QString value) = 0;
    /// Deleting a missing entry succeeds.
    virtual QCoro::Task<SecureStatus> remove(QString key) = 0;
};
