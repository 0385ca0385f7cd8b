#include "lockprovider.h"

#include "lock/locklog.h"
#include "platform/clock.h"
#include "platform/detach.h"
#include "platform/failuretext.h"
#include "platform/localauthentication.h"
#include "platform/preferences.h"
#include "platform/qmlcall.h"
#include "platform/timelimit.h"
#include "tunnel/korvanbridge.h"

#include <QCoroFuture>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtConcurrent>

#include <utility>

namespace {

const QString hashKey = QStringLiteral("lock_pin_hash");
const QString saltKey = QStringLiteral("lock_pin_salt");
const QString failuresKey = QStringLiteral("lock_pin_failures");
const QString biometricKey = QStringLiteral("lock_biometric_enabled");
const QString connectKey = QStringLiteral("lock_require_biometric_on_connect");
const QString policyPrefKey = QStringLiteral("lock_policy");

// A window Korvan opened hands focus back a moment after its answer: time away that begins
// as it closes and ends this soon after is that hand-over, not the user leaving.
constexpr qint64 ownWindowHandOverMs = 2000;

QString lockErrorCode(std::exception_ptr error)
{
    return failureText(error);
}

// The storage's own failure as a record, for a call that raised instead of answering.
SecureStorageError raisedError(std::exception_ptr error)
{
    return {QStringLiteral("raised"), failureText(error)};
}

QCoro::Task<SecureRead> readKey(BoundedSecureStorage storage, QString key)
{
    try {
        auto reading = storage.read(key);
        SecureRead read = co_await std::move(reading);
        co_return read;
    } catch (...) {
        co_return SecureRead{false, std::nullopt, raisedError(std::current_exception())};
    }
}

QCoro::Task<SecureStatus> writeKey(BoundedSecureStorage storage, QString key, QString value)
{
    try {
        auto writing = storage.write(key, value);
        SecureStatus status = co_await std::move(writing);
        co_return status;
    } catch (...) {
        co_return SecureStatus{false, raisedError(std::current_exception())};
    }
}

QCoro::Task<SecureStatus> removeKey(BoundedSecureStorage storage, QString key)
{
    try {
        auto removing = storage.remove(key);
        SecureStatus status = co_await std::move(removing);
        co_return status;
    } catch (...) {
        co_return SecureStatus{false, raisedError(std::current_exception())};
    }
}

QCoro::Task<std::optional<QString>> deriveOnPool(QString pin, Pin::Cost cost)
{
    QFuture<std::optional<QString>> deriving = QtConcurrent::run(
        KorvanBridge::workerPool(), [pin, cost] { return Pin::derive(pin, cost); });
    std::optional<QString> derived = co_await deriving;
    co_return derived;
}

QCoro::Task<bool> verifyOnPool(QString stored, QString pin)
{
    QFuture<bool> verifying = QtConcurrent::run(KorvanBridge::workerPool(),
                                                [stored, pin] { return Pin::verify(stored, pin); });
    const bool ok = co_await verifying;
    co_return ok;
}

void logStorage(const QString &what, const SecureStorageError &error)
{
    // The key's name and the store's code only: never a value.
    qCInfo(lcLock).noquote()
        << QStringLiteral("[lock] %1: %2 %3").arg(what, error.code, error.message);
}

} // namespace

LockProvider::LockProvider(Preferences *preferences, SecureStorage *secureStorage,
                           LocalAuthentication *localAuth, Clock *clock, LockSettings settings,
                           QObject *parent)
    : QObject(parent), m_preferences(preferences), m_storage(secureStorage, settings.storageLimit),
      m_localAuth(localAuth), m_clock(clock), m_settings(settings)
{
    m_retryTimer.setInterval(1000);
    connect(&m_retryTimer, &QTimer::timeout, this, &LockProvider::updateRetryTimer);
}

LockProvider::~LockProvider() = default;

LockProvider::State LockProvider::state() const
{
    if (!m_loaded)
        return Loading;
    return m_locked ? Locked : Open;
}

