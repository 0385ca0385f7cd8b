/*
 * Builds and sends every account API request over one transport chosen at construction: the
 * user-agent client itself, or a failover client wrapping it when any non-blank fronts are given.
 * Authentication calls pass straight to AuthApi. Most resource calls go through call(), which
 * sends the request, reads the whole body and keeps the status and etag; ensureOk then checks the
 * status before decodeObject turns the body into a record. Each call takes hold() first, so a
 * shared-owned service outlives its running calls. Targets are built by concatenating onto the
 * base URL, and pathSegment or percent-encoding guards the values placed into paths and queries.
 */
#include "accountservice.h"

#include "apierrors.h"
#include "failoverhttpclient.h"
#include "jsontext.h"
#include "useragentclient.h"

#include <QJsonDocument>
#include <QUrlQuery>

AccountService::AccountService(QString baseUrl, QStringList fronts, AccountServiceOptions options)
    : m_baseUrl(std::move(baseUrl))
{
    // The user-agent client is created first because the failover client and cancel() both use it.
    // AuthApi is built last because it needs whichever transport was chosen.
    m_client =
        std::make_unique<UserAgentClient>(options.network, options.headerLimit, options.bodyLimits);
    // Fronts that are empty or only whitespace are dropped. If none remain, requests go straight
    // through the user-agent client.
    QStringList kept;
    for (const QString &f : std::as_const(fronts))
        if (!f.trimmed().isEmpty())
            kept.append(f);
    if (kept.isEmpty()) {
        m_transport = m_client.get();
    } else {
        m_failover = std::make_unique<FailoverHttpClient>(kept, m_client.get(), m_baseUrl);
        m_transport = m_failover.get();
    }
    m_auth = std::make_unique<AuthApi>(m_baseUrl, m_transport, options.clock);
}

// Defaulted here, where the forward-declared member types are complete. Members are destroyed in
// reverse order, so AuthApi and the failover client go before the client they point at.
AccountService::~AccountService() = default;

void AccountService::cancel()
{
    // This one client is enough even with failover, since the failover client was built over it.
    m_client->cancelAll();
}

QList<QPair<QByteArray, QByteArray>> AccountService::authHeaders(const QString &token)
{
    // Content-Type is set even for GET and DELETE. An empty token yields a bare "Bearer ".
    return {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + token.toUtf8()}};
}

QByteArray AccountService::pathSegment(const QString &value)
{
    // Only these exact values are refused; "..." or " ." pass and are encoded. Example: "a/b"
    // becomes "a%2Fb", so it stays one segment.
    if (value.isEmpty() || value == QLatin1String(".") || value == QLatin1String(".."))
        throw ApiException(QStringLiteral("invalid_id"), 0);
    return QUrl::toPercentEncoding(value);
}

QUrl AccountService::url(const QString &path) const
{
    return QUrl(m_baseUrl + path);
}

QUrl AccountService::configUrl(const LocationSelection &selection) const
{
    // The table fixes the order of the query parameters. Each one is added only when it is set and
    // non-empty. Example: country "de" and city "Berlin" give "?country=de&city=Berlin".
    const std::pair<const char *, const std::optional<QString> *> params[] = {
        {"country", &selection.country},      {"city", &selection.city},
        {"server_id", &selection.server},     {"entry_country", &selection.entryCountry},
        {"entry_city", &selection.entryCity}, {"entry_server_id", &selection.entryServer},
    };
    QByteArray query;
    for (const auto &[key, value] : params) {
        if (!*value || (*value)->isEmpty())
            continue;
        if (!query.isEmpty())
            query += '&';
        query += key;
        query += '=';
        query += QUrl::toPercentEncoding(**value);
    }
    QByteArray text = (m_baseUrl + QStringLiteral("/v1/me/config")).toUtf8();
    if (!query.isEmpty())
        text += '?' + query;
    // fromEncoded takes the encoding built here as it stands rather than encoding it again.
    return QUrl::fromEncoded(text);
}

