#pragma once

#include "accountservice.h"
#include "accountsettings.h"
#include "platform/qmlsingleton.h"
#include "platform/singleflight.h"
#include "session.h"
#include "sessionstore.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class Clock;
class DeviceIdService;
class KorvanBridge;
template <typename T> struct CoreResult;
class Preferences;
class SecureStorage;

/// The session: the API base URL and its service, every way of signing in, the tokens and
/// their refresh, the rejection confirmation, logout and the local wipe. It is what the gate
/// reads (`loaded`, `signedIn`). What the other account objects do when a session arrives or
/// goes is handed in by their owner as hooks.
class AccountSession : public QObject, public QmlSingleton<AccountSession> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY signedInChanged)
    /// The stored session's read ran past its limit (a keyring asking for a password): the
    /// start waits for it until the user goes on.
    Q_PROPERTY(bool keyringWaiting READ keyringWaiting NOTIFY keyringWaitingChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    /// The code of the last failed sign-in; empty when none.
    Q_PROPERTY(QString loginError READ loginError NOTIFY loginErrorChanged)
    Q_PROPERTY(QString serverUrl READ serverUrl NOTIFY serverUrlChanged)
    Q_PROPERTY(bool hasServerUrl READ hasServerUrl NOTIFY serverUrlChanged)
    Q_PROPERTY(QString webOrigin READ webOrigin NOTIFY serverUrlChanged)
    /// The current access token; empty without a session.

public:
    /// What the owner does around a session's life.
    struct Hooks {
        /// After a new session is installed and stored (the sign-in waits for it).
        std::function<QCoro::Task<void>()> installed;
        /// When the session ends, before storage is cleared.
        std::function<void()> ending;
        /// When the session ended and storage is clear.
        std::function<void()> wiped;
        /// A stored session whose read answered after the start restored it.
        std::function<void()> restored;
    };

    AccountSession(QStringList serverFronts, Preferences *preferences, SecureStorage *secure,
                   DeviceIdService *deviceIds, const Clock *clock, AccountSettings settings,
                   QObject *parent = nullptr);
    ~AccountSession() override;

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    void setBridge(KorvanBridge *bridge);
    /// Replaces the core's connection-state query (tests).
    void setConnectionStateReader(std::function<QString()> reader);

    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] bool signedIn() const { return m_tokens.has_value(); }
    /// Until it answers, the user goes on, or a sign-in decides the session.
    [[nodiscard]] bool keyringWaiting() const
    {
        return m_storedReadLate && !m_wentOn && m_generation == m_storedReadGeneration;
    }
    [[nodiscard]] const std::optional<Session> &tokens() const { return m_tokens; }
    [[nodiscard]] QString accessToken() const { return m_publishedToken; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] QString loginError() const { return m_loginError.value_or(QString()); }
    [[nodiscard]] QString serverUrl() const { return m_serverUrl.value_or(QString()); }
    [[nodiscard]] bool hasServerUrl() const;
    [[nodiscard]] QString webOrigin() const;
    [[nodiscard]] AccountService *service() const { return m_service.get(); }
    /// Bumped whenever the session is replaced or removed: late results of older sessions are
    /// dropped.
    [[nodiscard]] quint64 generation() const { return m_generation; }
    [[nodiscard]] const AccountSettings &settings() const { return m_settings; }
    [[nodiscard]] const Clock *clock() const { return m_clock; }
    [[nodiscard]] DeviceIdService *deviceIds() const { return m_deviceIds; }

    // Start and server URL.
    /// Resolves the API base URL (a build default replaces the stored one) and its service.
    void resolveServerUrl();
    /// Reads the stored session, unless a sign-in or sign-out decided it meanwhile. A read
    /// past the secure-storage limit is not "no session": it goes on, `keyringWaiting` is set,
    /// and its late answer still restores the session unless one was decided meanwhile.
    QCoro::Task<void> readStoredSession();
    /// The start is over: the gate may decide, unless the stored session's read is late.
    void markLoaded();
    /// While the keyring is waited for: on to the sign-in screen (a late answer still
    /// restores the session unless the user signed in).
    Q_INVOKABLE void continueWithoutStoredSession();
    /// While the keyring is waited for: asks the store again.
    Q_INVOKABLE void retryStoredSession();
    /// Replaces the API base URL; a different one wipes the local account state first.
    QCoro::Task<void> setServerUrl(QString url);
    Q_INVOKABLE QCoro::QmlTask setServerUrlAsync(const QString &url);

    // Sign-in (true on success; the failure code is left in loginError).
    QCoro::Task<bool> login(QString email, QString language, QString password);
    QCoro::Task<bool> registerAccount(QString email, QString language, QString password,
                                      QString referralCode);
    QCoro::Task<bool> oauthGoogleLogin(QString idToken, QString language, QString referralCode);
    QCoro::Task<bool> loginWithHandoff(QString token);
    QCoro::Task<bool> passphraseLogin(QString accountNumber, QString language, QString passphrase);
    /// The new account's number and passphrase; none on failure.
    QCoro::Task<std::optional<PassphraseSignupResult>> passphraseSignup(QString language,
                                                                        QString referralCode);
    /// Installs a session obtained elsewhere (QR sign-in).
    QCoro::Task<bool> adoptSession(Session session);
    Q_INVOKABLE QCoro::QmlTask loginAsync(const QString &email, const QString &language,
                                          const QString &password);
    Q_INVOKABLE QCoro::QmlTask registerAccountAsync(const QString &email, const QString &language,
                                                    const QString &password,
                                                    const QString &referralCode);
    Q_INVOKABLE QCoro::QmlTask oauthGoogleLoginAsync(const QString &idToken,
                                                     const QString &language,
                                                     const QString &referralCode);
    Q_INVOKABLE QCoro::QmlTask loginWithHandoffAsync(const QString &token);
    Q_INVOKABLE QCoro::QmlTask passphraseLoginAsync(const QString &accountNumber,
                                                    const QString &language,
                                                    const QString &passphrase);
    /// Value {"accountNumber", "passphrase"}, or undefined on failure.
    Q_INVOKABLE QCoro::QmlTask passphraseSignupAsync(const QString &language,
                                                     const QString &referralCode);
    Q_INVOKABLE QCoro::QmlTask adoptSessionAsync(const QString &accessToken,
                                                 const QString &refreshToken,
                                                 const QDateTime &expiresAt);
    Q_INVOKABLE void clearLoginError();

    // Tokens.
    /// Runs `call` with a valid access token: refreshed 60 s before expiry and once after a
    /// 401. Raises AuthException "not_logged_in" (401) without a session or a service.
    template <typename T>
    QCoro::Task<T> withAccessToken(std::function<QCoro::Task<T>(QString accessToken)> call);
    /// The new session (single flight); raises its failure.
    QCoro::Task<Session> refreshSession();
    /// After the server refused the token: a refreshed one, or the refresh's failure (signed
    /// out meanwhile is "not_logged_in").
    QCoro::Task<QString> tokenAfterRejection();
    /// Whether a background refresh's authentication failure should end the session.
    QCoro::Task<bool> authRejectionShouldLogout();
    /// A background call's authentication failure: sign out once it is confirmed.
    QCoro::Task<void> handleAuthRejection();
    /// False only for "reconnecting".
    [[nodiscard]] static bool authRejectionIsGenuineForState(const QString &state);

    // End.
    /// Ends the session: local wipe first, the server told in the background.
    QCoro::Task<void> logout();
    Q_INVOKABLE QCoro::QmlTask logoutAsync();
    /// Deletes the account on the server, then wipes the local state; raises the refusal.
    QCoro::Task<void> deleteAccount();
    /// Wipes all local account state; does not notify.
    QCoro::Task<void> clearSessionLocal();

