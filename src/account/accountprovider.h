#pragma once

#include "accountservice.h"
#include "platform/securestorage.h"
#include "records.h"
#include "session.h"
#include "sessionstore.h"
#include "sharedtask.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class Clock;
class DataSealer;
class DeviceIdService;
class KorvanBridge;
class Preferences;
class QJSEngine;
class QNetworkAccessManager;
class QQmlEngine;
class SecureStorage;

/// Durations and build settings of the account holder; tests shorten them.
struct AccountProviderSettings {
    /// None: the build's default API base URL.
    std::optional<QString> defaultApiBaseUrl;
    std::chrono::milliseconds refreshMargin = std::chrono::seconds(60);
    /// Two genuine rejections at least this far apart end the session.
    std::chrono::milliseconds rejectionWindow = std::chrono::seconds(90);
    std::chrono::milliseconds streamBackoffMin = std::chrono::seconds(1);
    std::chrono::milliseconds streamBackoffMax = std::chrono::seconds(30);
    std::chrono::milliseconds logoutLimit = std::chrono::seconds(4);
    std::chrono::milliseconds headerLimit = std::chrono::seconds(15);
    /// Each wait on secure storage (session, data key); one that runs out counts as failed.
    std::chrono::milliseconds secureStorageLimit = BoundedSecureStorage::defaultLimit;
    /// The network manager of the account service; none: its own.
    QNetworkAccessManager *network = nullptr;
    /// The session file's folder; empty: the application-support folder.
    QString sessionFileDirectory;
    const Clock *clock = nullptr;
};

/// The application's one account state holder: the session and its refresh, the account
/// record, the configuration document with its event stream, the locations list and the
/// location choice, and thin wrappers over the account resources. Notifies `changed()` after
/// every visible change.
///
/// Each asynchronous operation is a C++ coroutine named as the operation; QML calls the same
/// operation through the invokable with the suffix "Async", which returns a QCoro::QmlTask.
class AccountProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    /// The code of the last failed sign-in; empty when none.
    Q_PROPERTY(QString loginError READ loginError NOTIFY changed)
    Q_PROPERTY(QString serverUrl READ serverUrl NOTIFY changed)
    Q_PROPERTY(bool hasServerUrl READ hasServerUrl NOTIFY changed)
    Q_PROPERTY(QString webOrigin READ webOrigin NOTIFY changed)
    /// The account record (keys as the record's fields: accountId, email, plan, ...); empty
    /// when none.
    Q_PROPERTY(QVariantMap me READ meMap NOTIFY changed)
    Q_PROPERTY(bool hasMe READ hasMe NOTIFY changed)
    /// The configuration document; empty when none.
    Q_PROPERTY(QJsonObject config READ configObject NOTIFY changed)
    Q_PROPERTY(bool hasConfig READ hasConfig NOTIFY changed)
    Q_PROPERTY(QString configEtag READ configEtagText NOTIFY changed)
    Q_PROPERTY(bool configLoaded READ configLoaded NOTIFY changed)
    /// Countries (code, bestScore, cities: [{name, servers: [{id, host, ...}]}]); empty when
    /// none is cached.
    Q_PROPERTY(QVariantList locations READ locationsList NOTIFY changed)
    Q_PROPERTY(bool hasLocations READ hasLocations NOTIFY changed)
    /// Keys "country", "city", "server", "entry_country", "entry_city", "entry_server", each
    /// only when set; empty means automatic.
    Q_PROPERTY(QVariantMap selection READ selectionMap NOTIFY changed)

