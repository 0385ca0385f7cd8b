#include "authapi.h"

#include "account/accountlog.h"
#include "apierrors.h"
#include "platform/clock.h"
#include "platform/failuretext.h"
#include "platform/wholenumber.h"

#include <cmath>

namespace {

TextFields withIdentity(TextFields fields, const DeviceIdentity &identity)
{
    fields.append(identity.toJson());
    return fields;
}

QPair<QString, QString> field(const char *key, const QString &value)
{
    return {QString::fromLatin1(key), value};
}

QPair<QString, QString> label()
{
    return field("device_label", QString::fromLatin1(AuthApi::deviceLabel));
}

} // namespace

AuthApi::AuthApi(QString baseUrl, HttpTransport *transport, const Clock *clock)
    : m_baseUrl(std::move(baseUrl)), m_transport(transport),
      m_clock(clock ? clock : Clock::system())
{}

QString AuthApi::signInLanguage(const QLocale &locale)
{
    const QString code = QLocale::languageToCode(locale.language()).toLower();
    static const QStringList sent{QStringLiteral("en"), QStringLiteral("ru"), QStringLiteral("zh"),
                                  QStringLiteral("fa")};
    return sent.contains(code) ? code : QString();
}

QString AuthApi::referralCodeValue(const QString &text)
{
    return text.trimmed().toUpper();
}

QCoro::Task<AuthApi::Answer> AuthApi::post(QString path, TextFields fields, QString bearer)
{
    HttpRequest request;
    request.method = "POST";
    request.url = QUrl(m_baseUrl + path);
    request.setHeader("Content-Type", "application/json");
    if (!bearer.isEmpty())
        request.setHeader("Authorization", "Bearer " + bearer.toUtf8());
    request.body = jsonObjectText(fields);
    HttpResponse response = co_await m_transport->send(std::move(request));
    QByteArray body = co_await response.readAll();
    co_return Answer{response.status(), std::move(body)};
}

QCoro::Task<Session> AuthApi::signIn(QString path, TextFields fields, QList<int> invalidCredentials,
                                     QList<int> expiredHandoff)
{
    const Answer answer = co_await post(path, std::move(fields));
    if (invalidCredentials.contains(answer.status))
        throw AuthException(QStringLiteral("invalid_credentials"), answer.status);
    if (answer.status == 403)
        throw AuthException(QStringLiteral("device_limit_reached"), 403);
    if (expiredHandoff.contains(answer.status))
        throw AuthException(QStringLiteral("handoff_expired"), answer.status);
    ensureOk(answer.status, answer.body);
    co_return Session::fromJson(decodeObject(answer.body), *m_clock);
}

QCoro::Task<Session> AuthApi::login(DeviceIdentity identity, QString email, QString language,
                                    QString password)
{
    TextFields f{field("email", email), field("password", password), label(),
                 field("language", language)};
    // Built before the await: GCC 12 rejects a braced list in a statement with a co_await (see
    // platform/timelimit.h).
    const QList<int> invalid{401};
    Session s =
        co_await signIn(QString::fromLatin1("/v1/auth/login"), withIdentity(f, identity), invalid);
    co_return s;
}

QCoro::Task<Session> AuthApi::registerAccount(DeviceIdentity identity, QString email,
                                              QString language, QString password,
                                              QString referralCode)
{
    TextFields f{field("email", email), field("password", password), label(),
                 field("language", language), field("referral_code", referralCode)};
    const Answer answer =
        co_await post(QString::fromLatin1("/v1/auth/register"), withIdentity(f, identity));
    if (answer.status == 409)
        throw AuthException(QStringLiteral("email_taken"), 409);
    if (answer.status == 400) {
        // The server's own words never reach the user; only these two cases are told apart.
        const bool password =
            QString::fromUtf8(answer.body).toLower().contains(QLatin1String("password"));
        throw AuthException(
            password ? QStringLiteral("weak_password") : QStringLiteral("invalid_input"), 400);
    }
    if (answer.status == 403)
        throw AuthException(QStringLiteral("device_limit_reached"), 403);
    ensureOk(answer.status, answer.body);
    co_return Session::fromJson(decodeObject(answer.body), *m_clock);
}

QCoro::Task<Session> AuthApi::oauthGoogle(DeviceIdentity identity, QString idToken,
                                          QString language, QString referralCode)
{
    TextFields f{field("id_token", idToken), label(), field("language", language),
                 field("referral_code", referralCode)};
    const Answer answer =
        co_await post(QString::fromLatin1("/v1/auth/oauth/google"), withIdentity(f, identity));
    if (answer.status == 401)
        throw AuthException(QStringLiteral("invalid_credentials"), 401);
    if (answer.status == 403)
        throw AuthException(QStringLiteral("device_limit_reached"), 403);
    if (answer.status == 503)
        throw AuthException(QStringLiteral("google_signin_unavailable"), 503);
    ensureOk(answer.status, answer.body);
    co_return Session::fromJson(decodeObject(answer.body), *m_clock);
}