Q_SIGNALS:
    void loadedChanged();
    void signedInChanged();
    void keyringWaitingChanged();
    void busyChanged();
    void loginErrorChanged();
    void serverUrlChanged();
    void accessTokenChanged();
    /// The local state was wiped: holders with per-account state (the policy scope) clear
    /// theirs.
    void localStateCleared();

private:
    using SessionCall = std::function<QCoro::Task<Session>(AccountService &, DeviceIdentity)>;
    QCoro::Task<bool> signIn(QString operation, SessionCall call);
    QCoro::Task<void> installSession(Session session);
    QCoro::Task<void> awaitLateStoredSession(SharedTask<std::optional<Session>> reading,
                                             quint64 generation);
    void startStoredRead(quint64 generation);
    /// Takes the stored session's answer unless a sign-in or sign-out came first.
    void adoptStored(quint64 generation, std::optional<Session> stored);
    QCoro::Task<Session> refreshWithRecovery(QString refreshToken);
    QCoro::Task<Session> refreshAndInstall(quint64 generation, quint64 seq, QString refreshToken);
    void createService();
    /// Cancels the service's open calls and lets it go (they hold it until they end).
    void dropService();
    /// The process-wide access token follows the session, and nothing else.
    void publishAccessToken();
    /// The core's connection state (or the injected reader's).
    QCoro::Task<CoreResult<QString>> connectionState() const;
    [[nodiscard]] QDateTime now() const;
    /// Emits the signal of each property that changed since the last call.
    void notify();

    QStringList m_serverFronts;
    Preferences *m_preferences;
    DeviceIdService *m_deviceIds;
    const Clock *m_clock;
    AccountSettings m_settings;
    SessionStore m_store;
    Hooks m_hooks;
    QPointer<KorvanBridge> m_bridge;
    std::function<QString()> m_connectionStateReader;

    std::optional<QString> m_serverUrl;
    std::shared_ptr<AccountService> m_service;
    std::optional<Session> m_tokens;
    QString m_publishedToken;
    quint64 m_generation = 0;
    quint64 m_refreshSeq = 0;
    quint64 m_refreshInFlightSeq = 0;
    SingleFlight<Session> m_refreshing;
    std::optional<qint64> m_authRejectedSinceMs;
    bool m_loaded = false;
    bool m_startDone = false;
    bool m_storedReadLate = false;
    bool m_wentOn = false;
    quint64 m_storedReadGeneration = 0;
    bool m_busy = false;
    std::optional<QString> m_loginError;

    struct Shown {
        bool loaded = false;
        bool signedIn = false;
        bool keyringWaiting = false;
        bool busy = false;
        QString loginError;
        std::optional<QString> serverUrl;
    } m_shown;
};

#include "accountsession_tokens.h"
