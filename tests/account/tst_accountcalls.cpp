// The account's calls against the dev server: failover and limits, locations, failures that are
// logged, error reports, a changed server address and a holder that goes mid-call.
#include "accountfixture.h"

namespace {

// As in the application: the service's own network manager (it goes with the service), and
// failover to a front that refuses connections.
const auto ownNetwork = [](AccountSettings &s) {
    s.network = nullptr;
};

QStringList deadFront()
{
    return {QStringLiteral("http://127.0.0.1:%1/api").arg(closedPort())};
}

} // namespace

class TestAccountCalls : public AccountTest {
    Q_OBJECT
private Q_SLOTS:
    void transportFailoverAndLimits();
    void locationsAndSelection();
    void swallowedFailuresAreLogged_data();
    void swallowedFailuresAreLogged();
    void errorReportsNeedASession();
    void serverUrlChangeEndsCallsInFlight();
    void holderGoneMidRequest();
    void holderGoneWhileStorageAnswers_data();
    void holderGoneWhileStorageAnswers();
};

void TestAccountCalls::transportFailoverAndLimits()
{
    CountingNetwork network;
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const QString dead = QStringLiteral("http://127.0.0.1:%1/api").arg(closed.serverPort());
    closed.close();

    AccountServiceOptions options;
    options.network = &network;
    AccountService failover(dead, {m_server->base(), QStringLiteral(" "), dead}, options);
    QCOMPARE(failover.failover()->candidates(), (QStringList{dead, m_server->base()}));
    QVERIFY(awaitTask(failover.getLocations()));
    QCOMPARE(failover.failover()->preferredIndex(), 1);
    QVERIFY(awaitTask(failover.getLocations()));
    // Sticky: the second call went straight to the front.
    QCOMPARE(network.count(QStringLiteral("/v1/locations")), 3);

    // A 503 is an answer: no other candidate is tried.
    AccountService primaryFirst(m_server->base(), {dead}, options);
    m_server->fault(statusFault(QStringLiteral("/api/v1/locations"), 503));
    const int before = network.seen.size();
    try {
        awaitTask(primaryFirst.getLocations());
        QFAIL("503 must raise");
    } catch (const ApiException &error) {
        QCOMPARE(error.statusCode(), 503);
    }
    QCOMPARE(network.seen.size() - before, 1);

    // The header limit (shortened) with its exact text.
    options.headerLimit = std::chrono::milliseconds(150);
    AccountService impatient(m_server->base(), {}, options);
    m_server->fault(delayFault(QStringLiteral("/api/v1/locations"), 1000));
    try {
        awaitTask(impatient.getLocations());
        QFAIL("the header limit must raise");
    } catch (const HttpClientError &error) {
        QCOMPARE(error.message(),
                 QStringLiteral("request timed out after 15s — check network / DNS"));
        QCOMPARE(classifyTransportError(std::current_exception(), QStringLiteral("login")),
                 QStringLiteral("network_error"));
    }
}

void TestAccountCalls::locationsAndSelection()
{
    Client c(m_server->base());
    QVERIFY(awaitTask(c.account->load()));
    m_server->fault(delayFault(QStringLiteral("/api/v1/locations"), 200));
    auto first = c.account->locations()->ensure(true);
    auto forced = c.account->locations()->ensure(true);
    const auto a = awaitTask(std::move(first));
    const auto b = awaitTask(std::move(forced));
    QVERIFY(a && b);
    QCOMPARE(a->size(), b->size());
    QTRY_VERIFY(c.account->locations()->countries().has_value());
    // load()'s own request and the shared forced one.
    QVERIFY(c.network.count(QStringLiteral("/v1/locations")) <= 2);

    const LocationCountry &country = c.account->locations()->countries()->first();
    const LocationCity &city = country.cities.first();
    const LocationServer &server = city.servers.first();
    const auto path = c.account->locations()->findPathByHost(server.host);
    QVERIFY(path.has_value());
    QCOMPARE(path->server.id, server.id);
    QCOMPARE(path->country.code, country.code);
    QVERIFY(!c.account->locations()->findPathByHost(QStringLiteral("nowhere.invalid")));

    QVERIFY(signIn(c));
    LocationSelection chosen;
    chosen.country = country.code;
    chosen.city = city.name;
    c.account->locations()->setSelection(chosen);
    QVERIFY(!c.account->config()->etag());
    QCOMPARE(*c.prefs.text(QStringLiteral("korvan.account.location_selection")),
             QString::fromUtf8(QJsonDocument(chosen.toJson()).toJson(QJsonDocument::Compact)));
    c.account->locations()->setSelection(QVariantMap());
    QVERIFY(!c.prefs.contains(QStringLiteral("korvan.account.location_selection")));

    // Wrappers: lists and actions, and their failure behaviour.
    const auto devices = awaitTask(c.account->devices()->listDevices());
    QVERIFY(devices && devices->size() == 1);
    m_server->fault(statusFault(QStringLiteral("/api/v1/me/devices"), 500));
    QVERIFY_THROWS_EXCEPTION(ApiException, awaitTask(c.account->devices()->listDevices()));
    m_server->fault(statusFault(QStringLiteral("/api/v1/me/sessions"), 500));
    QCOMPARE(awaitTask(c.account->devices()->listSessions())->size(), 0);
    // An id is one path segment, whatever it holds.
    QCOMPARE(*awaitTask(c.account->devices()->deleteDevice(QStringLiteral("../sessions"))), false);
    const auto deleted = c.network.matching(QStringLiteral("sessions")).last();
    QCOMPARE(deleted.method, QByteArray("DELETE"));
    QVERIFY(deleted.url.toEncoded().endsWith("/v1/me/devices/..%2Fsessions"));
    QVERIFY(awaitTask(c.account->devices()->listSessions())->size() >= 1);
}