QCoro::Task<AccountService::Answer> AccountService::call(QByteArray method, QUrl target,
                                                         QString bearer, QByteArray body, bool json)
{
    HttpRequest request;
    request.method = method;
    request.url = target;
    // With a bearer, the request gets both auth headers. Without one, json adds only Content-Type,
    // and json=false sends no headers at all.
    if (!bearer.isEmpty())
        request.headers = authHeaders(bearer);
    else if (json)
        request.setHeader("Content-Type", "application/json");
    request.body = body;
    HttpResponse response = co_await m_transport->send(std::move(request));
    // The body is read whatever the status, so ensureOk can report the server's error text.
    QByteArray text = co_await response.readAll();
    Answer answer;
    answer.status = response.status();
    answer.body = std::move(text);
    // reply() may be null, so it is checked before its headers are read. hasEtag tells an absent
    // etag from an empty one.
    if (response.reply() && response.reply()->hasRawHeader("etag")) {
        answer.hasEtag = true;
        answer.etag = response.header("etag");
    }
    co_return answer;
}

// --- authentication: the request builders live in AuthApi ---

QCoro::Task<Session> AccountService::login(DeviceIdentity identity, QString email, QString language,
                                           QString password)
{
    // hold() is taken before the first suspension, so the service stays alive until AuthApi's call
    // ends.
    const auto held = hold();
    Session s = co_await m_auth->login(identity, email, language, password);
    co_return s;
}

QCoro::Task<Session> AccountService::registerAccount(DeviceIdentity identity, QString email,
                                                     QString language, QString password,
                                                     QString referralCode)
{
    const auto held = hold();
    Session s = co_await m_auth->registerAccount(identity, email, language, password, referralCode);
    co_return s;
}

QCoro::Task<Session> AccountService::oauthGoogle(DeviceIdentity identity, QString idToken,
                                                 QString language, QString referralCode)
{
    const auto held = hold();
    Session s = co_await m_auth->oauthGoogle(identity, idToken, language, referralCode);
    co_return s;
}

QCoro::Task<Session> AccountService::exchangeHandoff(DeviceIdentity identity, QString token)
{
    const auto held = hold();
    Session s = co_await m_auth->exchangeHandoff(identity, token);
    co_return s;
}

QCoro::Task<Session> AccountService::passphraseLogin(QString accountNumber, DeviceIdentity identity,
                                                     QString language, QString passphrase)
{
    const auto held = hold();
    Session s = co_await m_auth->passphraseLogin(accountNumber, identity, language, passphrase);
    co_return s;
}

QCoro::Task<PassphraseSignupResult>
AccountService::passphraseSignup(DeviceIdentity identity, QString language, QString referralCode)
{
    const auto held = hold();
    PassphraseSignupResult r = co_await m_auth->passphraseSignup(identity, language, referralCode);
    co_return r;
}

QCoro::Task<QrLoginStart> AccountService::qrStart(DeviceIdentity identity)
{
    const auto held = hold();
    QrLoginStart r = co_await m_auth->qrStart(identity);
    co_return r;
}

QCoro::Task<QrLoginPoll> AccountService::qrPoll(QString nonce)
{
    const auto held = hold();
    QrLoginPoll r = co_await m_auth->qrPoll(nonce);
    co_return r;
}

QCoro::Task<void> AccountService::qrApprove(QString accessToken, QString label, QString nonce)
{
    const auto held = hold();
    co_await m_auth->qrApprove(accessToken, label, nonce);
}

QCoro::Task<Session> AccountService::refresh(QString refreshToken)
{
    const auto held = hold();
    Session s = co_await m_auth->refresh(refreshToken);
    co_return s;
}

QCoro::Task<void> AccountService::logout(QString refreshToken)
{
    const auto held = hold();
    co_await m_auth->logout(refreshToken);
}

// --- account resources ---

QCoro::Task<MeResponse> AccountService::getMe(QString accessToken)
{
    const auto held = hold();
    const QUrl target = url(QStringLiteral("/v1/me"));
    const Answer a = co_await call("GET", target, accessToken);
    // The status is checked before decoding, so an error answer is never parsed as a record.
    ensureOk(a.status, a.body);
    co_return MeResponse::fromJson(decodeObject(a.body));
}

QCoro::Task<ClientConfigBlob> AccountService::getConfig(QString accessToken,
                                                        LocationSelection selection,
                                                        std::optional<QString> etag)
{
    const auto held = hold();
    // Sent without call() so the If-None-Match header can be added to the request.
    HttpRequest request;
    request.url = configUrl(selection);
    request.headers = authHeaders(accessToken);
    if (etag)
        request.setHeader("If-None-Match", etag->toUtf8());
    HttpResponse response = co_await m_transport->send(std::move(request));
    const QByteArray body = co_await response.readAll();
    ClientConfigBlob blob;
    // 304 means the cached config is still current. The blob then carries no config and the etag
    // that was sent, so the caller keeps what it has.
    if (response.status() == 304) {
        blob.etag = etag;
        co_return blob;
    }
    ensureOk(response.status(), body);
    blob.config = decodeObject(body);
    // On a 200 answer without an etag header, the blob's etag stays unset, and the next request
    // sends no If-None-Match.
    if (response.reply() && response.reply()->hasRawHeader("etag"))
        blob.etag = QString::fromUtf8(response.header("etag"));
    co_return blob;
}

