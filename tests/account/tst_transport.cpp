#include "account/accountservice.h"
#include "account/apierrors.h"
#include "account/failoverhttpclient.h"
#include "account/useragentclient.h"
#include "loopbackhttp.h"
#include "platform/useragent.h"
#include "support/awaittask.h"

#include <QElapsedTimer>
#include <QTest>

Q_DECLARE_METATYPE(LoopbackHttp::Answer)

using TestSupport::awaitTask;

namespace {

HttpRequest get(const QString &url)
{
    HttpRequest r;
    r.url = QUrl(url);
    return r;
}

// Sends and reports either the response or the transport error.
struct Outcome {
    std::optional<HttpResponse> response;
    std::optional<HttpClientError> error;
};

QCoro::Task<Outcome> attempt(HttpTransport *t, HttpRequest r)
{
    // The awaited value is taken into a named local first: GCC 12 destroys the elements of a
    // braced initialiser holding a co_await twice (see platform/timelimit.h).
    Outcome out;
    try {
        HttpResponse response = co_await t->send(std::move(r));
        out.response = std::move(response);
    } catch (const HttpClientError &e) {
        out.error = e;
    }
    co_return out;
}

int countPath(const LoopbackHttp &server, const QByteArray &path)
{
    int n = 0;
    for (const auto &r : server.received())
        n += r.path == path;
    return n;
}

} // namespace

class TestTransport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { UserAgent::initFrom(QStringLiteral("0.1.32+01e2acc")); }
    void dedupe();
    void userAgentStampedUnlessSet();
    void headerLimitCoversOnlyHeaders();
    void bodyReadIsBounded_data();
    void bodyReadIsBounded();
    void jsonCallEndsWhenItsBodyStalls();
    void fiveMegabyteDocumentIsRefused();
    void failoverOnRefusedConnectionIsSticky();
    void httpErrorStatusIsAnAnswer();
    void foreignUrlSentUnchanged();
    void postLostAfterSendingIsNotRepeated_data();
    void postLostAfterSendingIsNotRepeated();
    void idPathsStayInTheirCollection_data();
    void idPathsStayInTheirCollection();
    void bearerTokenStaysWithItsOrigin();
    void errorTexts();
};

void TestTransport::dedupe()
{
    UserAgentClient inner;
    FailoverHttpClient client({QStringLiteral("https://a/api"), QStringLiteral("  "),
                               QStringLiteral(" https://b/api "), QStringLiteral("https://b/api"),
                               QString()},
                              &inner, QStringLiteral("https://a/api"));
    QCOMPARE(client.candidates(),
             (QStringList{QStringLiteral("https://a/api"), QStringLiteral("https://b/api")}));
    QCOMPARE(client.rebuild(get(QStringLiteral("https://a/api/v1/me?x=1")), 1).url,
             QUrl(QStringLiteral("https://b/api/v1/me?x=1")));
}

void TestTransport::userAgentStampedUnlessSet()
{
    LoopbackHttp server;
    server.answer("/api/v1/ping", {});
    UserAgentClient client;
    KORVAN_AWAIT(a, attempt(&client, get(server.base() + QStringLiteral("/v1/ping"))));
    QVERIFY(a.response);
    HttpRequest own = get(server.base() + QStringLiteral("/v1/ping"));
    own.setHeader("User-Agent", "custom/1");
    KORVAN_AWAIT(b, attempt(&client, own));
    QVERIFY(b.response);
    QCOMPARE(server.received().at(0).headers.value("user-agent"),
             QByteArray("korvan-windows/0.1.32"));
    QCOMPARE(server.received().at(1).headers.value("user-agent"), QByteArray("custom/1"));
}

void TestTransport::headerLimitCoversOnlyHeaders()
{
    LoopbackHttp server;
    server.answer("/api/slow", {200, {}, "late", 2000});
    server.answer("/api/stream", {200, {}, "body after headers", 0, 600});
    UserAgentClient client(nullptr, std::chrono::milliseconds(300));

    KORVAN_AWAIT(slow, attempt(&client, get(server.base() + QStringLiteral("/slow"))));
    QVERIFY(slow.error);
    QCOMPARE(slow.error->message(),
             QStringLiteral("request timed out after 15s — check network / DNS"));
    QCOMPARE(slow.error->kind(), HttpClientError::Kind::Timeout);
    QCOMPARE(slow.error->url(), QUrl(server.base() + QStringLiteral("/slow")));

    KORVAN_AWAIT(stream, attempt(&client, get(server.base() + QStringLiteral("/stream"))));
    QVERIFY(stream.response);
    KORVAN_AWAIT(body, stream.response->readAll());
    QCOMPARE(body, QByteArray("body after headers"));
}

