#include "account/apierrors.h"
#include "account/authapi.h"
#include "account/useragentclient.h"
#include "loopbackhttp.h"
#include "support/awaittask.h"
#include "support/manualclock.h"

#include <QJsonDocument>
#include <QTest>

using TestSupport::awaitTask;

namespace {

DeviceIdentity identity()
{
    DeviceIdentity id;
    id.deviceId = QStringLiteral("dev-1");
    id.hwIdKind = QStringLiteral("cookie");
    return id;
}

const QByteArray sessionBody = R"({"access_token":"a1","refresh_token":"r1","expires_in":3600})";

// Runs one named call against the server and describes how it ended.
QString run(AuthApi &api, const QString &call)
{
    try {
        if (call == QLatin1String("login"))
            awaitTask(api.login(identity(), QStringLiteral("a@example.com"), QStringLiteral("en"),
                                QStringLiteral("pw")));
        else if (call == QLatin1String("register"))
            awaitTask(api.registerAccount(identity(), QStringLiteral("a@example.com"),
                                          QStringLiteral("en"), QStringLiteral("pw"), QString()));
        else if (call == QLatin1String("google"))
            awaitTask(api.oauthGoogle(identity(), QStringLiteral("idt"), QStringLiteral("en"),
                                      QString()));
        else if (call == QLatin1String("handoff"))
            awaitTask(api.exchangeHandoff(identity(), QStringLiteral("tok")));
        else if (call == QLatin1String("passLogin"))
            awaitTask(api.passphraseLogin(QStringLiteral("2345-6723"), identity(),
                                          QStringLiteral("en"), QStringLiteral("w-w-w")));
        else if (call == QLatin1String("passSignup"))
            awaitTask(api.passphraseSignup(identity(), QStringLiteral("en"), QString()));
        else if (call == QLatin1String("qrStart"))
            awaitTask(api.qrStart(identity()));
        else if (call == QLatin1String("qrApprove"))
            awaitTask(api.qrApprove(QStringLiteral("at"), QStringLiteral("Windows (via QR)"),
                                    QStringLiteral("n")));
        else if (call == QLatin1String("refresh"))
            awaitTask(api.refresh(QStringLiteral("r0")));
        else if (call == QLatin1String("logout"))
            awaitTask(api.logout(QStringLiteral("r0")));
        else if (call == QLatin1String("qrPoll")) {
            const auto poll = awaitTask(api.qrPoll(QStringLiteral("n")));
            return QStringLiteral("poll %1").arg(int(poll->status));
        }
        return QStringLiteral("ok");
    } catch (const AuthException &e) {
        return QStringLiteral("auth %1 %2").arg(e.code()).arg(e.statusCode());
    } catch (const ApiException &e) {
        return QStringLiteral("api %1 %2").arg(e.message()).arg(e.statusCode());
    } catch (const DecodeError &) {
        return QStringLiteral("decode");
    } catch (const FormatError &) {
        return QStringLiteral("decode");
    }
}

const QHash<QString, QByteArray> paths{
    {QStringLiteral("login"), "/api/v1/auth/login"},
    {QStringLiteral("register"), "/api/v1/auth/register"},
    {QStringLiteral("google"), "/api/v1/auth/oauth/google"},
    {QStringLiteral("handoff"), "/api/v1/auth/web-handoff/exchange"},
    {QStringLiteral("passLogin"), "/api/v1/auth/passphrase/login"},
    {QStringLiteral("passSignup"), "/api/v1/auth/passphrase/signup"},
    {QStringLiteral("qrStart"), "/api/v1/auth/qr/start"},
    {QStringLiteral("qrPoll"), "/api/v1/auth/qr/poll?nonce=n"},
    {QStringLiteral("qrApprove"), "/api/v1/auth/qr/approve"},
    {QStringLiteral("refresh"), "/api/v1/auth/refresh"},
    {QStringLiteral("logout"), "/api/v1/auth/logout"},
};

} // namespace

class TestAuthApi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statusTable_data();
    void statusTable();
    void bodiesKeepTheirKeyOrder();
    void sessionExpiry_data();
    void sessionExpiry();
    void signupAndQrRecords();
    void languageAndReferralValues();
};

