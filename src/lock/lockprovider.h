#pragma once

#include "lock/pin.h"
#include "platform/qmlsingleton.h"
#include "platform/securestorage.h"
#include "platform/singleflight.h"
#include "tunnel/systemeventservice.h"
#include "tunnel/tunnelcontroller.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>

class Clock;
class LocalAuthentication;
class Preferences;
class QJSEngine;
class QQmlEngine;

/// Limits and costs of the application lock; tests shorten them.
struct LockSettings {
    /// Each secure-storage call.
    std::chrono::milliseconds storageLimit{10000};
    /// Each availability question to the platform's local authentication.
    std::chrono::milliseconds availabilityLimit{5000};
    /// A prompt the user answers.
    std::chrono::milliseconds promptLimit{120000};
    Pin::Cost cost = Pin::defaultCost();
    /// Failed entries before each entry has to wait.
    int freeAttempts = 5;
    /// The first wait; it doubles with each failure after it, up to the longest.
    std::chrono::seconds firstBackoff{30};
    std::chrono::seconds longestBackoff{900};
};

/// The application lock: whether a PIN is set, whether the app is locked now, when it locks
/// again after the user was away, biometric unlock and the check before connecting. The PIN
/// lives in secure storage as an argon2id string; failed entries are counted there too, and
/// after a few each entry waits longer. Away time is measured on the boot clock, which counts
/// sleep and cannot be set back.
class LockProvider : public QObject,
                     public QmlSingleton<LockProvider>,
                     public TunnelLockCollaborator {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY stateChanged)
    Q_PROPERTY(bool locked READ locked NOTIFY stateChanged)
    Q_PROPERTY(bool pinSet READ pinSet NOTIFY stateChanged)
    /// Secure storage could not be read: the app stays locked and each unlock reads again.
    Q_PROPERTY(bool storageUnavailable READ storageUnavailable NOTIFY storageUnavailableChanged)
    Q_PROPERTY(LockPolicy policy READ policy NOTIFY policyChanged)
    Q_PROPERTY(bool biometricEnabled READ biometricEnabled NOTIFY biometricEnabledChanged)
    Q_PROPERTY(bool requireBiometricOnConnect READ requireBiometricOnConnect NOTIFY
                   requireBiometricOnConnectChanged)
    /// Seconds until the next PIN entry is taken; 0 when one is taken now.
    Q_PROPERTY(int retryInSeconds READ retryInSeconds NOTIFY retryInSecondsChanged)
public:
    enum State { Loading, Locked, Open };
    Q_ENUM(State)
    /// When the app locks again after it was in the background, in the picker's order.
    enum LockPolicy { Immediate, After1m, After5m, After15m, OnStartupOnly };
    Q_ENUM(LockPolicy)
    /// A whole entry counts as a failure when wrong; a partial one (the lock screen's check at
    /// 4 and 5 digits, where the PIN may go on) counts only once abandoned.
    enum class Entry { Whole, Partial };

    /// What the outside ways in (tray, command line, links, notifications) answer while locked.
    static constexpr char lockedRefusal[] = "locked";

    /// Every pointer outlives the holder.
    LockProvider(Preferences *preferences, SecureStorage *secureStorage,
                 LocalAuthentication *localAuth, Clock *clock, LockSettings settings = {},
                 QObject *parent = nullptr);
    ~LockProvider() override;

    [[nodiscard]] State state() const;
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] bool locked() const { return m_locked; }
    [[nodiscard]] bool pinSet() const { return m_pinSet; }
    [[nodiscard]] bool storageUnavailable() const { return m_storageUnavailable; }
    [[nodiscard]] LockPolicy policy() const { return m_policy; }
    [[nodiscard]] bool biometricEnabled() const { return m_biometricEnabled; }
    [[nodiscard]] bool requireBiometricOnConnect() const override
    {
        return m_requireBiometricOnConnect;
    }
    [[nodiscard]] int retryInSeconds() const;
    [[nodiscard]] qint64 retryInMs() const;
    [[nodiscard]] int failedAttempts() const { return m_failures; }

    /// The one check of every way in from outside the window: "locked" while the app is
    /// locked or not yet loaded, empty when the action may go ahead.
    [[nodiscard]] QString outsideActionRefusal() const;

    [[nodiscard]] static QString policyKey(LockPolicy policy);
    /// Any text but the five keys reads as `Immediate`.
    [[nodiscard]] static LockPolicy policyFromKey(const QString &key);
    /// The away time that relocks; none for `OnStartupOnly`.
    [[nodiscard]] static std::optional<std::chrono::seconds> threshold(LockPolicy policy);
    /// The wait before the next entry after `failures` failed ones.
    [[nodiscard]] std::chrono::seconds backoffAfter(int failures) const;

    Q_INVOKABLE bool isValidPin(const QString &pin) const { return Pin::isValidFormat(pin); }

    /// Reads the stored values; always ends. Locked when a PIN is stored, and when secure
    /// storage could not be read at all; a late answer of the store is taken when it comes.
    QCoro::Task<void> load();
    /// Stores a new PIN (first or changed) and opens the app; false, changing nothing, for a
    /// PIN of the wrong format or a failed write.
    QCoro::Task<bool> setPin(QString pin);
    /// True when the PIN is right (the app opens) or none is set. Refused while an entry has
    /// to wait (retryInMs()).
    QCoro::Task<bool> tryUnlockWithPin(QString pin, Entry entry = Entry::Whole);
    /// The user took back a digit after a partial entry was refused: that guess counts.
    void abandonEntry();
    /// With a PIN set and biometric unlock on, asks the platform; success opens the app.
    QCoro::Task<bool> tryUnlockWithBiometric(QString reason);
    /// Asks the platform's local authentication; any failure is false.
    QCoro::Task<bool> authenticateForConnect(QString reason) override;
    /// Supported, able to check biometrics, and at least one kind available.
    QCoro::Task<bool> biometricAvailable();
    /// Removes the PIN and turns biometric unlock off; the policy and the connect check stay.
    /// False, with the PIN kept, when a delete failed; the app opens either way.
    QCoro::Task<bool> reset();

    Q_INVOKABLE void setBiometricEnabled(bool value);
    Q_INVOKABLE void setRequireBiometricOnConnect(bool value);
    Q_INVOKABLE void setPolicy(LockProvider::LockPolicy policy);
    /// Locks at once when a PIN is set.
    Q_INVOKABLE void lockNow();
    /// A sign-in that did not come from the stored session: a lock kept only because secure
    /// storage could not be read gives way (the user proved who they are), now or when the
    /// load ends.
    void noteFreshSignIn();

    /// While a window Korvan opened (a prompt, a native dialog) holds focus, the app's
    /// leaving Active is no time away. Calls nest.
    Q_INVOKABLE void beginOwnWindow();
    Q_INVOKABLE void endOwnWindow();

    /// Follows the system's sleep and session-lock events.
    void bindSystemEvents(SystemEventService *events);
    /// Follows the application's state (the GUI application's, when there is one).
    void bindApplication();

    Q_INVOKABLE QCoro::QmlTask setPinAsync(const QString &pin);
    Q_INVOKABLE QCoro::QmlTask tryUnlockWithPinAsync(const QString &pin, bool partial);
    Q_INVOKABLE QCoro::QmlTask tryUnlockWithBiometricAsync(const QString &reason);
    Q_INVOKABLE QCoro::QmlTask biometricAvailableAsync();
    Q_INVOKABLE QCoro::QmlTask resetAsync();