QString LockProvider::outsideActionRefusal() const
{
    if (!m_loaded || m_locked)
        return QString::fromLatin1(lockedRefusal);
    return QString();
}

QString LockProvider::policyKey(LockPolicy policy)
{
    switch (policy) {
    case Immediate:
        break;
    case After1m:
        return QStringLiteral("1m");
    case After5m:
        return QStringLiteral("5m");
    case After15m:
        return QStringLiteral("15m");
    case OnStartupOnly:
        return QStringLiteral("startup");
    }
    return QStringLiteral("immediate");
}

LockProvider::LockPolicy LockProvider::policyFromKey(const QString &key)
{
    for (const LockPolicy p : {After1m, After5m, After15m, OnStartupOnly}) {
        if (key == policyKey(p))
            return p;
    }
    return Immediate;
}

std::optional<std::chrono::seconds> LockProvider::threshold(LockPolicy policy)
{
    switch (policy) {
    case Immediate:
        break;
    case After1m:
        return std::chrono::seconds(60);
    case After5m:
        return std::chrono::seconds(300);
    case After15m:
        return std::chrono::seconds(900);
    case OnStartupOnly:
        return std::nullopt;
    }
    return std::chrono::seconds(0);
}

std::chrono::seconds LockProvider::backoffAfter(int failures) const
{
    if (failures < m_settings.freeAttempts)
        return std::chrono::seconds(0);
    std::chrono::seconds wait = m_settings.firstBackoff;
    for (int n = m_settings.freeAttempts; n < failures && wait < m_settings.longestBackoff; ++n)
        wait *= 2;
    return std::min(wait, m_settings.longestBackoff);
}

qint64 LockProvider::retryInMs() const
{
    const qint64 wait = qint64(backoffAfter(m_failures).count()) * 1000;
    if (wait == 0 || !m_lastFailureBootMs)
        return 0;
    const qint64 since = std::max<qint64>(0, m_clock->bootMs() - *m_lastFailureBootMs);
    return std::max<qint64>(0, wait - since);
}

int LockProvider::retryInSeconds() const
{
    return int((retryInMs() + 999) / 1000);
}

void LockProvider::updateRetryTimer()
{
    const int seconds = retryInSeconds();
    if (seconds > 0 && !m_retryTimer.isActive())
        m_retryTimer.start();
    else if (seconds == 0)
        m_retryTimer.stop();
    if (seconds != m_lastRetrySeconds) {
        m_lastRetrySeconds = seconds;
        Q_EMIT retryInSecondsChanged();
    }
}

// ---- stored failures ----------------------------------------------------------------------

std::optional<LockProvider::FailureRecord> LockProvider::parseFailures(const QString &text)
{
    const QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).object();
    const QJsonValue count = o.value(QLatin1String("count"));
    const QJsonValue last = o.value(QLatin1String("last"));
    if (!count.isDouble() || !last.isDouble() || count.toInteger(-1) < 0)
        return std::nullopt;
    return FailureRecord{int(std::min<qint64>(count.toInteger(), 1000)), last.toInteger()};
}