std::unique_ptr<ConfigEventStream> AccountService::streamConfigEvents(const QString &accessToken,
                                                                      qsizetype lineLimit)
{
    HttpRequest request;
    request.url = url(QStringLiteral("/v1/me/config/stream"));
    request.headers = authHeaders(accessToken);
    request.setHeader("Accept", "text/event-stream");
    request.setHeader("Cache-Control", "no-cache");
    // The stream receives hold(), so the service lives as long as the stream keeps it, not only
    // for one call.
    return std::make_unique<ConfigEventStream>(m_transport, std::move(request), lineLimit, nullptr,
                                               hold());
}

QCoro::Task<QList<TunnelDevice>> AccountService::listDevices(QString accessToken)
{
    const auto held = hold();
    const QUrl target = url(QStringLiteral("/v1/me/devices"));
    const Answer a = co_await call("GET", target, accessToken);
    ensureOk(a.status, a.body);
    co_return readObjectList<TunnelDevice>(decodeObject(a.body), "devices");
}

QCoro::Task<void> AccountService::deleteDevice(QString accessToken, QString id)
{
    const auto held = hold();
    // pathSegment raises "invalid_id" before any request is sent, and it keeps an id such as "a/b"
    // from reaching another path.
    const QUrl target = QUrl::fromEncoded((m_baseUrl + QStringLiteral("/v1/me/devices/")).toUtf8() +
                                          pathSegment(id));
    const Answer a = co_await call("DELETE", target, accessToken);
    ensureOk(a.status, a.body);
}

QCoro::Task<QList<DeviceSession>> AccountService::listSessions(QString accessToken)
{
    const auto held = hold();
    const QUrl target = url(QStringLiteral("/v1/me/sessions"));
    const Answer a = co_await call("GET", target, accessToken);
    ensureOk(a.status, a.body);
    co_return readObjectList<DeviceSession>(decodeObject(a.body), "sessions");
}

QCoro::Task<void> AccountService::revokeSession(QString accessToken, QString id)
{
    const auto held = hold();
    const QUrl target = QUrl::fromEncoded(
        (m_baseUrl + QStringLiteral("/v1/me/sessions/")).toUtf8() + pathSegment(id));
    const Answer a = co_await call("DELETE", target, accessToken);
    ensureOk(a.status, a.body);
}

QCoro::Task<UsageReport> AccountService::getUsage(QString accessToken, QString period)
{
    const auto held = hold();
    // The period is percent-encoded into the query. An empty period still sends "period=".
    const QUrl target =
        QUrl::fromEncoded((m_baseUrl + QStringLiteral("/v1/me/usage?period=")).toUtf8() +
                          QUrl::toPercentEncoding(period));
    const Answer a = co_await call("GET", target, accessToken);
    ensureOk(a.status, a.body);
    co_return UsageReport::fromJson(decodeObject(a.body));
}

QCoro::Task<QList<UsageByNode>> AccountService::getUsageByNode(QString accessToken, QString period)
{
    const auto held = hold();
    const QUrl target =
        QUrl::fromEncoded((m_baseUrl + QStringLiteral("/v1/me/usage/by-node?period=")).toUtf8() +
                          QUrl::toPercentEncoding(period));
    const Answer a = co_await call("GET", target, accessToken);
    ensureOk(a.status, a.body);
    co_return readObjectList<UsageByNode>(decodeObject(a.body), "rows");
}

QCoro::Task<QList<LocationCountry>> AccountService::getLocations()
{
    const auto held = hold();
    const QUrl target = url(QStringLiteral("/v1/locations"));
    // This endpoint needs no login: with no bearer and json=false, the request carries no headers.
    const Answer a = co_await call("GET", target, QString(), QByteArray(), false);
    ensureOk(a.status, a.body);
    co_return readObjectList<LocationCountry>(decodeObject(a.body), "countries");
}

