// The token refresh against the dev server: one refresh for concurrent calls, the retry after
// a refused call, rejections and a sign-out meanwhile.
#include "accountfixture.h"

class TestTokenRefresh : public AccountTest {
    Q_OBJECT
private Q_SLOTS:
    void concurrentCallsShareOneRefresh();
    void unauthorizedCallIsRefreshedAndRetriedOnce();
    void rejectedRefreshRetriesTheStoredToken();
    void rejectionsNeedTwoGenuineCycles90sApart();
    void refreshFinishingAfterLogoutIsDropped();
    void logoutDuringRefreshRecoveryLeavesNoToken();
};

void TestTokenRefresh::concurrentCallsShareOneRefresh()
{
    Client c(m_server->base());
    QVERIFY(signIn(c));
    const QString before = c.account->session()->tokens()->accessToken;
    c.nearExpiry();
    m_server->fault(delayFault(QStringLiteral("/api/v1/auth/refresh"), 200));
    const int refreshesBefore = c.network.count(QStringLiteral("/v1/auth/refresh"));

    QStringList used;
    auto call = [&c, &used]() -> QCoro::Task<MeResponse> {
        const std::function<QCoro::Task<MeResponse>(QString)> call_1 = [&c, &used](QString token) {
            used.append(token);
            return c.account->session()->service()->getMe(token);
        };
        MeResponse me = co_await c.account->session()->withAccessToken<MeResponse>(call_1);
        co_return me;
    };
    auto a = call();
    auto b = call();
    auto d = call();
    QVERIFY(awaitTask(std::move(a)).has_value());
    QVERIFY(awaitTask(std::move(b)).has_value());
    QVERIFY(awaitTask(std::move(d)).has_value());
    QCOMPARE(c.network.count(QStringLiteral("/v1/auth/refresh")) - refreshesBefore, 1);
    QCOMPARE(used.size(), 3);
    for (const QString &token : used)
        QCOMPARE(token, c.account->session()->tokens()->accessToken);
    QVERIFY(before != c.account->session()->tokens()->accessToken);
    QCOMPARE(c.secure.entries().value(QStringLiteral("korvan.account.access_token")),
             c.account->session()->tokens()->accessToken);
}

void TestTokenRefresh::unauthorizedCallIsRefreshedAndRetriedOnce()
{
    Client c(m_server->base());
    QVERIFY(signIn(c));
    const auto getMe = [&c](QString token) {
        return c.account->session()->service()->getMe(token);
    };

    m_server->fault(statusFault(QStringLiteral("/api/v1/me"), 401, {}, 1, QStringLiteral("GET")));
    int refreshes = c.network.count(QStringLiteral("/v1/auth/refresh"));
    const auto me = awaitTask(c.account->session()->withAccessToken<MeResponse>(getMe));
    QVERIFY(me.has_value());
    QCOMPARE(c.network.count(QStringLiteral("/v1/auth/refresh")) - refreshes, 1);

    m_server->fault(statusFault(QStringLiteral("/api/v1/me"), 401, QStringLiteral(R"({"e":1})"), 2,
                                QStringLiteral("GET")));
    refreshes = c.network.count(QStringLiteral("/v1/auth/refresh"));
    try {
        awaitTask(c.account->session()->withAccessToken<MeResponse>(getMe));
        QFAIL("a second 401 must reach the caller");
    } catch (const ApiException &error) {
        QCOMPARE(error.statusCode(), 401);
        QCOMPARE(error.message(), QStringLiteral(R"(HTTP 401: {"e":1})"));
    }
    QCOMPARE(c.network.count(QStringLiteral("/v1/auth/refresh")) - refreshes, 1);

    // Without a session there is nothing to call with.
    QVERIFY(awaitTask(c.account->session()->logout()));
    try {
        awaitTask(c.account->session()->withAccessToken<MeResponse>(getMe));
        QFAIL("not signed in");
    } catch (const AuthException &error) {
        QCOMPARE(error.code(), QStringLiteral("not_logged_in"));
        QCOMPARE(error.statusCode(), 401);
    }
}

void TestTokenRefresh::rejectedRefreshRetriesTheStoredToken()
{
    Client c(m_server->base());
    QString email;
    QVERIFY(signIn(c, &email));
    // Another sign-in of the same installation stored a newer session meanwhile.
    QJsonObject other;
    const QJsonObject body{{QStringLiteral("email"), email},
                           {QStringLiteral("password"), password},
                           {QStringLiteral("device_label"), QStringLiteral("Windows")},
                           {QStringLiteral("language"), QStringLiteral("en")},
                           {QStringLiteral("device_id"), QStringLiteral("machine-account-tests")},
                           {QStringLiteral("platform"), QStringLiteral("windows")},
                           {QStringLiteral("hw_id_kind"), QStringLiteral("machine_guid")}};
    QCOMPARE(m_server->call("POST", QStringLiteral("/v1/auth/login"), body, {}, &other), 200);
    c.secure.setEntry(QStringLiteral("korvan.account.refresh_token"),
                      other.value(QStringLiteral("refresh_token")).toString());
    c.secure.setEntry(QStringLiteral("korvan.account.access_token"),
                      other.value(QStringLiteral("access_token")).toString());

    m_server->fault(statusFault(QStringLiteral("/api/v1/auth/refresh"), 401));
    c.nearExpiry();
    const int refreshes = c.network.count(QStringLiteral("/v1/auth/refresh"));
    const auto me = awaitTask(c.account->session()->withAccessToken<MeResponse>(
        [&c](QString token) { return c.account->session()->service()->getMe(token); }));
    QVERIFY(me.has_value());
    QCOMPARE(c.network.count(QStringLiteral("/v1/auth/refresh")) - refreshes, 2);
    QVERIFY(c.account->session()->signedIn());
}

