#pragma once

#include <QCoroTask>
#include <QString>

#include <chrono>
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

/// Another store's calls, each bounded: a call not answered within the limit fails with the
/// code "timed_out" (a hung keyring must not hold its caller for ever); its late answer is
/// dropped. A plain value: copies share the store, and a call never touches the copy it was
/// made through after it started, so the copy may go while the call runs.
class BoundedSecureStorage final : public SecureStorage {
public:
    static constexpr std::chrono::milliseconds defaultLimit{10000};

    explicit BoundedSecureStorage(SecureStorage *inner,
                                  std::chrono::milliseconds limit = defaultLimit)
        : m_inner(inner), m_limit(limit)
    {}

    [[nodiscard]] SecureStorage *inner() const { return m_inner; }
    [[nodiscard]] std::chrono::milliseconds limit() const { return m_limit; }

    QCoro::Task<SecureRead> read(QString key) override;
    QCoro::Task<SecureStatus> write(QString key, QString value) override;
    QCoro::Task<SecureStatus> remove(QString key) override;

    /// The error of a call that ran out of time.
    [[nodiscard]] static SecureStorageError timedOut(std::chrono::milliseconds limit);

private:
    SecureStorage *m_inner;
    std::chrono::milliseconds m_limit;
};