void TestTransport::bodyReadIsBounded_data()
{
    QTest::addColumn<LoopbackHttp::Answer>("answer");
    QTest::addColumn<QString>("error"); // empty: the body arrives
    LoopbackHttp::Answer stalled{200, {}, "never sent"};
    stalled.withholdBody = true;
    QTest::newRow("headers, then a stall")
        << stalled << QStringLiteral("response body timed out after 300ms — check network / DNS");
    QTest::newRow("over the size limit") << LoopbackHttp::Answer{200, {}, QByteArray(1025, 'x')}
                                         << QStringLiteral("response body larger than 1024 bytes");
    QTest::newRow("slow but in time")
        << LoopbackHttp::Answer{200, {}, QByteArray(1024, 'y'), 0, 100} << QString();
}

// A server that sends its headers and then stalls, or sends too much, ends the read.
void TestTransport::bodyReadIsBounded()
{
    QFETCH(LoopbackHttp::Answer, answer);
    QFETCH(QString, error);
    LoopbackHttp server;
    server.answer("/api/body", answer);
    UserAgentClient client(nullptr, std::chrono::seconds(5),
                           BodyLimits{std::chrono::milliseconds(300), 1024});
    KORVAN_AWAIT(sent, attempt(&client, get(server.base() + QStringLiteral("/body"))));
    QVERIFY(sent.response);
    QElapsedTimer clock;
    clock.start();
    try {
        KORVAN_AWAIT(body, sent.response->readAll());
        QVERIFY2(error.isEmpty(), "the read must fail");
        QCOMPARE(body, answer.body);
    } catch (const HttpClientError &e) {
        QCOMPARE(e.message(), error);
        QCOMPARE(e.url(), QUrl(server.base() + QStringLiteral("/body")));
    }
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
}

// Every JSON call of the service reads its body under the limits it was given.
void TestTransport::jsonCallEndsWhenItsBodyStalls()
{
    LoopbackHttp server;
    LoopbackHttp::Answer stalled{200, {}, R"({"account_id":"a"})"};
    stalled.withholdBody = true;
    server.answer("/api/v1/me", stalled);
    AccountServiceOptions options;
    options.bodyLimits.time = std::chrono::milliseconds(200);
    AccountService service(server.base(), {}, options);
    QElapsedTimer clock;
    clock.start();
    try {
        const auto me = awaitTask(service.getMe(QStringLiteral("token")), 10000);
        QVERIFY2(!me, "a stalled body cannot give a record");
        QFAIL("the call did not end");
    } catch (const HttpClientError &e) {
        QCOMPARE(e.kind(), HttpClientError::Kind::Timeout);
        QCOMPARE(e.message(),
                 QStringLiteral("response body timed out after 200ms — check network / DNS"));
    }
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
}

// The default limit: a configuration document of 5 MB is refused before it is parsed.
void TestTransport::fiveMegabyteDocumentIsRefused()
{
    LoopbackHttp server;
    const QByteArray document = R"({"tunnel":{"user_id":"u","psk":"k"},"bootstrap":{"blob":")" +
                                QByteArray(5 * 1024 * 1024, 'b') + R"("}})";
    server.answer("/api/v1/me/config", {200, {}, document});
    AccountService service(server.base(), {});
    try {
        const auto blob =
            awaitTask(service.getConfig(QStringLiteral("t"), LocationSelection(), std::nullopt));
        QVERIFY2(!blob, "a 5 MB document was taken");
        QFAIL("the call did not end");
    } catch (const HttpClientError &e) {
        QCOMPARE(e.message(), QStringLiteral("response body larger than 1048576 bytes"));
    }
}

void TestTransport::failoverOnRefusedConnectionIsSticky()
{
    LoopbackHttp second;
    second.answer("/api/v1/me", {200, {}, "{}"});
    UserAgentClient inner;
    const QString primary = QStringLiteral("http://127.0.0.1:%1/api").arg(closedPort());
    FailoverHttpClient client({second.base()}, &inner, primary);

    KORVAN_AWAIT(first, attempt(&client, get(primary + QStringLiteral("/v1/me"))));
    QVERIFY(first.response);
    QCOMPARE(first.response->status(), 200);
    QCOMPARE(client.preferredIndex(), 1);
    KORVAN_AWAIT(again, attempt(&client, get(primary + QStringLiteral("/v1/me"))));
    QVERIFY(again.response);
    QCOMPARE(countPath(second, "/api/v1/me"), 2);

    // Every candidate refusing: the last transport error comes out.
    FailoverHttpClient none({QStringLiteral("http://127.0.0.1:%1/api").arg(closedPort())}, &inner,
                            primary);
    KORVAN_AWAIT(failed, attempt(&none, get(primary + QStringLiteral("/v1/me"))));
    QVERIFY(failed.error);
    QCOMPARE(failed.error->kind(), HttpClientError::Kind::Socket);
    QVERIFY(!failed.error->requestSent());
}