public Q_SLOTS:
    /// Leaving Active starts the time away; coming back relocks past the policy's threshold.
    void onApplicationStateChanged(Qt::ApplicationState state);
    void onSystemEvent(SystemEventService::SystemEvent event);

Q_SIGNALS:
    void stateChanged();
    void storageUnavailableChanged();
    void policyChanged();
    void biometricEnabledChanged();
    void requireBiometricOnConnectChanged();
    void retryInSecondsChanged();

private:
    struct FailureRecord {
        int count = 0;
        /// Wall time of the last failure, ms since the epoch (survives a restart).
        qint64 lastAtMs = 0;
    };

    void setLockState(bool pinSet, bool locked, bool storageUnavailable);
    QCoro::Task<void> adoptLateHash(SharedTask<SecureRead> reading);
    void unlock();
    void goAway();
    void comeBack();
    void countFailure();
    QCoro::Task<void> storeFailures();
    QCoro::Task<void> clearFailures();
    QCoro::Task<void> rewrite(QString pin, QString oldSaltToDrop);
    QCoro::Task<bool> askPlatform(QString reason);
    void updateRetryTimer();

    [[nodiscard]] static std::optional<FailureRecord> parseFailures(const QString &text);
    [[nodiscard]] static QString failuresText(const FailureRecord &record);

    Preferences *m_preferences;
    BoundedSecureStorage m_storage;
    LocalAuthentication *m_localAuth;
    Clock *m_clock;
    LockSettings m_settings;

    bool m_loaded = false;
    bool m_pinSet = false;
    bool m_locked = false;
    bool m_storageUnavailable = false;
    LockPolicy m_policy = Immediate;
    bool m_biometricEnabled = false;
    bool m_requireBiometricOnConnect = false;
    bool m_signedInFresh = false;

    bool m_active = true;
    int m_ownWindows = 0;
    /// Boot-clock time the app went to the background.
    std::optional<qint64> m_awaySinceBootMs;
    /// The time away began as a window of ours closed.
    bool m_awayFromOwnWindow = false;
    /// Moves with each new or removed PIN: a rewrite of an older one is dropped.
    quint64 m_pinGeneration = 0;

    int m_failures = 0;
    qint64 m_lastFailureWallMs = 0;
    /// Boot-clock time of the last failure in this run; the wall time covers a restart.
    std::optional<qint64> m_lastFailureBootMs;
    bool m_partialRefused = false;
    QTimer m_retryTimer;
    int m_lastRetrySeconds = 0;
};