public:
    AccountProvider(QStringList serverFronts, Preferences *preferences, SecureStorage *secure,
                    DeviceIdService *deviceIds, DataSealer *sealer,
                    AccountProviderSettings settings = {}, QObject *parent = nullptr);
    ~AccountProvider() override;

    /// The core asked for its connection state and handed the policy overlay.
    void setBridge(KorvanBridge *bridge);
    /// Replaces the core's connection-state query (tests).
    void setConnectionStateReader(std::function<QString()> reader);
    /// Receives each policy overlay instead of the core (tests).
    void setPolicyOverlaySink(std::function<void(bool disabled, const QString &overlayJson)> sink);

    // Observable state.
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] bool signedIn() const { return m_session.has_value(); }
    [[nodiscard]] const std::optional<Session> &session() const { return m_session; }
    /// The access token the tunnel hands to the core; empty when signed out.
    [[nodiscard]] QString tunnelToken() const { return m_tunnelToken; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] QString loginError() const { return m_loginError.value_or(QString()); }
    [[nodiscard]] QString serverUrl() const { return m_serverUrl.value_or(QString()); }
    [[nodiscard]] bool hasServerUrl() const;
    [[nodiscard]] QString webOrigin() const;
    [[nodiscard]] AccountService *service() const { return m_service.get(); }
    [[nodiscard]] const std::optional<MeResponse> &me() const { return m_me; }
    [[nodiscard]] QVariantMap meMap() const;
    [[nodiscard]] bool hasMe() const { return m_me.has_value(); }
    [[nodiscard]] const std::optional<QJsonObject> &config() const { return m_config; }
    [[nodiscard]] QJsonObject configObject() const { return m_config.value_or(QJsonObject()); }
    [[nodiscard]] bool hasConfig() const { return m_config.has_value(); }
    [[nodiscard]] const std::optional<QString> &configEtag() const { return m_configEtag; }
    [[nodiscard]] QString configEtagText() const { return m_configEtag.value_or(QString()); }
    [[nodiscard]] bool configLoaded() const { return m_configLoaded; }
    [[nodiscard]] const std::optional<QList<LocationCountry>> &locations() const
    {
        return m_locations;
    }
    [[nodiscard]] QVariantList locationsList() const;
    [[nodiscard]] bool hasLocations() const { return m_locations.has_value(); }
    [[nodiscard]] const LocationSelection &selection() const { return m_selection; }
    [[nodiscard]] QVariantMap selectionMap() const { return m_selection.toVariantMap(); }
    [[nodiscard]] bool configStreamActive() const { return m_stream != nullptr; }
    [[nodiscard]] qint64 configStreamBackoffMs() const { return m_streamBackoffMs; }

    // Start and server URL.
    /// Resolves the API base URL, reads the stored session and caches, sets `loaded`.
    QCoro::Task<void> load();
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
    /// Resolves to {"accountNumber", "passphrase"}, or an empty map on failure.
    Q_INVOKABLE QCoro::QmlTask passphraseSignupAsync(const QString &language,
                                                     const QString &referralCode);
    /// Resolves to true.
    Q_INVOKABLE QCoro::QmlTask adoptSessionAsync(const QString &accessToken,
                                                 const QString &refreshToken,
                                                 const QDateTime &expiresAt);
    Q_INVOKABLE void clearLoginError();

    // QR sign-in calls (no state of their own; the screens poll).
    QCoro::Task<QrLoginStart> qrStart();
    QCoro::Task<QrLoginPoll> qrPoll(QString nonce);

    // Session.
    /// Runs `call` with a valid access token: refreshed 60 s before expiry and once after a
    /// 401. Raises AuthException "not_logged_in" (401) without a session or a service.
    template <typename T>
    QCoro::Task<T> withAccessToken(std::function<QCoro::Task<T>(QString accessToken)> call);
    /// Ends the session: local wipe first, the server told in the background.
    QCoro::Task<void> logout();
    Q_INVOKABLE QCoro::QmlTask logoutAsync();
    /// Wipes all local account state; does not notify.
    QCoro::Task<void> clearSessionLocal();
    /// The new session (single flight); raises its failure.
    QCoro::Task<Session> refreshSession();
    /// Whether a background refresh's authentication failure should end the session.
    QCoro::Task<bool> authRejectionShouldLogout();
    /// False only for "reconnecting".
    [[nodiscard]] static bool authRejectionIsGenuineForState(const QString &state);
    /// "server_error", "network_error" or "unexpected_error"; logs the failure.
    [[nodiscard]] static QString classifyTransportError(std::exception_ptr error,
                                                        const QString &operation);

    // Account record and configuration.
    QCoro::Task<void> refreshMe();
    QCoro::Task<void> refreshConfig();
    Q_INVOKABLE QCoro::QmlTask refreshMeAsync();
    Q_INVOKABLE QCoro::QmlTask refreshConfigAsync();
    Q_INVOKABLE void startConfigStream();
    Q_INVOKABLE void stopConfigStream();

    // Locations.
    QCoro::Task<QList<LocationCountry>> ensureLocations(bool force = false);
    /// Resolves to the countries list (as the `locations` property); empty on failure.
    Q_INVOKABLE QCoro::QmlTask ensureLocationsAsync(bool force = false);
    void setLocationSelection(const LocationSelection &selection);
    Q_INVOKABLE void setLocationSelection(const QVariantMap &selection);
    [[nodiscard]] std::optional<LocationPath> findLocationPathByHost(const QString &host) const;
    /// {"country", "city", "server"} maps; empty when the host is not in the cached list.
    Q_INVOKABLE QVariantMap lookupLocationPathByHost(const QString &host) const;

    // Resource wrappers.
    QCoro::Task<QList<TunnelDevice>> listDevices();
    QCoro::Task<bool> deleteDevice(QString id);
    QCoro::Task<QList<DeviceSession>> listSessions();
    QCoro::Task<bool> revokeSession(QString id);
    QCoro::Task<bool> approveQrLogin(QString deviceLabel, QString nonce);
    QCoro::Task<UsageReport> getUsage(QString period);
    QCoro::Task<QList<UsageByNode>> getUsageByNode(QString period);
    QCoro::Task<std::optional<ReferralsInfo>> getReferrals();
    QCoro::Task<std::optional<ReferralPreview>> previewReferral(QString code);
    QCoro::Task<void> attachEmail(QString email, QString password);
    QCoro::Task<void> detachEmail();
    QCoro::Task<QString> attachPassphrase();
    QCoro::Task<void> detachPassphrase();
    QCoro::Task<void> deleteAccount();
    QCoro::Task<std::optional<QJsonObject>> fetchPolicyPref();
    QCoro::Task<void> savePolicyOverlay(QJsonArray overlay);

    // QML forms of the wrappers. Raising operations reject their QmlTask: the callback gets
    // an object {"ok": false, "error": code}; success gives {"ok": true, "value": ...}.
    Q_INVOKABLE QCoro::QmlTask listDevicesAsync();
    Q_INVOKABLE QCoro::QmlTask deleteDeviceAsync(const QString &id);
    Q_INVOKABLE QCoro::QmlTask listSessionsAsync();
    Q_INVOKABLE QCoro::QmlTask revokeSessionAsync(const QString &id);
    Q_INVOKABLE QCoro::QmlTask approveQrLoginAsync(const QString &deviceLabel,
                                                   const QString &nonce);
    Q_INVOKABLE QCoro::QmlTask qrStartAsync();
    Q_INVOKABLE QCoro::QmlTask qrPollAsync(const QString &nonce);
    Q_INVOKABLE QCoro::QmlTask getUsageAsync(const QString &period);
    Q_INVOKABLE QCoro::QmlTask getUsageByNodeAsync(const QString &period);
    Q_INVOKABLE QCoro::QmlTask getReferralsAsync();
    Q_INVOKABLE QCoro::QmlTask previewReferralAsync(const QString &code);
    Q_INVOKABLE QCoro::QmlTask attachEmailAsync(const QString &email, const QString &password);
    Q_INVOKABLE QCoro::QmlTask detachEmailAsync();
    Q_INVOKABLE QCoro::QmlTask attachPassphraseAsync();
    Q_INVOKABLE QCoro::QmlTask detachPassphraseAsync();
    Q_INVOKABLE QCoro::QmlTask deleteAccountAsync();
    Q_INVOKABLE QCoro::QmlTask fetchPolicyPrefAsync();
    Q_INVOKABLE QCoro::QmlTask savePolicyOverlayAsync(const QJsonArray &overlay);

    /// The error code a QML caller sees for a failure: the Auth or Api code, or the
    /// classification of anything else.
    [[nodiscard]] static QString errorCode(std::exception_ptr error);

    /// The QML singleton is the root's instance.
    static void setInstance(AccountProvider *instance);
    static AccountProvider *create(QQmlEngine *, QJSEngine *);