void TestTransport::httpErrorStatusIsAnAnswer()
{
    LoopbackHttp primary, second;
    primary.answer("/api/v1/me", {503, {}, "busy"});
    UserAgentClient inner;
    FailoverHttpClient client({second.base()}, &inner, primary.base());
    KORVAN_AWAIT(a, attempt(&client, get(primary.base() + QStringLiteral("/v1/me"))));
    QVERIFY(a.response);
    QCOMPARE(a.response->status(), 503);
    QVERIFY(second.received().isEmpty());
    QCOMPARE(client.preferredIndex(), 0);

    bool raised = false;
    try {
        awaitTask(ensureOk(*a.response));
    } catch (const ApiException &e) {
        raised = true;
        QCOMPARE(e.message(), QStringLiteral("HTTP 503: busy"));
        QCOMPARE(e.statusCode(), 503);
    }
    QVERIFY(raised);
}

void TestTransport::foreignUrlSentUnchanged()
{
    LoopbackHttp other, second;
    other.answer("/elsewhere", {});
    UserAgentClient inner;
    const QString primary = QStringLiteral("http://127.0.0.1:%1/api").arg(closedPort());
    FailoverHttpClient client({second.base()}, &inner, primary);
    KORVAN_AWAIT(
        a,
        attempt(&client, get(QStringLiteral("http://127.0.0.1:%1/elsewhere").arg(other.port()))));
    QVERIFY(a.response);
    QCOMPARE(countPath(other, "/elsewhere"), 1);
    QVERIFY(second.received().isEmpty());
}

void TestTransport::postLostAfterSendingIsNotRepeated_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("front"); // how the first base URL fails
    QTest::addColumn<bool>("movesOn");
    QTest::newRow("POST, dropped after the request") << QByteArray("POST") << "drops" << false;
    QTest::newRow("POST, no answer in time") << QByteArray("POST") << "silent" << false;
    QTest::newRow("POST, body not taken in time") << QByteArray("POST") << "stalls" << false;
    QTest::newRow("POST, connection refused") << QByteArray("POST") << "refuses" << true;
    // Nothing left, but nothing proves it either: a POST stays where it is.
    QTest::newRow("POST, connection hangs") << QByteArray("POST") << "hangs" << false;
    QTest::newRow("GET, dropped") << QByteArray("GET") << "drops" << true;
    QTest::newRow("GET, no answer in time") << QByteArray("GET") << "silent" << true;
    QTest::newRow("DELETE, dropped") << QByteArray("DELETE") << "drops" << true;
}

// A sign-up or a refresh that may have reached the server must not run a second time
// elsewhere: only a failure that proves nothing was sent moves a POST on.
void TestTransport::postLostAfterSendingIsNotRepeated()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, front);
    QFETCH(bool, movesOn);
    const QByteArray path = "/api/v1/auth/register";
    LoopbackHttp primary, second;
    LoopbackHttp::Answer failing;
    failing.dropAfterRequest = front == QLatin1String("drops");
    failing.neverAnswer = front == QLatin1String("silent");
    failing.stallBody = front == QLatin1String("stalls");
    primary.answer(path, failing);
    second.answer(path, {201, {}, "{}"});
    FullBacklog hanging;
    QString first = primary.base();
    if (front == QLatin1String("refuses"))
        first = QStringLiteral("http://127.0.0.1:%1/api").arg(closedPort());
    else if (front == QLatin1String("hangs"))
        first = hanging.base();
    UserAgentClient inner(nullptr, std::chrono::milliseconds(300));
    FailoverHttpClient client({second.base()}, &inner, first);
    HttpRequest r = get(first + QStringLiteral("/v1/auth/register"));
    r.method = method;
    // Larger than what the loopback buffers take when the server stops reading.
    r.body = front == QLatin1String("stalls") ? QByteArray(32 << 20, ' ')
                                              : QByteArray("{\"email\":\"a@example.com\"}");
    r.setHeader("Content-Type", "application/json");
    KORVAN_AWAIT(a, attempt(&client, r));

    const int atPrimary = countPath(primary, path);
    const int atSecond = countPath(second, path);
    const bool reachesPrimary = first == primary.base();
    if (method == "POST")
        QCOMPARE(atPrimary + atSecond, reachesPrimary || movesOn ? 1 : 0);
    else
        QVERIFY(atPrimary >= 1); // Qt itself may send it again on the same URL after a drop
    QCOMPARE(atSecond, movesOn ? 1 : 0);
    QCOMPARE(bool(a.response), movesOn);
    if (!movesOn)
        QVERIFY(a.error && a.error->requestSent());
}

