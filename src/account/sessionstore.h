#pragma once

#include "platform/securestorage.h"
#include "session.h"

#include <QCoroTask>
#include <QDateTime>
#include <optional>
#include <stdexcept>

class Clock;
class Preferences;

/// A secure-storage call that failed; carries the platform's code and message.
class SecureStorageException : public std::runtime_error {
public:
    SecureStorageException(QString code, QString message);
    [[nodiscard]] const QString &code() const { return m_code; }
    [[nodiscard]] const QString &message() const { return m_message; }

private:
    QString m_code;
    QString m_message;
};

/// The older clear-text "session.json" in the application-support folder: read once, removed.
class SessionFileStore {
public:
    struct Stored {
        QString access;
        std::optional<QString> expires;
        QString refresh;
    };
    /// The folder is the application-support folder unless given.
    explicit SessionFileStore(QString directory = QString());
    [[nodiscard]] QString path() const;
    /// None for a missing file, undecodable content or a missing token; undecodable content
    /// is moved aside to "session.json.bad" and logged.
    [[nodiscard]] std::optional<Stored> read() const;
    /// The file and one set aside; failures ignored.
    void remove() const;

private:
    QString m_directory;
};

/// Persists the session in secure storage and migrates clear copies from older stores. Every
/// secure-storage call is bounded by the limit; one that runs out counts as failed. The
/// process-wide current access token is not touched here: it follows the holder's session.
///
/// Each call works on a copy of the store, so the holder owning it may go while storage
/// answers.
class SessionStore {
public:
    static constexpr char accessKey[] = "korvan.account.access_token";
    static constexpr char refreshKey[] = "korvan.account.refresh_token";
    static constexpr char expiresKey[] = "korvan.account.access_expires_at";

    SessionStore(SecureStorage *secure, Preferences *preferences, SessionFileStore fileStore,
                 const Clock *clock = nullptr,
                 std::chrono::milliseconds secureLimit = BoundedSecureStorage::defaultLimit);

    /// The stored session or none; a session found only in a clear copy is moved into secure
    /// storage, and the clear copies are removed once that write succeeded. A failing (or
    /// timed-out) read counts as absent and deletes nothing.
    QCoro::Task<std::optional<Session>> readStoredSession();
    /// As readStoredSession, but the secure reads wait for the store however long it takes: a
    /// keyring may be asking its user for a password. The caller bounds the wait.
    QCoro::Task<std::optional<Session>> readStoredSessionWaiting();
    /// Raises SecureStorageException on a failing write.
    QCoro::Task<void> storeSession(Session session);
    /// As storeSession; false (after a debug line without secrets) on a failure.
    QCoro::Task<bool> tryStoreSession(Session session);
    /// Deletes the three secure keys (each on its own, failures logged without values), the
    /// session file and the clear preference copies.
    QCoro::Task<void> clearStored();

    /// ISO-8601 local time without zone, with milliseconds (microseconds when not zero).
    [[nodiscard]] static QString expiryText(const QDateTime &when);

    [[nodiscard]] const SessionFileStore &fileStore() const { return m_fileStore; }

private:
    static QCoro::Task<std::optional<Session>> readStored(SessionStore self, bool waiting);
    static QCoro::Task<void> store(SessionStore self, Session session);
    static QCoro::Task<bool> tryStore(SessionStore self, Session session);
    static QCoro::Task<void> clear(SessionStore self);

    BoundedSecureStorage m_secure;
    Preferences *m_preferences;
    SessionFileStore m_fileStore;
    const Clock *m_clock;
};
