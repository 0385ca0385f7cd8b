// What the lock tests share: the in-memory store with failures per key, the clock, the
// preferences, the scripted local authentication and a holder on them.
#pragma once

#include "lock/lockprovider.h"
#include "platform/clientlog.h"
#include "platform/memorysecurestorage.h"
#include "platform/preferences.h"
#include "support/awaittask.h"
#include "support/manualclock.h"
#include "support/scriptedlocalauth.h"
#include "support/testenvironment.h"

#include <QFile>
#include <QSet>

#include <memory>

/// The in-memory store, where single writes and deletes fail by key.
class KeyFailingStorage : public MemorySecureStorage {
public:
    QSet<QString> failingWrites;
    QSet<QString> failingRemoves;

    QCoro::Task<SecureStatus> write(QString key, QString value) override
    {
        if (failingWrites.contains(key))
            co_return SecureStatus{false, {QStringLiteral("injected"), QStringLiteral("write")}};
        auto writing = MemorySecureStorage::write(key, value);
        const SecureStatus status = co_await std::move(writing);
        co_return status;
    }
    QCoro::Task<SecureStatus> remove(QString key) override
    {
        if (failingRemoves.contains(key))
            co_return SecureStatus{false, {QStringLiteral("injected"), QStringLiteral("remove")}};
        auto removing = MemorySecureStorage::remove(key);
        const SecureStatus status = co_await std::move(removing);
        co_return status;
    }
};

/// The cheapest argon2id cost: the tests check the behaviour, the bench the cost.
inline LockSettings quickSettings()
{
    LockSettings s;
    s.cost = Pin::Cost{1, 8192};
    return s;
}

struct LockFixture {
    TestEnvironment env;
    qsizetype logStart = log().size();
    Preferences prefs{env.preferencesFile()};
    KeyFailingStorage storage;
    ManualClock clock;
    ScriptedLocalAuthentication auth;
    LockSettings settings = quickSettings();
    std::unique_ptr<LockProvider> lock;

    /// A new holder on the same stores, as after a restart; true when its load ended.
    bool restart()
    {
        lock = std::make_unique<LockProvider>(&prefs, &storage, &auth, &clock, settings);
        return TestSupport::awaitTask(lock->load());
    }

    /// A holder with `pin` set (then locked, as at the next start); true when all went well.
    bool withPin(const QString &pin)
    {
        if (!restart())
            return false;
        const std::optional<bool> set = TestSupport::awaitTask(lock->setPin(pin));
        return set.value_or(false) && restart() && lock->locked();
    }

    bool unlock(const QString &pin, LockProvider::Entry entry = LockProvider::Entry::Whole)
    {
        return TestSupport::awaitTask(lock->tryUnlockWithPin(pin, entry)).value_or(false);
    }

    [[nodiscard]] QString entry(const char *key) const
    {
        return storage.entries().value(QString::fromLatin1(key));
    }

    [[nodiscard]] static QByteArray log()
    {
        clientLogFlush();
        QFile f(*clientLogPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    [[nodiscard]] QByteArray newLog() const { return log().mid(logStart); }
};
