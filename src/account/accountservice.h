#pragma once

#include "authapi.h"
#include "configeventstream.h"
#include "records.h"

#include <QJsonArray>
#include <QStringList>
#include <chrono>
#include <memory>

class Clock;
class QNetworkAccessManager;
class UserAgentClient;
class FailoverHttpClient;

/// How the service reaches the network; tests shorten the limits.
struct AccountServiceOptions {
    QNetworkAccessManager *network = nullptr;
    std::chrono::milliseconds headerLimit = std::chrono::seconds(15);
    BodyLimits bodyLimits;
    const Clock *clock = nullptr;
};

/// Every call of the account API: stateless request builders over one transport (the
/// user-agent client, or failover between the base URL and the fronts when any are set).
///
/// Owned through a shared pointer, each call keeps the service (transport and network manager
/// with it) alive until it ends, so an owner may drop the service with calls open; `cancel()`
/// makes those calls end at once.
class AccountService : public std::enable_shared_from_this<AccountService> {
public:
    AccountService(QString baseUrl, QStringList fronts, AccountServiceOptions options = {});
    ~AccountService();
    AccountService(const AccountService &) = delete;
    AccountService &operator=(const AccountService &) = delete;

    [[nodiscard]] const QString &baseUrl() const { return m_baseUrl; }
    [[nodiscard]] HttpTransport *transport() const { return m_transport; }
    /// The failover client, or none when no fronts are set.
    [[nodiscard]] FailoverHttpClient *failover() const { return m_failover.get(); }
    [[nodiscard]] AuthApi &auth() { return *m_auth; }

    /// Ends every open call with a Cancelled client error and refuses new ones.
    void cancel();

    /// "Content-Type" and "Authorization: Bearer {token}".
    [[nodiscard]] static QList<QPair<QByteArray, QByteArray>> authHeaders(const QString &token);
    /// One path segment: "/", "?", "#" and "%" cannot change the target. Raises ApiException
    /// "invalid_id" for "", "." and "..": Qt resolves them as path steps however they are
    /// encoded, so they would name the collection or its parent.
    [[nodiscard]] static QByteArray pathSegment(const QString &value);
    /// The configuration request's URL for a selection (no "?" without values).
    [[nodiscard]] QUrl configUrl(const LocationSelection &selection) const;

    // Authentication.
    QCoro::Task<Session> login(DeviceIdentity identity, QString email, QString language,
                               QString password);
    QCoro::Task<Session> registerAccount(DeviceIdentity identity, QString email, QString language,
                                         QString password, QString referralCode);
    QCoro::Task<Session> oauthGoogle(DeviceIdentity identity, QString idToken, QString language,
                                     QString referralCode);
    QCoro::Task<Session> exchangeHandoff(DeviceIdentity identity, QString token);
    QCoro::Task<Session> passphraseLogin(QString accountNumber, DeviceIdentity identity,
                                         QString language, QString passphrase);
    QCoro::Task<PassphraseSignupResult> passphraseSignup(DeviceIdentity identity, QString language,
                                                         QString referralCode);
    QCoro::Task<QrLoginStart> qrStart(DeviceIdentity identity);
    QCoro::Task<QrLoginPoll> qrPoll(QString nonce);
    QCoro::Task<void> qrApprove(QString accessToken, QString label, QString nonce);
    QCoro::Task<Session> refresh(QString refreshToken);
    /// Never raises.
    QCoro::Task<void> logout(QString refreshToken);

    // Account resources.
    QCoro::Task<MeResponse> getMe(QString accessToken);
    QCoro::Task<ClientConfigBlob> getConfig(QString accessToken, LocationSelection selection,
                                            std::optional<QString> etag);
    /// Not yet listening; the caller owns it. A line longer than `lineLimit` ends it.
    [[nodiscard]] std::unique_ptr<ConfigEventStream> streamConfigEvents(const QString &accessToken,
                                                                        qsizetype lineLimit);
    QCoro::Task<QList<TunnelDevice>> listDevices(QString accessToken);
    QCoro::Task<void> deleteDevice(QString accessToken, QString id);
    QCoro::Task<QList<DeviceSession>> listSessions(QString accessToken);
    QCoro::Task<void> revokeSession(QString accessToken, QString id);
    QCoro::Task<UsageReport> getUsage(QString accessToken, QString period);
    QCoro::Task<QList<UsageByNode>> getUsageByNode(QString accessToken, QString period);
    QCoro::Task<QList<LocationCountry>> getLocations();
    QCoro::Task<ReferralsInfo> getReferrals(QString accessToken);
    QCoro::Task<ReferralPreview> previewReferral(QString code);
    QCoro::Task<QJsonObject> getPolicy(QString accessToken);
    QCoro::Task<void> updatePolicy(QString accessToken, QString overrideProfile, bool disabled,
                                   QJsonArray overlay);
    QCoro::Task<void> attachEmail(QString accessToken, QString email, QString password);
    QCoro::Task<void> detachEmail(QString accessToken);
    /// The server-generated passphrase ("" when the answer has none).
    QCoro::Task<QString> attachPassphrase(QString accessToken);
    QCoro::Task<void> detachPassphrase(QString accessToken);
    QCoro::Task<void> deleteAccount(QString accessToken);

    struct Answer {
        int status = 0;
        QByteArray body;
        QByteArray etag;
        bool hasEtag = false;
    };

private:
    /// What a running call holds: the service itself when it is shared, else nothing (its
    /// owner then keeps it alive).
    [[nodiscard]] std::shared_ptr<const AccountService> hold() const
    {
        return weak_from_this().lock();
    }
    QCoro::Task<Answer> call(QByteArray method, QUrl url, QString bearer, QByteArray body = {},
                             bool json = true);
    [[nodiscard]] QUrl url(const QString &path) const;

    QString m_baseUrl;
    std::unique_ptr<UserAgentClient> m_client;
    std::unique_ptr<FailoverHttpClient> m_failover;
    HttpTransport *m_transport = nullptr;
    std::unique_ptr<AuthApi> m_auth;
};