QCoro::Task<Session> AuthApi::exchangeHandoff(DeviceIdentity identity, QString token)
{
    TextFields f{field("token", token), label()};
    const QList<int> expired{404, 410};
    Session s = co_await signIn(QString::fromLatin1("/v1/auth/web-handoff/exchange"),
                                withIdentity(f, identity), QList<int>(), expired);
    co_return s;
}

QCoro::Task<Session> AuthApi::passphraseLogin(QString accountNumber, DeviceIdentity identity,
                                              QString language, QString passphrase)
{
    TextFields f{field("account_number", accountNumber), field("passphrase", passphrase), label(),
                 field("language", language)};
    const QList<int> invalid{401};
    Session s = co_await signIn(QString::fromLatin1("/v1/auth/passphrase/login"),
                                withIdentity(f, identity), invalid);
    co_return s;
}

QCoro::Task<PassphraseSignupResult>
AuthApi::passphraseSignup(DeviceIdentity identity, QString language, QString referralCode)
{
    // The server generates the passphrase; the key is still sent, empty.
    TextFields f{field("passphrase", QString()), label(), field("language", language),
                 field("referral_code", referralCode)};
    const Answer answer =
        co_await post(QString::fromLatin1("/v1/auth/passphrase/signup"), withIdentity(f, identity));
    if (answer.status == 403)
        throw AuthException(QStringLiteral("device_limit_reached"), 403);
    ensureOk(answer.status, answer.body);
    const QJsonObject o = decodeObject(answer.body);
    PassphraseSignupResult r;
    r.session = Session::fromJson(o, *m_clock);
    r.accountNumber = requiredText(o, "account_number");
    r.passphrase = requiredText(o, "passphrase");
    co_return r;
}

QCoro::Task<QrLoginStart> AuthApi::qrStart(DeviceIdentity identity)
{
    const TextFields f{label()};
    const Answer answer =
        co_await post(QString::fromLatin1("/v1/auth/qr/start"), withIdentity(f, identity));
    if (answer.status == 429)
        throw ApiException(QStringLiteral("qr_start_rate_limited"), 429);
    if (answer.status == 404)
        throw ApiException(QStringLiteral("qr_not_supported"), 404);
    ensureOk(answer.status, answer.body);
    const QJsonObject o = decodeObject(answer.body);
    QrLoginStart start;
    start.nonce = requiredText(o, "nonce");
    const std::optional<qint64> expires =
        WholeNumber::truncatedFromJson(o.value(QLatin1String("expires_at")));
    if (!expires)
        throw DecodeError("missing or non-numeric \"expires_at\"");
    start.expiresAt = QDateTime::fromSecsSinceEpoch(*expires, Qt::UTC);
    co_return start;
}

QCoro::Task<QrLoginPoll> AuthApi::qrPoll(QString nonce)
{
    HttpRequest request;
    request.url =
        QUrl::fromEncoded((m_baseUrl + QString::fromLatin1("/v1/auth/qr/poll?nonce=")).toUtf8() +
                          QUrl::toPercentEncoding(nonce));
    request.setHeader("Content-Type", "application/json");
    HttpResponse response = co_await m_transport->send(std::move(request));
    const QByteArray body = co_await response.readAll();
    const int status = response.status();
    if (status == 200)
        co_return QrLoginPoll::approved(Session::fromJson(decodeObject(body), *m_clock));
    if (status == 202)
        co_return QrLoginPoll::pending();
    if (status == 401)
        co_return QrLoginPoll::rejected();
    if (status == 410)
        co_return QrLoginPoll::expired();
    ensureOk(status, body);
    co_return QrLoginPoll::pending();
}

QCoro::Task<void> AuthApi::qrApprove(QString accessToken, QString deviceLabelText, QString nonce)
{
    const TextFields f{field("nonce", nonce), field("device_label", deviceLabelText)};
    const Answer answer = co_await post(QString::fromLatin1("/v1/auth/qr/approve"), f, accessToken);
    if (answer.status == 409)
        throw ApiException(QStringLiteral("qr_nonce_used"), 409);
    if (answer.status == 410)
        throw ApiException(QStringLiteral("qr_nonce_expired"), 410);
    if (answer.status == 429)
        throw ApiException(QStringLiteral("qr_approve_rate_limited"), 429);
    ensureOk(answer.status, answer.body);
}

QCoro::Task<Session> AuthApi::refresh(QString refreshToken)
{
    const TextFields f{field("refresh_token", refreshToken)};
    const Answer answer = co_await post(QString::fromLatin1("/v1/auth/refresh"), f);
    if (answer.status == 401)
        throw AuthException(QStringLiteral("refresh_rejected"), 401);
    ensureOk(answer.status, answer.body);
    co_return Session::fromJson(decodeObject(answer.body), *m_clock);
}

QCoro::Task<void> AuthApi::logout(QString refreshToken)
{
    try {
        const TextFields f{field("refresh_token", refreshToken)};
        const Answer answer = co_await post(QString::fromLatin1("/v1/auth/logout"), f);
        Q_UNUSED(answer);
    } catch (...) {
        // The local sign-out has already happened; the server hears of it if it can.
        qCDebug(lcAccount).noquote()
            << "server logout failed:" << failureText(std::current_exception());
    }
}