void TestTokenRefresh::rejectionsNeedTwoGenuineCycles90sApart()
{
    Client c(m_server->base());
    QVERIFY(signIn(c));
    m_server->fault(statusFault(QStringLiteral("/api/v1/auth/refresh"), 401, {}, 50));
    c.nearExpiry();

    // While the core reconnects, rejections do not count at all.
    c.connectionState = QStringLiteral("reconnecting");
    QVERIFY(awaitTask(c.account->profile()->refresh()));
    c.clock.advance(100'000);
    QVERIFY(awaitTask(c.account->profile()->refresh()));
    QVERIFY(c.account->session()->signedIn());

    c.connectionState = QStringLiteral("connected");
    QVERIFY(awaitTask(c.account->profile()->refresh())); // first genuine: absorbed
    c.clock.advance(30'000);
    QVERIFY(awaitTask(c.account->config()->refresh())); // 30 s later: absorbed
    QVERIFY(c.account->session()->signedIn());
    QVERIFY(c.account->config()->loaded());
    c.clock.advance(65'000);
    QSignalSpy changed(c.account->session(), &AccountSession::signedInChanged);
    QVERIFY(awaitTask(c.account->profile()->refresh())); // 95 s after the first
    QVERIFY(!c.account->session()->signedIn());
    QVERIFY(!changed.isEmpty());
    QVERIFY(!c.secure.entries().contains(QStringLiteral("korvan.account.access_token")));
}

void TestTokenRefresh::refreshFinishingAfterLogoutIsDropped()
{
    Client c(m_server->base());
    QVERIFY(signIn(c));
    c.nearExpiry();
    m_server->fault(delayFault(QStringLiteral("/api/v1/auth/refresh"), 300));
    // The server does not hear of the logout, so the refresh itself succeeds late.
    m_server->fault(statusFault(QStringLiteral("/api/v1/auth/logout"), 500));
    const int refreshes = c.network.count(QStringLiteral("/v1/auth/refresh"));

    QString failure;
    bool finished = false;
    auto pendingCall = [&]() -> QCoro::Task<void> {
        try {
            const std::function<QCoro::Task<MeResponse>(QString)> call_2 = [&c](QString token) {
                return c.account->session()->service()->getMe(token);
            };
            const MeResponse me =
                co_await c.account->session()->withAccessToken<MeResponse>(call_2);
            Q_UNUSED(me);
        } catch (const AuthException &error) {
            failure = error.code();
        }
        finished = true;
    };
    auto pending = pendingCall();
    QVERIFY(!finished);
    // The user signs out while the refresh is on its way.
    QVERIFY(awaitTask(c.account->session()->logout()));
    QVERIFY(awaitTask(std::move(pending)));
    QVERIFY(finished);
    QCOMPARE(failure, QStringLiteral("not_logged_in"));
    QCOMPARE(c.network.count(QStringLiteral("/v1/auth/refresh")) - refreshes, 1);
    QVERIFY(!c.account->session()->signedIn());
    QVERIFY(c.account->session()->accessToken().isEmpty());
    QVERIFY(!c.secure.entries().contains(QStringLiteral("korvan.account.access_token")));
    QVERIFY(!c.secure.entries().contains(QStringLiteral("korvan.account.refresh_token")));
}

// The recovery of a rejected refresh reads storage again; a sign-out while storage answers
// must still leave no token for the next tunnel configuration.
void TestTokenRefresh::logoutDuringRefreshRecoveryLeavesNoToken()
{
    Client c(m_server->base());
    QVERIFY(signIn(c));
    QVERIFY(!c.account->session()->accessToken().isEmpty());
    c.nearExpiry();
    m_server->fault(statusFault(QStringLiteral("/api/v1/auth/refresh"), 401));

    QString failure;
    bool finished = false;
    auto pendingCall = [&]() -> QCoro::Task<void> {
        try {
            const std::function<QCoro::Task<MeResponse>(QString)> getMe = [&c](QString token) {
                return c.account->session()->service()->getMe(token);
            };
            const MeResponse me = co_await c.account->session()->withAccessToken<MeResponse>(getMe);
            Q_UNUSED(me);
        } catch (const AuthException &error) {
            failure = error.code();
        }
        finished = true;
    };
    c.secure.hold();
    auto pending = pendingCall();
    // Storage has read the tokens and is slow to say so.
    QVERIFY(QTest::qWaitFor([&] { return c.secure.waiting() > 0; }, 5000));
    QCOMPARE(c.secure.calls().last().op, QByteArray("read"));
    auto out = c.account->session()->logout();
    QVERIFY(c.account->session()->accessToken().isEmpty());
    c.secure.release();
    QVERIFY(awaitTask(std::move(out)));
    QVERIFY(awaitTask(std::move(pending)));
    QVERIFY(finished);
    QCOMPARE(failure, QStringLiteral("not_logged_in"));
    QVERIFY(!c.account->session()->signedIn());
    QVERIFY2(c.account->session()->accessToken().isEmpty(), "a token outlived the sign-out");
}

QTEST_GUILESS_MAIN(TestTokenRefresh)
#include "tst_tokenrefresh.moc"