Q_SIGNALS:
    void changed();
    /// The local state was wiped: holders with per-account state (the policy scope) clear
    /// theirs.
    void localStateCleared();
    /// The event stream will be opened again after this wait.
    void configStreamRetryScheduled(qint64 waitMs);
    void tunnelTokenChanged(const QString &token);

private:
    using SessionCall = std::function<QCoro::Task<Session>(AccountService &, DeviceIdentity)>;
    QCoro::Task<bool> signIn(QString operation, SessionCall call);
    QCoro::Task<void> installSession(Session session);
    QCoro::Task<void> resetConfigCache();
    QCoro::Task<void> pullMe();
    /// A background refresh's authentication failure: sign out once it is confirmed.
    QCoro::Task<void> handleAuthRejection();
    QCoro::Task<Session> refreshWithRecovery(QString refreshToken);
    QCoro::Task<Session> refreshAndInstall(quint64 generation, quint64 seq, QString refreshToken);
    QCoro::Task<void> openConfigStream();
    QCoro::Task<QList<LocationCountry>> fetchLocations(quint64 generation);
    QCoro::Task<ClientConfigBlob> fetchConfig(LocationSelection selection,
                                              std::optional<QString> etag);
    void scheduleConfigStreamReconnect();
    void dropStream();
    void createService();
    /// Cancels the service's open calls and lets it go (they hold it until they end).
    void dropService();
    /// The tunnel's token follows the session, and nothing else.
    void publishAccessToken();
    void readCaches();
    void storeConfigCache(const QJsonObject &document);
    void pushPolicyOverlay(bool disabled, const QJsonArray &overlay);
    [[nodiscard]] QString connectionState() const;
    [[nodiscard]] QDateTime now() const;
    [[nodiscard]] qint64 nowMs() const;
    void notify() { Q_EMIT changed(); }
    void markConfigLoaded();

    QStringList m_serverFronts;
    Preferences *m_preferences;
    SecureStorage *m_secure;
    DeviceIdService *m_deviceIds;
    DataSealer *m_sealer;
    AccountProviderSettings m_settings;
    const Clock *m_clock;
    SessionStore m_store;
    QPointer<KorvanBridge> m_bridge;
    std::function<QString()> m_connectionStateReader;
    std::function<void(bool, const QString &)> m_overlaySink;

    std::optional<QString> m_serverUrl;
    std::shared_ptr<AccountService> m_service;
    quint64 m_refreshSeq = 0;
    quint64 m_refreshInFlightSeq = 0;
    std::optional<Session> m_session;
    QString m_tunnelToken;
    /// Bumped whenever the session is replaced or removed: late results of older sessions are
    /// dropped.
    quint64 m_sessionGeneration = 0;
    std::optional<SharedTask<Session>> m_refreshInFlight;
    std::optional<qint64> m_authRejectedSinceMs;
    bool m_loaded = false;
    bool m_busy = false;
    std::optional<QString> m_loginError;
    std::optional<MeResponse> m_me;
    std::optional<QJsonObject> m_config;
    std::optional<QString> m_configEtag;
    bool m_configLoaded = false;
    quint64 m_configRefreshSeq = 0;
    quint64 m_selectionGeneration = 0;
    LocationSelection m_selection;
    std::optional<QList<LocationCountry>> m_locations;
    std::optional<SharedTask<QList<LocationCountry>>> m_locationsInFlight;
    quint64 m_locationsGeneration = 0;

    bool m_streamWanted = false;
    bool m_streamOpening = false;
    std::unique_ptr<ConfigEventStream> m_stream;
    QTimer m_streamRetry;
    qint64 m_streamBackoffMs = 1000;

    static inline QPointer<AccountProvider> s_instance;
};

#include "accountprovider_impl.h"