void TestAccountCalls::swallowedFailuresAreLogged_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("line");

    QTest::newRow("delete device") << "deleteDevice"
                                   << "/api/v1/me/devices/d-1"
                                   << "[account] delete_device failed: HTTP 500";
    QTest::newRow("sessions") << "listSessions"
                              << "/api/v1/me/sessions"
                              << "[account] list_sessions failed: HTTP 500";
    QTest::newRow("revoke session") << "revokeSession"
                                    << "/api/v1/me/sessions/s-1"
                                    << "[account] revoke_session failed: HTTP 500";
    QTest::newRow("QR approval") << "approveQrLogin"
                                 << "/api/v1/auth/qr/approve"
                                 << "[account] approve_qr_login failed: HTTP 500";
    QTest::newRow("usage") << "getUsage"
                           << "/api/v1/me/usage"
                           << "[account] usage failed: HTTP 500";
    QTest::newRow("usage by node") << "getUsageByNode"
                                   << "/api/v1/me/usage/by-node"
                                   << "[account] usage_by_node failed: HTTP 500";
    QTest::newRow("referrals") << "getReferrals"
                               << "/api/v1/me/referrals"
                               << "[account] referrals failed: HTTP 500";
    QTest::newRow("account record") << "refreshMe"
                                    << "/api/v1/me"
                                    << "[account] me failed: HTTP 500";
    QTest::newRow("configuration") << "refreshConfig"
                                   << "/api/v1/me/config"
                                   << "[account] config_refresh failed: HTTP 500";
}

// A failure the caller sees only as an empty answer still leaves one line in the client log,
// without the body the server sent.
void TestAccountCalls::swallowedFailuresAreLogged()
{
    QFETCH(QString, call);
    QFETCH(QString, path);
    QFETCH(QString, line);
    Client c(m_server->base());
    QVERIFY(signIn(c));
    const QString body = QStringLiteral(R"({"error":"body-7f3a"})");
    m_server->fault(statusFault(path, 500, body));
    const QString month = QStringLiteral("month");

    StdoutCapture out;
    bool answered = false;
    if (call == QLatin1String("deleteDevice"))
        answered = !*awaitTask(c.account->devices()->deleteDevice(QStringLiteral("d-1")));
    else if (call == QLatin1String("listSessions"))
        answered = awaitTask(c.account->devices()->listSessions())->isEmpty();
    else if (call == QLatin1String("revokeSession"))
        answered = !*awaitTask(c.account->devices()->revokeSession(QStringLiteral("s-1")));
    else if (call == QLatin1String("approveQrLogin"))
        answered = !*awaitTask(
            c.account->qrLogin()->approveQrLogin(QStringLiteral("Phone"), QStringLiteral("n-1")));
    else if (call == QLatin1String("getUsage"))
        answered = awaitTask(c.account->usage()->getUsage(month)).has_value();
    else if (call == QLatin1String("getUsageByNode"))
        answered = awaitTask(c.account->usage()->getUsageByNode(month))->isEmpty();
    else if (call == QLatin1String("getReferrals"))
        answered = !*awaitTask(c.account->referrals()->getReferrals());
    else if (call == QLatin1String("refreshMe"))
        answered = awaitTask(c.account->profile()->refresh()) && c.account->profile()->hasMe();
    else if (call == QLatin1String("refreshConfig"))
        answered = awaitTask(c.account->config()->refresh()) && c.account->config()->hasDocument();
    clientLogFlush();
    const QString text = QString::fromUtf8(out.finish());
    QVERIFY2(answered, "the failure reached the caller as an answer");
    QVERIFY2(text.contains(line), qPrintable(text.right(300)));
    QCOMPARE(text.count(QStringLiteral("[account] ")), 1);
    QVERIFY(!text.contains(QStringLiteral("body-7f3a")));
    QVERIFY(c.account->session()->signedIn());
}

