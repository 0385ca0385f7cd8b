#include "sessionstore.h"

#include "account/accountlog.h"
#include "platform/clock.h"
#include "platform/durablefile.h"
#include "platform/filelocations.h"
#include "platform/preferences.h"
#include "platform/securestorage.h"
#include "records.h"

#include <QDebug>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
constexpr const char *sessionKeys[] = {SessionStore::accessKey, SessionStore::refreshKey,
                                       SessionStore::expiresKey};
} // namespace

SecureStorageException::SecureStorageException(QString code, QString message)
    : std::runtime_error((code + QLatin1Char(' ') + message).toStdString()),
      m_code(std::move(code)), m_message(std::move(message))
{}

SessionFileStore::SessionFileStore(QString directory) : m_directory(std::move(directory)) {}

QString SessionFileStore::path() const
{
    const QString dir = m_directory.isEmpty() ? FileLocations::applicationSupport() : m_directory;
    QDir().mkpath(dir);
    return QDir(dir).filePath(QStringLiteral("session.json"));
}

std::optional<SessionFileStore::Stored> SessionFileStore::read() const
{
    // Never written by this client, so there is no copy; a damaged file is set aside and
    // logged like any other, and removed with the other clear copies.
    const DurableFile::Content content = DurableFile(path()).read(DurableFile::jsonObjectProblem);
    if (content.source != DurableFile::Source::File)
        return std::nullopt;
    const QJsonObject o = QJsonDocument::fromJson(content.data).object();
    const QJsonValue access = o.value(QLatin1String("access"));
    const QJsonValue refresh = o.value(QLatin1String("refresh"));
    if (!access.isString() || !refresh.isString())
        return std::nullopt;
    Stored s;
    s.access = access.toString();
    s.refresh = refresh.toString();
    const QJsonValue expires = o.value(QLatin1String("expires"));
    if (expires.isString())
        s.expires = expires.toString();
    return s;
}

void SessionFileStore::remove() const
{
    DurableFile(path()).remove();
}

SessionStore::SessionStore(SecureStorage *secure, Preferences *preferences,
                           SessionFileStore fileStore, const Clock *clock,
                           std::chrono::milliseconds secureLimit)
    : m_secure(secure, secureLimit), m_preferences(preferences), m_fileStore(std::move(fileStore)),
      m_clock(clock ? clock : Clock::system())
{}

QString SessionStore::expiryText(const QDateTime &when)
{
    const QDateTime local = when.toLocalTime();
    QString text = local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // QDateTime keeps milliseconds only, so there are never microseconds to add.
    return text;
}

QCoro::Task<void> SessionStore::storeSession(Session session)
{
    return store(*this, std::move(session));
}

QCoro::Task<bool> SessionStore::tryStoreSession(Session session)
{
    return tryStore(*this, std::move(session));
}

QCoro::Task<std::optional<Session>> SessionStore::readStoredSession()
{
    return readStored(*this, false);
}

QCoro::Task<std::optional<Session>> SessionStore::readStoredSessionWaiting()
{
    return readStored(*this, true);
}

QCoro::Task<void> SessionStore::clearStored()
{
    return clear(*this);
}

QCoro::Task<void> SessionStore::store(SessionStore self, Session session)
{
    const std::pair<const char *, QString> values[] = {
        {accessKey, session.accessToken},
        {refreshKey, session.refreshToken},
        {expiresKey, expiryText(session.expiresAt)},
    };
    for (const auto &[key, value] : values) {
        const SecureStatus status = co_await self.m_secure.write(QString::fromLatin1(key), value);
        if (!status.ok)
            throw SecureStorageException(status.error.code, status.error.message);
    }
}

QCoro::Task<bool> SessionStore::tryStore(SessionStore self, Session session)
{
    try {
        co_await store(self, session);
        co_return true;
    } catch (const SecureStorageException &error) {
        // The platform's code and message only: never the values being written.
        qCDebug(lcAccount).noquote()
            << QStringLiteral("[account] secure storage write failed: %1 %2")
                   .arg(error.code(), error.message());
    } catch (const std::exception &error) {
        qCDebug(lcAccount).noquote()
            << QStringLiteral("[account] secure storage write failed (unexpected): %1")
                   .arg(QString::fromUtf8(error.what()));
    }
    co_return false;
}

QCoro::Task<std::optional<Session>> SessionStore::readStored(SessionStore self, bool waiting)
{
    SecureStorage *const reader =
        waiting && self.m_secure.inner() ? self.m_secure.inner() : &self.m_secure;
    std::optional<QString> access, refresh, expires;
    try {
        // The first failure ends the reading: a store that failed (or did not answer) once
        // would only hold the start up again.
        std::optional<QString> *const targets[] = {&access, &refresh, &expires};
        const char *const keys[] = {accessKey, refreshKey, expiresKey};
        for (int i = 0; i < 3; ++i) {
            const SecureRead read = co_await reader->read(QString::fromLatin1(keys[i]));
            if (!read.ok)
                throw SecureStorageException(read.error.code, read.error.message);
            *targets[i] = read.value;
        }
    } catch (const std::exception &error) {
        qCDebug(lcAccount).noquote()
            << QStringLiteral("AccountProvider: secure_storage read failed: %1")
                   .arg(QString::fromUtf8(error.what()));
        access.reset();
        refresh.reset();
        expires.reset();
    }

    if (!access || !refresh) {
        bool fromClearCopy = false;
        const auto pa = self.m_preferences->text(QString::fromLatin1(accessKey));
        const auto pr = self.m_preferences->text(QString::fromLatin1(refreshKey));
        if (pa && pr) {
            access = pa;
            refresh = pr;
            expires = self.m_preferences->text(QString::fromLatin1(expiresKey));
            fromClearCopy = true;
        } else if (const auto file = self.m_fileStore.read()) {
            access = file->access;
            refresh = file->refresh;
            expires = file->expires;
            fromClearCopy = true;
        }
        if (fromClearCopy) {
            Session moved{*access, *refresh, QDateTime()};
            const auto parsed = expires ? Wire::parseIsoLenient(*expires) : std::nullopt;
            moved.expiresAt = parsed ? *parsed : self.m_clock->now().addSecs(900);
            // The reporting store call: a failing secure store must not stop the start, and
            // the clear copies stay until the move succeeded.
            const bool stored = co_await tryStore(self, moved);
            if (stored) {
                for (const char *key : sessionKeys)
                    self.m_preferences->remove(QString::fromLatin1(key));
                self.m_fileStore.remove();
            }
        }
    }
    if (!access || !refresh)
        co_return std::nullopt;

    Session session{*access, *refresh, QDateTime()};
    const auto parsed = expires ? Wire::parseIsoLenient(*expires) : std::nullopt;
    session.expiresAt = parsed ? *parsed : self.m_clock->now().addSecs(900);
    co_return session;
}

QCoro::Task<void> SessionStore::clear(SessionStore self)
{
    // Each delete on its own: one failure must not leave the other tokens behind.
    for (const char *key : sessionKeys) {
        const SecureStatus status = co_await self.m_secure.remove(QString::fromLatin1(key));
        if (!status.ok)
            qCDebug(lcAccount).noquote()
                << QStringLiteral("[account] secure storage delete of %1 failed: %2 %3")
                       .arg(QString::fromLatin1(key), status.error.code, status.error.message);
    }
    self.m_fileStore.remove();
}