void TestTransport::idPathsStayInTheirCollection_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("id");
    // What the server receives; empty: nothing at all.
    QTest::addColumn<QByteArray>("line");
    const auto row = [](const char *name, const char *call, const char *id, const char *line) {
        QTest::newRow(name) << QString::fromLatin1(call) << QString::fromUtf8(id)
                            << QByteArray(line);
    };
    row("device ..", "device", "..", "");
    row("device .", "device", ".", "");
    row("device empty", "device", "", "");
    row("session ..", "session", "..", "");
    row("session .", "session", ".", "");
    row("session empty", "session", "", "");
    row("referral ..", "referral", "..", "");
    row("referral empty", "referral", "", "");
    row("device plain", "device", "d-1", "DELETE /api/v1/me/devices/d-1");
    row("device ../sessions", "device", "../sessions", "DELETE /api/v1/me/devices/..%2Fsessions");
    row("device encoded dots", "device", "%2E%2E", "DELETE /api/v1/me/devices/%252E%252E");
    row("session query and fragment", "session", "s?x#y", "DELETE /api/v1/me/sessions/s%3Fx%23y");
    row("referral three dots", "referral", "...", "GET /api/v1/referrals/preview/...");
}

// "..", "." and "" would be resolved as path steps however they are encoded: deleting device
// ".." would delete the account.
void TestTransport::idPathsStayInTheirCollection()
{
    QFETCH(QString, call);
    QFETCH(QString, id);
    QFETCH(QByteArray, line);
    LoopbackHttp server;
    AccountService service(server.base(), {});
    const QString token = QStringLiteral("t");
    QString failure;
    try {
        if (call == QLatin1String("device"))
            awaitTask(service.deleteDevice(token, id));
        else if (call == QLatin1String("session"))
            awaitTask(service.revokeSession(token, id));
        else
            awaitTask(service.previewReferral(id));
    } catch (const ApiException &e) {
        failure = e.message();
    }
    QStringList received;
    for (const auto &r : server.received())
        received.append(QString::fromLatin1(r.method + ' ' + r.path));
    if (line.isEmpty()) {
        QCOMPARE(failure, QStringLiteral("invalid_id"));
        QCOMPARE(received, QStringList());
    } else {
        QCOMPARE(received, QStringList{QString::fromLatin1(line)});
    }
}

void TestTransport::bearerTokenStaysWithItsOrigin()
{
    LoopbackHttp origin, foreign;
    origin.answer("/api/same", {302, {{"Location", "/api/target"}}, {}});
    origin.answer("/api/target", {200, {}, "ok"});
    origin.answer("/api/away", {302, {{"Location", foreign.base().toUtf8() + "/collect"}}, {}});
    foreign.answer("/api/collect", {200, {}, "stolen"});
    UserAgentClient client;

    HttpRequest same = get(origin.base() + QStringLiteral("/same"));
    same.setHeader("Authorization", "Bearer secret-token");
    KORVAN_AWAIT(a, attempt(&client, same));
    QVERIFY(a.response);
    QCOMPARE(a.response->status(), 200);
    QCOMPARE(origin.received().last().headers.value("authorization"),
             QByteArray("Bearer secret-token"));

    HttpRequest away = get(origin.base() + QStringLiteral("/away"));
    away.setHeader("Authorization", "Bearer secret-token");
    KORVAN_AWAIT(b, attempt(&client, away));
    QVERIFY(b.error);
    QCOMPARE(b.error->kind(), HttpClientError::Kind::Redirect);
    QVERIFY(!b.error->message().contains(QStringLiteral("secret")));
    QVERIFY(foreign.received().isEmpty());

    // Without a token the same redirect is simply followed.
    KORVAN_AWAIT(c, attempt(&client, get(origin.base() + QStringLiteral("/away"))));
    QVERIFY2(c.response, c.error ? qPrintable(c.error->message()) : "");
    QCOMPARE(c.response->status(), 200);
    QCOMPARE(foreign.received().size(), 1);
}

void TestTransport::errorTexts()
{
    QCOMPARE(ApiException(QStringLiteral("email_taken"), 409).toString(),
             QStringLiteral("ApiException(409): email_taken"));
    QCOMPARE(AuthException(QStringLiteral("invalid_credentials"), 401).toString(),
             QStringLiteral("AuthException(invalid_credentials, 401)"));
}

QTEST_GUILESS_MAIN(TestTransport)
#include "tst_transport.moc"