void TestAuthApi::statusTable_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("outcome");
    const auto row = [](const char *call, int status, const QByteArray &body, const char *outcome) {
        QTest::addRow("%s %d %s", call, status, body.left(20).constData())
            << QString::fromLatin1(call) << status << body << QString::fromLatin1(outcome);
    };
    row("login", 200, sessionBody, "ok");
    row("login", 401, "", "auth invalid_credentials 401");
    row("login", 403, "", "auth device_limit_reached 403");
    row("login", 500, "boom", "api HTTP 500: boom 500");
    row("login", 200, "[]", "decode");
    row("login", 200, R"({"access_token":"a"})", "decode");
    row("register", 409, "", "auth email_taken 409");
    row("register", 400, R"({"error":"Password too short"})", "auth weak_password 400");
    row("register", 400, R"({"error":"bad email"})", "auth invalid_input 400");
    row("register", 403, "", "auth device_limit_reached 403");
    row("google", 401, "", "auth invalid_credentials 401");
    row("google", 503, "", "auth google_signin_unavailable 503");
    row("handoff", 404, "", "auth handoff_expired 404");
    row("handoff", 410, "", "auth handoff_expired 410");
    row("handoff", 401, "no", "api HTTP 401: no 401");
    row("passLogin", 401, "", "auth invalid_credentials 401");
    row("passSignup", 403, "", "auth device_limit_reached 403");
    row("qrStart", 429, "", "api qr_start_rate_limited 429");
    row("qrStart", 404, "", "api qr_not_supported 404");
    row("qrPoll", 200, sessionBody, "poll 1");
    row("qrPoll", 202, "", "poll 0");
    row("qrPoll", 204, "", "poll 0");
    row("qrPoll", 401, "", "poll 3");
    row("qrPoll", 410, "", "poll 2");
    row("qrPoll", 403, "nope", "api HTTP 403: nope 403");
    row("qrApprove", 200, "", "ok");
    row("qrApprove", 409, "", "api qr_nonce_used 409");
    row("qrApprove", 410, "", "api qr_nonce_expired 410");
    row("qrApprove", 429, "", "api qr_approve_rate_limited 429");
    row("refresh", 401, "", "auth refresh_rejected 401");
    row("logout", 500, "", "ok");
}

void TestAuthApi::statusTable()
{
    QFETCH(QString, call);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, outcome);
    LoopbackHttp server;
    server.answer(paths.value(call), {status, {}, body});
    UserAgentClient http;
    AuthApi api(server.base(), &http);
    QCOMPARE(run(api, call), outcome);
    QCOMPARE(server.received().size(), 1);
    QCOMPARE(server.received().first().headers.value("content-type"),
             QByteArray("application/json"));
}

void TestAuthApi::bodiesKeepTheirKeyOrder()
{
    LoopbackHttp server;
    for (const QByteArray &p : paths)
        server.answer(p, {200, {}, sessionBody});
    UserAgentClient http;
    AuthApi api(server.base(), &http);
    DeviceIdentity full = identity();
    full.osVersion = QStringLiteral("Windows 11 Pro");
    awaitTask(api.registerAccount(full, QStringLiteral("a@example.com"), QString(),
                                  QStringLiteral("p\"w"), QStringLiteral("INV1")));
    QCOMPARE(
        server.received().last().body,
        QByteArray(
            R"({"email":"a@example.com","password":"p\"w","device_label":"Windows","language":"","referral_code":"INV1",)"
            R"("device_id":"dev-1","platform":"windows","hw_id_kind":"cookie","os_version":"Windows 11 Pro"})"));
    run(api, QStringLiteral("passSignup"));
    QVERIFY(server.received().last().body.startsWith(
        R"({"passphrase":"","device_label":"Windows","language":"en","referral_code":"",)"));
    run(api, QStringLiteral("qrApprove"));
    QCOMPARE(server.received().last().body,
             QByteArray(R"j({"nonce":"n","device_label":"Windows (via QR)"})j"));
    QCOMPARE(server.received().last().headers.value("authorization"), QByteArray("Bearer at"));

    // Nonces are query-encoded.
    server.answer("/api/v1/auth/qr/poll?nonce=a%20b%26c%3Dd", {202, {}, {}});
    awaitTask(api.qrPoll(QStringLiteral("a b&c=d")));
    QCOMPARE(server.received().last().path, QByteArray("/api/v1/auth/qr/poll?nonce=a%20b%26c%3Dd"));
}