void TestAccountCalls::errorReportsNeedASession()
{
    Client c(m_server->base());
    QVERIFY(awaitTask(c.account->load()));
    CountingNetwork network;
    ClientErrorReporter reporter(c.account->session(), std::make_shared<UserAgentClient>(&network));
    QVERIFY(awaitTask(reporter.report(QStringLiteral("start failed"))));
    QCOMPARE(network.seen.size(), 0);

    QVERIFY(signIn(c));
    QVERIFY(awaitTask(
        reporter.report(QStringLiteral("start failed"), QStringLiteral("1.2.3.4:443"), QString())));
    QCOMPARE(network.count(QStringLiteral("/v1/support/client-errors"), "POST"), 1);
    QCOMPARE(network.seen.first().request.rawHeader("Authorization"),
             "Bearer " + c.account->session()->tokens()->accessToken.toUtf8());

    // A server that does not answer in time never holds the caller beyond the limit.
    ClientErrorReporter impatient(c.account->session(), std::make_shared<UserAgentClient>(&network),
                                  std::chrono::milliseconds(100));
    m_server->fault(delayFault(QStringLiteral("/api/v1/support/client-errors"), 2000));
    QVERIFY(awaitTask(impatient.report(QStringLiteral("again")), 1500));
}

// A new server URL replaces the service while a request is held by the server: the request
// ends at once (it does not wait for its header limit on a network manager that is gone), and
// the new service answers.
void TestAccountCalls::serverUrlChangeEndsCallsInFlight()
{
    LoopbackHttp other;
    other.answer("/api/v1/locations", {200, {}, R"({"countries":[]})"});
    Client c(m_server->base(), std::chrono::seconds(1), std::chrono::seconds(30), ownNetwork,
             deadFront());
    m_server->fault(delayFault(QStringLiteral("/api/v1/locations"), 3000, 5));
    QVERIFY(awaitTask(c.account->load())); // its locations request is now held

    bool failed = false;
    auto heldCall = [&]() -> QCoro::Task<void> {
        try {
            const QList<LocationCountry> list = co_await c.account->locations()->ensure(true);
            Q_UNUSED(list);
        } catch (const HttpClientError &) {
            failed = true;
        }
    };
    auto held = heldCall();
    QVERIFY(awaitTask(c.account->session()->setServerUrl(other.base())));
    QVERIFY2(awaitTask(std::move(held), 2000), "the held call did not end");
    QVERIFY(failed);

    const auto fresh = awaitTask(c.account->locations()->ensure(true));
    QVERIFY(fresh && fresh->isEmpty());
    QCOMPARE(other.received().size(), 1);
    QCOMPARE(other.received().first().path, QByteArray("/api/v1/locations"));
}

// The holder goes with requests open: they end at once, and nothing touches what went.
void TestAccountCalls::holderGoneMidRequest()
{
    Client c(m_server->base(), std::chrono::seconds(1), std::chrono::seconds(30), ownNetwork,
             deadFront());
    QVERIFY(signIn(c));
    m_server->fault(delayFault(QStringLiteral("/api/v1/me"), 3000, 3));
    m_server->fault(delayFault(QStringLiteral("/api/v1/me/devices"), 3000, 3));
    bool meEnded = false;
    bool devicesFailed = false;
    auto meCall = [&]() -> QCoro::Task<void> {
        co_await c.account->profile()->refresh();
        meEnded = true;
    };
    auto devicesCall = [&]() -> QCoro::Task<void> {
        try {
            const QList<TunnelDevice> list = co_await c.account->devices()->listDevices();
            Q_UNUSED(list);
        } catch (...) {
            devicesFailed = true;
        }
    };
    auto me = meCall();
    auto devices = devicesCall();
    c.account.reset();
    QVERIFY2(awaitTask(std::move(me), 2000), "refreshMe did not end");
    QVERIFY2(awaitTask(std::move(devices), 2000), "listDevices did not end");
    QVERIFY(meEnded);
    QVERIFY(devicesFailed);
}

void TestAccountCalls::holderGoneWhileStorageAnswers_data()
{
    QTest::addColumn<QString>("call");
    QTest::newRow("load") << "load";
    QTest::newRow("QR start") << "qrStart";
}

// Secure storage answers after the holder went: what resumes must not touch the holder.
void TestAccountCalls::holderGoneWhileStorageAnswers()
{
    QFETCH(QString, call);
    Client c(m_server->base());
    // The installation's id comes from secure storage here.
    DeviceIdService cookieIds(&c.secure, DeviceInfoSource{});
    AccountSettings settings;
    settings.defaultApiBaseUrl = m_server->base();
    settings.sessionFileDirectory = c.env.root();
    auto holder = std::make_unique<Account>(QStringList(), &c.prefs, &c.secure, &cookieIds,
                                            &c.sealer, &c.clock, settings);
    if (call == QLatin1String("qrStart"))
        QVERIFY(awaitTask(holder->load()));
    c.secure.hold();
    std::optional<QCoro::Task<void>> running;
    if (call == QLatin1String("load")) {
        running = holder->load();
    } else {
        running = [](Account *p) -> QCoro::Task<void> {
            try {
                const QrLoginStart start = co_await p->qrLogin()->qrStart();
                Q_UNUSED(start);
            } catch (...) {
            }
        }(holder.get());
    }
    QVERIFY(c.secure.waiting() > 0);
    holder.reset();
    c.secure.release();
    QVERIFY(awaitTask(std::move(*running)));
}

QTEST_GUILESS_MAIN(TestAccountCalls)
#include "tst_accountcalls.moc"