QString LockProvider::failuresText(const FailureRecord &record)
{
    const QJsonObject o{{QStringLiteral("count"), record.count},
                        {QStringLiteral("last"), record.lastAtMs}};
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

void LockProvider::countFailure()
{
    ++m_failures;
    m_lastFailureWallMs = m_clock->now().toMSecsSinceEpoch();
    m_lastFailureBootMs = m_clock->bootMs();
    qCInfo(lcLock).noquote() << QStringLiteral("[lock] wrong PIN (%1 failed)").arg(m_failures);
    updateRetryTimer();
}

QCoro::Task<void> LockProvider::storeFailures()
{
    const QString text = failuresText({m_failures, m_lastFailureWallMs});
    auto writing = writeKey(m_storage, failuresKey, text);
    const SecureStatus status = co_await std::move(writing);
    // The count stays in force in memory for this run.
    if (!status.ok)
        logStorage(QStringLiteral("failed entries not stored"), status.error);
}

QCoro::Task<void> LockProvider::clearFailures()
{
    m_failures = 0;
    m_lastFailureBootMs.reset();
    m_partialRefused = false;
    updateRetryTimer();
    auto removing = removeKey(m_storage, failuresKey);
    const SecureStatus status = co_await std::move(removing);
    if (!status.ok)
        logStorage(QStringLiteral("failed entries not cleared"), status.error);
}

// ---- state --------------------------------------------------------------------------------

void LockProvider::setLockState(bool pinSet, bool locked, bool storageUnavailable)
{
    if (std::exchange(m_storageUnavailable, storageUnavailable) != storageUnavailable)
        Q_EMIT storageUnavailableChanged();
    if (m_pinSet == pinSet && m_locked == locked)
        return;
    m_pinSet = pinSet;
    m_locked = locked;
    Q_EMIT stateChanged();
}

void LockProvider::unlock()
{
    m_awaySinceBootMs.reset();
    setLockState(m_pinSet, false, m_storageUnavailable);
}

QCoro::Task<void> LockProvider::load()
{
    QPointer<LockProvider> self(this);
    m_biometricEnabled = m_preferences->boolean(biometricKey).value_or(false);
    m_requireBiometricOnConnect = m_preferences->boolean(connectKey).value_or(false);
    m_policy = policyFromKey(m_preferences->text(policyPrefKey).value_or(QString()));

    // Not bounded by the store: a keyring that answers late (a password prompt) is still
    // heard. The load waits only the limit.
    const SharedTask<SecureRead> reading(
        readKey(BoundedSecureStorage(m_storage.inner(), std::chrono::hours(24)), hashKey));
    auto waiting = TimeLimit::within(reading, m_settings.storageLimit);
    const std::optional<SecureRead> answered = co_await std::move(waiting);
    if (!self)
        co_return;
    SecureRead hash;
    if (answered) {
        hash = *answered;
    } else {
        hash = SecureRead{false, std::nullopt,
                          BoundedSecureStorage::timedOut(m_settings.storageLimit)};
        detach(adoptLateHash(reading), QStringLiteral("[lock] late PIN read"));
    }
    bool pinSet = false;
    bool unavailable = false;
    if (!hash.ok) {
        // Unknown is not "no PIN": a restored session stays behind the lock.
        logStorage(QStringLiteral("secure storage unavailable, staying locked"), hash.error);
        pinSet = true;
        unavailable = true;
    } else {
        pinSet = hash.value && !hash.value->isEmpty();
    }

    if (pinSet && !unavailable) {
        auto failuresReading = readKey(m_storage, failuresKey);
        const SecureRead failures = co_await std::move(failuresReading);
        if (!self)
            co_return;
        if (!failures.ok)
            logStorage(QStringLiteral("failed entries unreadable"), failures.error);
        const std::optional<FailureRecord> record =
            failures.value ? parseFailures(*failures.value) : std::nullopt;
        if (record && record->count > 0) {
            // A last failure in the future counts as now, or a clock set back would lock the
            // user out until it caught up.
            const qint64 wallNow = m_clock->now().toMSecsSinceEpoch();
            const qint64 ago = std::max<qint64>(0, wallNow - record->lastAtMs);
            m_failures = record->count;
            m_lastFailureWallMs = std::min(record->lastAtMs, wallNow);
            m_lastFailureBootMs = m_clock->bootMs() - ago;
        }
    }

    m_pinSet = pinSet;
    // A sign-in by hand while the store did not answer already proved the user.
    m_locked = pinSet && !(unavailable && m_signedInFresh);
    m_storageUnavailable = unavailable;
    m_loaded = true;
    qCInfo(lcLock).noquote() << QStringLiteral("[lock] loaded: pin=%1 policy=%2%3")
                                    .arg(pinSet ? QStringLiteral("set") : QStringLiteral("none"),
                                         policyKey(m_policy),
                                         unavailable ? QStringLiteral(" storage=unavailable")
                                                     : QString());
    updateRetryTimer();
    Q_EMIT policyChanged();
    Q_EMIT biometricEnabledChanged();
    Q_EMIT requireBiometricOnConnectChanged();
    Q_EMIT storageUnavailableChanged();
    Q_EMIT stateChanged();
}

QCoro::Task<void> LockProvider::adoptLateHash(SharedTask<SecureRead> reading)
{
    QPointer<LockProvider> self(this);
    const quint64 generation = m_pinGeneration;
    const SecureRead hash = co_await reading;
    // Only while nothing else has learnt the truth meanwhile.
    if (!self || !m_storageUnavailable || generation != m_pinGeneration || !hash.ok)
        co_return;
    const bool pinSet = hash.value && !hash.value->isEmpty();
    qCInfo(lcLock).noquote() << QStringLiteral("[lock] secure storage answered late: pin=%1")
                                    .arg(pinSet ? QStringLiteral("set") : QStringLiteral("none"));
    setLockState(pinSet, pinSet && m_locked, false);
}

QCoro::Task<bool> LockProvider::setPin(QString pin)
{
    if (!Pin::isValidFormat(pin))
        co_return false;
    QPointer<LockProvider> self(this);
    // A rewrite of the PIN being replaced must not land after this one.
    ++m_pinGeneration;
    auto deriving = deriveOnPool(pin, m_settings.cost);
    const std::optional<QString> hash = co_await std::move(deriving);
    if (!self)
        co_return false;
    if (!hash) {
        qCInfo(lcLock).noquote() << QStringLiteral("[lock] PIN not saved: derivation failed");
        co_return false;
    }
    // One value holds the whole PIN: a failed write leaves the old one in force.
    auto writing = writeKey(m_storage, hashKey, *hash);
    const SecureStatus written = co_await std::move(writing);
    if (!self)
        co_return false;
    if (!written.ok) {
        logStorage(QStringLiteral("PIN not saved"), written.error);
        co_return false;
    }
    // An older form's salt is of no use to the new string; one left behind is never read.
    auto dropping = removeKey(m_storage, saltKey);
    const SecureStatus dropped = co_await std::move(dropping);
    if (!self)
        co_return true;
    if (!dropped.ok)
        logStorage(QStringLiteral("old salt not removed"), dropped.error);
    if (m_failures > 0) {
        auto clearing = clearFailures();
        co_await std::move(clearing);
        if (!self)
            co_return true;
    }
    m_awaySinceBootMs.reset();
    qCInfo(lcLock).noquote() << QStringLiteral("[lock] PIN set");
    setLockState(true, false, false);
    co_return true;
}

QCoro::Task<bool> LockProvider::tryUnlockWithPin(QString pin, Entry entry)
{
    if (m_loaded && !m_pinSet && !m_storageUnavailable)
        co_return true;
    if (retryInMs() > 0)
        co_return false;
    QPointer<LockProvider> self(this);
    const quint64 generation = m_pinGeneration;

    auto reading = readKey(m_storage, hashKey);
    const SecureRead hash = co_await std::move(reading);
    if (!self)
        co_return false;
    if (!hash.ok) {
        logStorage(QStringLiteral("PIN not checked, secure storage unavailable"), hash.error);
        if (m_locked)
            setLockState(m_pinSet, m_locked, true);
        co_return false;
    }
    if (!hash.value || hash.value->isEmpty()) {
        if (m_storageUnavailable) {
            // The store answers again, and it holds no PIN.
            qCInfo(lcLock).noquote() << QStringLiteral("[lock] secure storage back: no PIN");
            setLockState(false, false, false);
            co_return true;
        }
        co_return false;
    }
    const QString stored = *hash.value;

    bool match = false;
    QString oldSalt;
    if (Pin::isOldForm(stored)) {
        auto saltReading = readKey(m_storage, saltKey);
        const SecureRead salt = co_await std::move(saltReading);
        if (!self)
            co_return false;
        if (!salt.ok) {
            logStorage(QStringLiteral("PIN not checked, secure storage unavailable"), salt.error);
            co_return false;
        }
        if (!salt.value)
            co_return false;
        oldSalt = *salt.value;
        match = Pin::oldFormMatches(stored, oldSalt, pin);
    } else {
        auto verifying = verifyOnPool(stored, pin);
        match = co_await std::move(verifying);
        if (!self)
            co_return false;
    }
    if (m_storageUnavailable)
        setLockState(true, m_locked, false);

    if (match) {
        m_partialRefused = false;
        qCInfo(lcLock).noquote() << QStringLiteral("[lock] unlocked with the PIN");
        unlock();
        if (m_failures > 0) {
            auto clearing = clearFailures();
            co_await std::move(clearing);
            if (!self)
                co_return true;
        }
        if (generation == m_pinGeneration &&
            (!oldSalt.isEmpty() || Pin::needsRehash(stored, m_settings.cost)))
            detach(rewrite(pin, oldSalt), QStringLiteral("[lock] PIN rewrite"));
        co_return true;
    }
    if (entry == Entry::Partial) {
        m_partialRefused = true;
        co_return false;
    }
    m_partialRefused = false;
    countFailure();
    auto storing = storeFailures();
    co_await std::move(storing);
    co_return false;
}

void LockProvider::abandonEntry()
{
    if (!m_partialRefused)
        return;
    m_partialRefused = false;
    countFailure();
    detach(storeFailures(), QStringLiteral("[lock] failed entries store"));
}

QCoro::Task<void> LockProvider::rewrite(QString pin, QString oldSaltToDrop)
{
    QPointer<LockProvider> self(this);
    const quint64 generation = m_pinGeneration;
    auto deriving = deriveOnPool(pin, m_settings.cost);
    const std::optional<QString> hash = co_await std::move(deriving);
    if (!self || !hash || generation != m_pinGeneration)
        co_return;
    auto writing = writeKey(m_storage, hashKey, *hash);
    const SecureStatus written = co_await std::move(writing);
    if (!self)
        co_return;
    if (!written.ok) {
        // The old string still verifies: the next unlock tries again.
        logStorage(QStringLiteral("PIN not rewritten"), written.error);
        co_return;
    }
    if (oldSaltToDrop.isEmpty()) {
        qCInfo(lcLock).noquote() << QStringLiteral("[lock] PIN rewritten at the current cost");
        co_return;
    }
    auto removing = removeKey(m_storage, saltKey);
    const SecureStatus removed = co_await std::move(removing);
    if (!self)
        co_return;
    if (!removed.ok)
        logStorage(QStringLiteral("old salt not removed"), removed.error);
    else
        qCInfo(lcLock).noquote() << QStringLiteral("[lock] PIN moved to argon2id");
}

QCoro::Task<bool> LockProvider::askPlatform(QString reason)
{
    if (!m_localAuth)
        co_return false;
    QPointer<LockProvider> self(this);
    LocalAuthentication::Outcome outcome = LocalAuthentication::Outcome::Unavailable;
    beginOwnWindow();
    try {
        auto asking = TimeLimit::within(m_localAuth->authenticate(reason), m_settings.promptLimit);
        const std::optional<LocalAuthentication::Outcome> answer = co_await std::move(asking);
        if (answer)
            outcome = *answer;
        else
            qCInfo(lcLock).noquote() << QStringLiteral("[lock] local authentication timed out");
    } catch (...) {
        qCInfo(lcLock).noquote() << QStringLiteral("[lock] local authentication failed: %1")
                                        .arg(failureText(std::current_exception()));
    }
    if (!self)
        co_return false;
    endOwnWindow();
    qCInfo(lcLock).noquote() << QStringLiteral("[lock] local authentication: %1")
                                    .arg(LocalAuthentication::outcomeText(outcome));
    co_return outcome == LocalAuthentication::Outcome::Verified;
}

QCoro::Task<bool> LockProvider::tryUnlockWithBiometric(QString reason)
{
    if (!m_pinSet || !m_biometricEnabled)
        co_return false;
    QPointer<LockProvider> self(this);
    auto asking = askPlatform(reason);
    const bool ok = co_await std::move(asking);
    if (!self || !ok)
        co_return false;
    unlock();
    co_return true;
}

QCoro::Task<bool> LockProvider::authenticateForConnect(QString reason)
{
    auto asking = askPlatform(reason);
    const bool ok = co_await std::move(asking);
    co_return ok;
}

QCoro::Task<bool> LockProvider::biometricAvailable()
{
    if (!m_localAuth)
        co_return false;
    try {
        const auto limit = m_settings.availabilityLimit;
        auto supported = TimeLimit::within(m_localAuth->isDeviceSupported(), limit);
        const std::optional<bool> isSupported = co_await std::move(supported);
        if (!isSupported.value_or(false))
            co_return false;
        auto checking = TimeLimit::within(m_localAuth->canCheckBiometrics(), limit);
        const std::optional<bool> canCheck = co_await std::move(checking);
        if (!canCheck.value_or(false))
            co_return false;
        auto listing = TimeLimit::within(m_localAuth->availableBiometrics(), limit);
        const std::optional<QList<LocalAuthentication::BiometricKind>> kinds =
            co_await std::move(listing);
        co_return kinds && !kinds->isEmpty();
    } catch (...) {
        qCInfo(lcLock).noquote() << QStringLiteral("[lock] biometric availability unknown: %1")
                                        .arg(failureText(std::current_exception()));
        co_return false;
    }
}

QCoro::Task<bool> LockProvider::reset()
{
    QPointer<LockProvider> self(this);
    ++m_pinGeneration;
    // The PIN itself goes last: a failure before it leaves a PIN that still verifies.
    const QString keys[] = {failuresKey, saltKey, hashKey};
    for (const QString &key : keys) {
        auto removing = removeKey(m_storage, key);
        const SecureStatus removed = co_await std::move(removing);
        if (!self)
            co_return false;
        if (!removed.ok) {
            logStorage(QStringLiteral("reset failed, %1 kept").arg(key), removed.error);
            // The user proved who they are (unlocked, or signed out to get here): the app
            // opens with the PIN still set.
            unlock();
            co_return false;
        }
    }
    m_preferences->setBoolean(biometricKey, false);
    const bool biometricWas = std::exchange(m_biometricEnabled, false);
    m_failures = 0;
    m_lastFailureBootMs.reset();
    m_partialRefused = false;
    m_awaySinceBootMs.reset();
    updateRetryTimer();
    qCInfo(lcLock).noquote() << QStringLiteral("[lock] reset: PIN removed");
    if (biometricWas)
        Q_EMIT biometricEnabledChanged();
    setLockState(false, false, false);
    co_return true;
}

void LockProvider::setBiometricEnabled(bool value)
{
    m_preferences->setBoolean(biometricKey, value);
    if (std::exchange(m_biometricEnabled, value) != value)
        Q_EMIT biometricEnabledChanged();
}

void LockProvider::setRequireBiometricOnConnect(bool value)
{
    m_preferences->setBoolean(connectKey, value);
    if (std::exchange(m_requireBiometricOnConnect, value) != value)
        Q_EMIT requireBiometricOnConnectChanged();
}

void LockProvider::setPolicy(LockProvider::LockPolicy policy)
{
    m_preferences->setText(policyPrefKey, policyKey(policy));
    if (std::exchange(m_policy, policy) != policy)
        Q_EMIT policyChanged();
}

void LockProvider::lockNow()
{
    if (!m_pinSet)
        return;
    m_awaySinceBootMs.reset();
    setLockState(m_pinSet, true, m_storageUnavailable);
}

void LockProvider::noteFreshSignIn()
{
    m_signedInFresh = true;
    if (!m_storageUnavailable || !m_locked)
        return;
    qCInfo(lcLock).noquote() << QStringLiteral(
        "[lock] fresh sign-in: the lock kept for unreadable storage opens");
    unlock();
}

// ---- time away ----------------------------------------------------------------------------

void LockProvider::beginOwnWindow()
{
    ++m_ownWindows;
}

void LockProvider::endOwnWindow()
{
    if (m_ownWindows == 0)
        return;
    if (--m_ownWindows > 0 || m_active)
        return;
    // Still not active as our window closes: the user may have gone elsewhere meanwhile, or
    // focus is on its way back (then it arrives within the hand-over).
    if (m_loaded && m_pinSet && !m_awaySinceBootMs) {
        m_awaySinceBootMs = m_clock->bootMs();
        m_awayFromOwnWindow = true;
    }
}

void LockProvider::goAway()
{
    if (!m_loaded || !m_pinSet || m_awaySinceBootMs)
        return;
    m_awaySinceBootMs = m_clock->bootMs();
    m_awayFromOwnWindow = false;
}

void LockProvider::comeBack()
{
    const std::optional<qint64> since = std::exchange(m_awaySinceBootMs, std::nullopt);
    const bool fromOwnWindow = std::exchange(m_awayFromOwnWindow, false);
    if (!m_loaded || !m_pinSet || m_locked)
        return;
    const std::optional<std::chrono::seconds> limit = threshold(m_policy);
    if (!limit || !since)
        return;
    const qint64 away = m_clock->bootMs() - *since;
    if (fromOwnWindow && away < ownWindowHandOverMs)
        return;
    if (away < qint64(limit->count()) * 1000)
        return;
    qCInfo(lcLock).noquote() << QStringLiteral("[lock] locked after %1 s away (policy %2)")
                                    .arg(away / 1000)
                                    .arg(policyKey(m_policy));
    setLockState(m_pinSet, true, m_storageUnavailable);
}

void LockProvider::onApplicationStateChanged(Qt::ApplicationState state)
{
    m_active = state == Qt::ApplicationActive;
    if (m_active) {
        comeBack();
        return;
    }
    // A prompt or dialog of our own took focus: not time away.
    if (m_ownWindows == 0)
        goAway();
}

void LockProvider::onSystemEvent(SystemEventService::SystemEvent event)
{
    switch (event) {
    case SystemEventService::SystemEvent::WillSleep:
    case SystemEventService::SystemEvent::SessionLocked:
        // Sleep and a locked screen are time away even with a prompt of ours open.
        goAway();
        break;
    case SystemEventService::SystemEvent::Wake:
    case SystemEventService::SystemEvent::SessionUnlocked:
        // A window that stayed active meanwhile gets no new activation.
        if (m_active && m_ownWindows == 0)
            comeBack();
        break;
    case SystemEventService::SystemEvent::Foreground:
        break;
    }
}

void LockProvider::bindSystemEvents(SystemEventService *events)
{
    if (events)
        connect(events, &SystemEventService::systemEvent, this, &LockProvider::onSystemEvent);
}

void LockProvider::bindApplication()
{
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    m_active = app->applicationState() == Qt::ApplicationActive;
    connect(app, &QGuiApplication::applicationStateChanged, this,
            &LockProvider::onApplicationStateChanged);
}

// ---- QML ----------------------------------------------------------------------------------

QCoro::QmlTask LockProvider::setPinAsync(const QString &pin)
{
    return QmlCall::wrap(setPin(pin), &lockErrorCode);
}

QCoro::QmlTask LockProvider::tryUnlockWithPinAsync(const QString &pin, bool partial)
{
    return QmlCall::wrap(tryUnlockWithPin(pin, partial ? Entry::Partial : Entry::Whole),
                         &lockErrorCode);
}

QCoro::QmlTask LockProvider::tryUnlockWithBiometricAsync(const QString &reason)
{
    return QmlCall::wrap(tryUnlockWithBiometric(reason), &lockErrorCode);
}

QCoro::QmlTask LockProvider::biometricAvailableAsync()
{
    return QmlCall::wrap(biometricAvailable(), &lockErrorCode);
}

QCoro::QmlTask LockProvider::resetAsync()
{
    return QmlCall::wrap(reset(), &lockErrorCode);
}