void TestAuthApi::sessionExpiry_data()
{
    QTest::addColumn<QByteArray>("expiresIn");
    QTest::addColumn<int>("seconds");
    QTest::newRow("number") << QByteArray("3600") << 3600;
    QTest::newRow("fraction truncated") << QByteArray("59.9") << 59;
    QTest::newRow("text") << QByteArray("\"3600\"") << 900;
    QTest::newRow("null") << QByteArray("null") << 900;
    QTest::newRow("absent") << QByteArray() << 900;
    // Past a 64-bit integer: no conversion (it was undefined, and expired the session at once).
    QTest::newRow("beyond 64 bits") << QByteArray("1e300") << 900;
    QTest::newRow("beyond 64 bits, negative") << QByteArray("-1e300") << 900;
    QTest::newRow("just past 2^63") << QByteArray("9223372036854775808") << 900;
}

void TestAuthApi::sessionExpiry()
{
    QFETCH(QByteArray, expiresIn);
    QFETCH(int, seconds);
    ManualClock clock;
    QByteArray json = R"({"access_token":"a","refresh_token":"r")";
    if (!expiresIn.isEmpty())
        json += R"(,"expires_in":)" + expiresIn;
    json += '}';
    const Session s = Session::fromJson(QJsonDocument::fromJson(json).object(), clock);
    QCOMPARE(s.expiresAt, clock.now().addSecs(seconds));
    QCOMPARE(s.accessToken, QStringLiteral("a"));
}

void TestAuthApi::signupAndQrRecords()
{
    LoopbackHttp server;
    server.answer(
        "/api/v1/auth/passphrase/signup",
        {201,
         {},
         R"({"access_token":"a","refresh_token":"r","account_number":"2345-6723","passphrase":"amber-brook-cedar-dune-ember"})"});
    server.answer("/api/v1/auth/qr/start",
                  {200, {}, R"({"nonce":"n1","expires_at":1767225600.7,"ttl_seconds":120})"});
    UserAgentClient http;
    AuthApi api(server.base(), &http);
    const auto signup = awaitTask(api.passphraseSignup(identity(), QString(), QString()));
    QCOMPARE(signup->accountNumber, QStringLiteral("2345-6723"));
    QCOMPARE(signup->passphrase, QStringLiteral("amber-brook-cedar-dune-ember"));
    const auto start = awaitTask(api.qrStart(identity()));
    QCOMPARE(start->nonce, QStringLiteral("n1"));
    QCOMPARE(start->expiresAt.toSecsSinceEpoch(), 1767225600);
    QCOMPARE(start->expiresAt.timeSpec(), Qt::UTC);
}

void TestAuthApi::languageAndReferralValues()
{
    QCOMPARE(AuthApi::signInLanguage(QLocale(QStringLiteral("kk_KZ"))), QString());
    QCOMPARE(AuthApi::signInLanguage(QLocale(QStringLiteral("zh_TW"))), QStringLiteral("zh"));
    QCOMPARE(AuthApi::signInLanguage(QLocale(QStringLiteral("fa_IR"))), QStringLiteral("fa"));
    QCOMPARE(AuthApi::signInLanguage(QLocale(QStringLiteral("de"))), QString());
    QCOMPARE(AuthApi::referralCodeValue(QStringLiteral("  ab12c ")), QStringLiteral("AB12C"));
    DeviceIdentity bare;
    QCOMPARE(jsonObjectText(bare.toJson()),
             QByteArray(R"({"device_id":"","platform":"windows","hw_id_kind":""})"));
}

QTEST_GUILESS_MAIN(TestAuthApi)
#include "tst_authapi.moc"
