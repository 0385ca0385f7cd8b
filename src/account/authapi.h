#pragma once

#include "deviceidentity.h"
#include "httptypes.h"
#include "session.h"

#include <QDateTime>
#include <QLocale>

class Clock;

struct PassphraseSignupResult {
    Session session;
    QString accountNumber;
    /// The only time the client ever holds a new anonymous account's passphrase.
    QString passphrase;
};

struct QrLoginStart {
    QString nonce;
    QDateTime expiresAt; // UTC
};

struct QrLoginPoll {
    enum class Status { Pending, Approved, Expired, Rejected };
    Status status = Status::Pending;
    std::optional<Session> session; // only when approved

    static QrLoginPoll pending() { return {Status::Pending, std::nullopt}; }
    static QrLoginPoll approved(Session s) { return {Status::Approved, std::move(s)}; }
    static QrLoginPoll expired() { return {Status::Expired, std::nullopt}; }
    static QrLoginPoll rejected() { return {Status::Rejected, std::nullopt}; }
};

/// The authentication endpoints: stateless request builders that turn each status into a
/// result or an ApiException / AuthException. Nothing is retried here.
class AuthApi {
public:
    /// The "device_label" of every sign-in from this client.
    static constexpr char deviceLabel[] = "Windows";

    AuthApi(QString baseUrl, HttpTransport *transport, const Clock *clock = nullptr);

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

    /// The "language" value: the locale's language code when it is en, ru, zh or fa, else "".
    [[nodiscard]] static QString signInLanguage(const QLocale &locale);
    /// The "referral_code" value: trimmed and upper-cased.
    [[nodiscard]] static QString referralCodeValue(const QString &field);

    struct Answer {
        int status = 0;
        QByteArray body;
    };

private:
    QCoro::Task<Answer> post(QString path, TextFields fields, QString bearer = QString());
    QCoro::Task<Session> signIn(QString path, TextFields fields, QList<int> invalidCredentials,
                                QList<int> expiredHandoff = {});

    QString m_baseUrl;
    HttpTransport *m_transport;
    const Clock *m_clock;
};