QCoro::Task<ReferralsInfo> AccountService::getReferrals(QString accessToken)
{
    const auto held = hold();
    const QUrl target = url(QStringLiteral("/v1/me/referrals"));
    const Answer a = co_await call("GET", target, accessToken);
    ensureOk(a.status, a.body);
    co_return ReferralsInfo::fromJson(decodeObject(a.body));
}

QCoro::Task<ReferralPreview> AccountService::previewReferral(QString code)
{
    const auto held = hold();
    const QUrl target = QUrl::fromEncoded(
        (m_baseUrl + QStringLiteral("/v1/referrals/preview/")).toUtf8() + pathSegment(code));
    // This call carries no login either, while the code still goes through pathSegment.
    const Answer a = co_await call("GET", target, QString(), QByteArray(), false);
    ensureOk(a.status, a.body);
    co_return ReferralPreview::fromJson(decodeObject(a.body));
}

QCoro::Task<QJsonObject> AccountService::getPolicy(QString accessToken)
{
    const auto held = hold();
    const QUrl target = url(QStringLiteral("/v1/me/policy"));
    const Answer a = co_await call("GET", target, accessToken);
    ensureOk(a.status, a.body);
    co_return decodeObject(a.body);
}

QCoro::Task<void> AccountService::updatePolicy(QString accessToken, QString overrideProfile,
                                               bool disabled, QJsonArray overlay)
{
    const auto held = hold();
    // Written by hand to keep the documented key order.
    QByteArray body = "{\"override_profile\":" +
                      QJsonDocument(QJsonArray{overrideProfile})
                          .toJson(QJsonDocument::Compact)
                          .mid(1)
                          .chopped(1) +
                      ",\"disabled\":" + (disabled ? "true" : "false") +
                      ",\"overlay\":" + QJsonDocument(overlay).toJson(QJsonDocument::Compact) + "}";
    const QUrl target = url(QStringLiteral("/v1/me/policy"));
    const Answer a = co_await call("PUT", target, accessToken, body);
    ensureOk(a.status, a.body);
}

QCoro::Task<void> AccountService::attachEmail(QString accessToken, QString email, QString password)
{
    const auto held = hold();
    const TextFields f{{QStringLiteral("email"), email}, {QStringLiteral("password"), password}};
    const QUrl target = url(QStringLiteral("/v1/me/auth/email"));
    const Answer a = co_await call("POST", target, accessToken, jsonObjectText(f));
    // 409 is mapped to its own code before ensureOk, so callers can tell it apart from other
    // errors.
    if (a.status == 409)
        throw ApiException(QStringLiteral("email_taken"), 409);
    ensureOk(a.status, a.body);
}

QCoro::Task<void> AccountService::detachEmail(QString accessToken)
{
    const auto held = hold();
    const QUrl target = url(QStringLiteral("/v1/me/auth/email"));
    const Answer a = co_await call("DELETE", target, accessToken);
    if (a.status == 409)
        throw ApiException(QStringLiteral("last_auth_method"), 409);
    ensureOk(a.status, a.body);
}

QCoro::Task<QString> AccountService::attachPassphrase(QString accessToken)
{
    const auto held = hold();
    // The request sends an empty passphrase, and the answer's "passphrase" field is what is
    // returned.
    const TextFields f{{QStringLiteral("passphrase"), QString()}};
    const QUrl target = url(QStringLiteral("/v1/me/auth/passphrase"));
    const Answer a = co_await call("POST", target, accessToken, jsonObjectText(f));
    ensureOk(a.status, a.body);
    co_return Wire::optText(decodeObject(a.body), "passphrase");
}

QCoro::Task<void> AccountService::detachPassphrase(QString accessToken)
{
    const auto held = hold();
    const QUrl target = url(QStringLiteral("/v1/me/auth/passphrase"));
    const Answer a = co_await call("DELETE", target, accessToken);
    if (a.status == 409)
        throw ApiException(QStringLiteral("last_auth_method"), 409);
    ensureOk(a.status, a.body);
}

QCoro::Task<void> AccountService::deleteAccount(QString accessToken)
{
    const auto held = hold();
    // The body confirms the deletion with the literal "DELETE", and it is sent with a DELETE
    // request.
    const TextFields f{{QStringLiteral("confirm"), QStringLiteral("DELETE")}};
    const QUrl target = url(QStringLiteral("/v1/me"));
    const Answer a = co_await call("DELETE", target, accessToken, jsonObjectText(f));
    ensureOk(a.status, a.body);
}
