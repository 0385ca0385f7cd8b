// The account holder against the real dev server, with its fault injection.
#include "account/account.h"
#include "account/clienterrorreporter.h"
#include "account/deviceidservice.h"
#include "account/failoverhttpclient.h"
#include "account/failurecodes.h"
#include "account/useragentclient.h"
#include "devserverprocess.h"
#include "loopbackhttp.h"
#include "platform/clientlog.h"
#include "platform/datasealer.h"
#include "platform/preferences.h"
#include "platform/useragent.h"
#include "support/awaittask.h"
#include "support/heldsecurestorage.h"
#include "support/manualclock.h"
#include "support/testenvironment.h"
#include "tunnel/stdoutcapture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QUrlQuery>

using TestSupport::awaitTask;

namespace {

// The single password every test account registers with; signIn, the failure rows and
// secretsNeverReachTheLogs all reuse it, and the last of these searches every log for it, so it
// has to stay at least 8 characters long.
const QString password = QStringLiteral("correct-horse-9-battery");

// Every field of the device description is a lambda that returns a fixed value, so each Client
// reports the same hardware id, product, computer name and app version on every run. The hardware
// id text is the same string that rejectedRefreshRetriesTheStoredToken sends as device_id in its
// direct login.
DeviceInfoSource fixedDevice()
{
    DeviceInfoSource s;
    // hardwareId returns a present optional here. holderGoneWhileStorageAnswers instead passes an
    // empty DeviceInfoSource, and its comment says the installation id then comes from secure
    // storage.
    s.hardwareId = [] {
        return std::optional<QString>(QStringLiteral("machine-account-tests"));
    };
    s.productName = [] {
        return QStringLiteral("Windows 11 Pro");
    };
    s.computerName = [] {
        return QStringLiteral("TEST-PC");
    };
    s.appVersion = [] {
        return QStringLiteral("0.1.32");
    };
    return s;
}

// Builds the JSON fault object the dev server takes to force a status answer on a path. The tests
// rely on count limiting how many requests get the answer: eight closed streams are followed by
// one that stays open, and fifty rejected refreshes cover a whole test. The default count is one.
// An empty method matches any method.
QJsonObject statusFault(const QString &path, int status, const QString &body = {}, int count = 1,
                        const QString &method = {})
{
    QJsonObject f{{QStringLiteral("kind"), QStringLiteral("status")},
                  {QStringLiteral("path"), path},
                  {QStringLiteral("status"), status},
                  {QStringLiteral("count"), count}};
    // The check is isNull, not isEmpty, so the default {} adds no body field, while QString("")
    // (as in notModifiedWithoutDocumentAsksInFull) adds an empty one.
    if (!body.isNull())
        f.insert(QStringLiteral("body"), body);
    if (!method.isEmpty())
        f.insert(QStringLiteral("method"), method);
    return f;
}

// Has the same shape as statusFault, but holds each matching request for ms milliseconds and gives
// no status. concurrentCallsShareOneRefresh shows that the held request still succeeds afterwards.
// The tests use it to keep a request in flight while something else happens.
QJsonObject delayFault(const QString &path, int ms, int count = 1)
{
    return {{QStringLiteral("kind"), QStringLiteral("delay")},
            {QStringLiteral("path"), path},
            {QStringLiteral("delay_ms"), ms},
            {QStringLiteral("count"), count}};
}

// One client installation: its own folders, preferences, secure storage and clock.
struct Client {
    using Adjust = std::function<void(AccountSettings &)>;

    // env has to be declared first. Members are built in declaration order, and prefs reads
    // env.preferencesFile() while it is being built.
    TestEnvironment env;
    Preferences prefs{env.preferencesFile()};
    // The test store behind sealer and ids. It can refuse writes (setFailWrites), keep its answers
    // back (hold/release), report calls waiting on it (waiting) and record each call and its op
    // (calls, count). Because sealer and ids take its address, it must be declared before them.
    HeldSecureStorage secure;
    // The sealer is given the secure store. failingSecureWritesKeepTheSessionInMemory shows that
    // when writes fail there is no data key, and the config cache is then not written at all.
    DataSealer sealer{&secure};
    DeviceIdService ids{&secure, fixedDevice()};
    // Time only moves when a test calls advance. Token expiry (nearExpiry) and the 90 s rejection
    // window are therefore stepped by hand, not waited for.
    ManualClock clock;
    // Records each request the account sends, through seen, count(path) and matching(path). Tests
    // take a count before an action and compare the difference, because signIn has already sent
    // requests.
    CountingNetwork network;
    // Read back by the account through the reader installed in the constructor.
    // rejectionsNeedTwoGenuineCycles90sApart switches it to "reconnecting" to show that refresh
    // rejections then do not count.
    QString connectionState = QStringLiteral("connected");
    // Each (disabled, json) pair the account pushes to the policy overlay sink, in order. A
    // sign-in leaves exactly one, and answerWithoutEtagRemovesTheStoredOne reads the last.
    QList<QPair<bool, QString>> overlays;
    // Owned by the Client. Tests replace it with make_unique to act out a second start on the same
    // folders, preferences, storage and clock.
    std::unique_ptr<Account> account;

    // backoffMin and backoffMax set the stream reconnect delays, and fronts is the failover list
    // handed to Account. adjust runs after every default is set, so it can override any of them;
    // ownNetwork, for example, clears network.
    explicit Client(const QString &base,
                    std::chrono::milliseconds backoffMin = std::chrono::seconds(1),
                    std::chrono::milliseconds backoffMax = std::chrono::seconds(30),
                    const Adjust &adjust = {}, const QStringList &fronts = {})
    {
        AccountSettings settings;
        settings.defaultApiBaseUrl = base;
        settings.network = &network;
        settings.sessionFileDirectory = env.root();
        settings.streamBackoffMin = backoffMin;
        settings.streamBackoffMax = backoffMax;
        // adjust runs last so that its changes are not overwritten by the defaults above.
        if (adjust)
            adjust(settings);
        account =
            std::make_unique<Account>(fronts, &prefs, &secure, &ids, &sealer, &clock, settings);
        // The reader and the sink capture this. They are only safe while the Client lives, which
        // holds because account is declared last and is reset in the destructor before any other
        // member goes.
        account->setConnectionStateReader([this] { return connectionState; });
        account->setPolicyOverlaySink([this](bool disabled, const QString &json) {
            overlays.append({disabled, json});
        });
    }
    // The explicit reset destroys the Account first, while prefs, secure, ids, sealer, clock and
    // network, which it points to, still exist.
    ~Client() { account.reset(); }

    /// Makes the access token expire within the refresh margin.
    void nearExpiry() { clock.advance(qint64(900 - 30) * 1000); }
};

// As in the application: the service's own network manager (it goes with the service), and
// failover to a front that refuses connections.
const auto ownNetwork = [](AccountSettings &s) {
    // A null network leaves the service to its own network manager, as the preceding comment says
    // the application does.
    s.network = nullptr;
};
QStringList deadFront()
{
    return {QStringLiteral("http://127.0.0.1:%1/api").arg(closedPort())};
}

} // namespace

// initTestCase starts one dev server for the whole run, and init clears its faults before each
// test. Each test builds its own Client, so only the accounts on the server are shared. m_accounts
// keeps email addresses unique across tests.
class TestAccountProvider : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void signInLoadsAccountAndSealsTheCache();
    // Each _data slot fills the table that QTest feeds, row by row, to the slot of the same name
    // without the suffix.
    void signInFailureCodes_data();
    void signInFailureCodes();
    void failingSecureWritesKeepTheSessionInMemory();
    void concurrentCallsShareOneRefresh();
    void unauthorizedCallIsRefreshedAndRetriedOnce();
    void rejectedRefreshRetriesTheStoredToken();
    void rejectionsNeedTwoGenuineCycles90sApart();
    void refreshFinishingAfterLogoutIsDropped();
    void logoutDuringRefreshRecoveryLeavesNoToken();
    void notModifiedWithoutDocumentAsksInFull();
    void answerWithoutEtagRemovesTheStoredOne();
    void invalidCachedDocumentDropsTheEtag();
    void olderConfigAnswerNeverLandsLast();
    void streamReconnectScheduleAndEvents();
    void transportFailoverAndLimits();
    void locationsAndSelection();
    void swallowedFailuresAreLogged_data();
    void swallowedFailuresAreLogged();
    void errorReportsNeedASession();
    void serverUrlChangeEndsCallsInFlight();
    void holderGoneMidRequest();
    void holderGoneWhileStorageAnswers_data();
    void holderGoneWhileStorageAnswers();
    void hungKeyringNeverHoldsTheHolder();
    void secretsNeverReachTheLogs();

private:
    // Pre-increments the counter, so the first address ends in 1 and no address repeats within the
    // run on the shared server.
    QString newEmail() { return QStringLiteral("acct%1@korvan.test").arg(++m_accounts); }
    /// Signs a fresh account in; fails the test on failure.
    bool signIn(Client &c, QString *email = nullptr);

    // Started once in initTestCase and kept for the whole run. Every test points its Client at
    // m_server->base().
    std::unique_ptr<DevServerProcess> m_server;
    int m_accounts = 0;
};

void TestAccountProvider::initTestCase()
{
    UserAgent::initFrom(QStringLiteral("0.1.32+01e2acc"));
    // This is started after UserAgent::initFrom, so the user agent is set before any client
    // request exists.
    m_server = std::make_unique<DevServerProcess>(
        QStringList{QStringLiteral("--keepalive-ms"), QStringLiteral("200")});
    // A failed check in initTestCase ends the whole run, since every test needs the server.
    QVERIFY2(m_server->isRunning(), "the dev server did not start");
}

void TestAccountProvider::init()
{
    // Faults left unused by the previous test, such as the fifty refresh rejections, would
    // otherwise land on the next test's requests.
    m_server->clearFaults();
}

// Runs once after the last test, for the holders destroyed by earlier tests.
void TestAccountProvider::cleanupTestCase()
{
    // The calls of a holder that went end on the event loop's next pass: give them that pass.
    QCoreApplication::sendPostedEvents();
    // Posted DeferredDelete events are only delivered when they are asked for by type, so they
    // need their own call. It comes after the general pass so that deletes queued during that pass
    // also run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Returns false instead of failing so that callers wrap it in QVERIFY and the failure points at
// the caller. The email, when asked for, is set before any network step, so a caller gets it even
// if the sign-in fails.
bool TestAccountProvider::signIn(Client &c, QString *email)
{
    const QString address = newEmail();
    if (email)
        *email = address;
    // An empty awaitTask result means the task did not end, which is how the "did not end" checks
    // elsewhere read it. Loading comes before any session call.
    const auto loaded = awaitTask(c.account->load());
    if (!loaded)
        return false;
    // Registration gets a 10000 ms wait instead of the default, like the other slow sign-in calls
    // in this file.
    const auto ok = awaitTask(
        c.account->session()->registerAccount(address, QStringLiteral("en"), password, QString()),
        10000);
    // Both conditions are needed: the task ended, and registration reported true.
    return ok && *ok;
}

void TestAccountProvider::signInLoadsAccountAndSealsTheCache()
{
    QString email;
    {
        // The braces scope the Client, so its holder and storage are destroyed before the test
        // slot returns.
        Client c(m_server->base());
        QVERIFY(signIn(c, &email));
        QVERIFY(c.account->session()->signedIn());
        QVERIFY(!c.account->session()->busy());
        QCOMPARE(c.account->profile()->me()->email, email);
        QVERIFY(c.account->config()->document().has_value());
        QVERIFY(c.account->config()->loaded());
        QVERIFY(c.account->config()->etag().has_value());
        // load plus registration push exactly one policy overlay.
        QCOMPARE(c.overlays.size(), 1);
        // The session's accessToken() accessor and its tokens() record must agree, and the next
        // check finds the same token under the secure storage key.
        QCOMPARE(c.account->session()->accessToken(), c.account->session()->tokens()->accessToken);
        QCOMPARE(c.secure.entries().value(QStringLiteral("korvan.account.access_token")),
                 c.account->session()->tokens()->accessToken);
        // A data key exists once the sign-in has gone through with working storage. Compare
        // failingSecureWritesKeepTheSessionInMemory.
        QVERIFY(c.sealer.hasKey());
        const QString cache =
            c.prefs.text(QStringLiteral("korvan.account.config_cache")).value_or(QString());
        // On failure, the first 60 characters of the cache are printed instead of the whole text.
        QVERIFY2(DataSealer::isSealed(cache), qPrintable(cache.left(60)));
        // Sealed text is random: look for the clear key and the secret, not three letters.
        const QString psk = c.account->config()
                                ->document()
                                ->value(QStringLiteral("tunnel"))
                                .toObject()
                                .value(QStringLiteral("psk"))
                                .toString();
        // A psk of at least 8 characters makes the two searches meaningful. An empty or very short
        // string could show up in any text.
        QVERIFY(psk.size() >= 8);
        QVERIFY(!cache.contains(QStringLiteral("\"psk\"")));
        QVERIFY(!cache.contains(psk));

        // A second start reads everything back.
        const QString access = c.account->session()->tokens()->accessToken;
        const QJsonObject document = *c.account->config()->document();
        // Replacing account destroys the first holder. The new one shares prefs, secure, ids,
        // sealer and clock, so anything it shows can only come from what the first one stored.
        c.account = std::make_unique<Account>(QStringList(), &c.prefs, &c.secure, &c.ids, &c.sealer,
                                              &c.clock, [&] {
                                                  AccountSettings s;
                                                  s.defaultApiBaseUrl = m_server->base();
                                                  s.sessionFileDirectory = c.env.root();
                                                  return s;
                                              }());
        // The second start reads the tokens, the document and the profile back. The three
        // comparisons check each of them.
        QVERIFY(awaitTask(c.account->load()));
        QVERIFY(c.account->session()->loaded());
        QCOMPARE(c.account->session()->tokens()->accessToken, access);
        QCOMPARE(*c.account->config()->document(), document);
        QCOMPARE(c.account->profile()->me()->email, email);

        // Logout wipes everything locally at once.
        QVERIFY(awaitTask(c.account->session()->logout()));
        QVERIFY(!c.account->session()->signedIn());
        // Either the whole store is empty or at least the refresh token is gone.
        QVERIFY(c.secure.entries().isEmpty() ||
                !c.secure.entries().contains(QStringLiteral("korvan.account.refresh_token")));
        // Logout also removes the sealed config cache from preferences, not only the tokens.
        QVERIFY(!c.prefs.contains(QStringLiteral("korvan.account.config_cache")));
        QVERIFY(c.account->session()->accessToken().isEmpty());
    }
}

// operation picks the call to make. path and kind build the fault, status and body are added only
// when set, and code is the expected loginError. Rows with an empty path inject nothing and test
// real conditions: a refused port, a wrong password, a missing server URL.
void TestAccountProvider::signInFailureCodes_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("code");

    const QString login = QStringLiteral("/api/v1/auth/login");
    const QString reg = QStringLiteral("/api/v1/auth/register");
    const QString google = QStringLiteral("/api/v1/auth/oauth/google");
    const QString handoff = QStringLiteral("/api/v1/auth/web-handoff/exchange");
    const QString passLogin = QStringLiteral("/api/v1/auth/passphrase/login");
    const QString passSignup = QStringLiteral("/api/v1/auth/passphrase/signup");
    const QString status = QStringLiteral("status");
    const QString none;
    QTest::newRow("login 401") << "login" << login << status << 401 << none
                               << "invalid_credentials";
    QTest::newRow("login 403") << "login" << login << status << 403 << none
                               << "device_limit_reached";
    QTest::newRow("register 409") << "register" << reg << status << 409 << none << "email_taken";
    // The two 400 rows differ only in body. This one expects the word password to be recognised in
    // "PassWord", whatever its case, and to give weak_password.
    QTest::newRow("register 400 password")
        << "register" << reg << status << 400 << R"({"error":"PassWord too short"})"
        << "weak_password";
    // Any other 400 body maps to invalid_input.
    QTest::newRow("register 400 other")
        << "register" << reg << status << 400 << R"({"error":"bad email"})"
        << "invalid_input";
    QTest::newRow("register 403") << "register" << reg << status << 403 << none
                                  << "device_limit_reached";
    QTest::newRow("google 401") << "google" << google << status << 401 << none
                                << "invalid_credentials";
    QTest::newRow("google 403") << "google" << google << status << 403 << none
                                << "device_limit_reached";
    QTest::newRow("google 503") << "google" << google << status << 503 << none
                                << "google_signin_unavailable";
    QTest::newRow("handoff 403") << "handoff" << handoff << status << 403 << none
                                 << "device_limit_reached";
    // Both 404 and 410 on the handoff exchange give handoff_expired.
    QTest::newRow("handoff 404") << "handoff" << handoff << status << 404 << none
                                 << "handoff_expired";
    QTest::newRow("handoff 410") << "handoff" << handoff << status << 410 << none
                                 << "handoff_expired";
    QTest::newRow("passphrase login 401")
        << "passLogin" << passLogin << status << 401 << none << "invalid_credentials";
    QTest::newRow("passphrase login 403")
        << "passLogin" << passLogin << status << 403 << none << "device_limit_reached";
    QTest::newRow("passphrase signup 403")
        << "passSignup" << passSignup << status << 403 << none << "device_limit_reached";
    // A status with no mapping of its own, here 500, falls to server_error.
    QTest::newRow("unexpected status")
        << "login" << login << status << 500 << none << "server_error";
    // A 200 whose body is not JSON is still server_error, not success.
    QTest::newRow("not json") << "login" << login << "not_json" << 200 << none << "server_error";
    // A 200 answer with an access token but no other token is expected to give unexpected_error.
    QTest::newRow("missing token")
        << "passSignup" << passSignup << status << 200 << R"({"access_token":"a"})"
        << "unexpected_error";
    // No fault: the base URL points at a port that is closed by the time login runs.
    QTest::newRow("unreachable") << "deadLogin" << QString() << QString() << 0 << none
                                 << "network_error";
    // A real login to the demo account with the wrong password, with no fault, so the server's own
    // 401 is tested.
    QTest::newRow("genuine wrong password")
        << "realLogin" << QString() << QString() << 0 << none << "invalid_credentials";
    // An empty base URL gives server_url_missing without any request being sent.
    QTest::newRow("no server url")
        << "noServer" << QString() << QString() << 0 << none << "server_url_missing";
}

void TestAccountProvider::signInFailureCodes()
{
    QFETCH(QString, operation);
    QFETCH(QString, path);
    QFETCH(QString, kind);
    QFETCH(int, status);
    QFETCH(QString, body);
    QFETCH(QString, code);

    QString base = m_server->base();
    if (operation == QLatin1String("noServer"))
        base.clear();
    // The QTcpServer lives only inside this block. It picks a free local port and releases it at
    // the closing brace, so the login that follows meets a refused connection.
    if (operation == QLatin1String("deadLogin")) {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        base = QStringLiteral("http://127.0.0.1:%1/api").arg(closed.serverPort());
    }
    // The Client is built even with an empty or dead base URL, and load is expected to succeed in
    // both cases.
    Client c(base);
    QVERIFY(awaitTask(c.account->load()));
    if (!path.isEmpty()) {
        QJsonObject f{{QStringLiteral("kind"), kind}, {QStringLiteral("path"), path}};
        // The status is added only when it is non-zero. The not_json row carries 200 along with
        // its kind.
        if (status)
            f.insert(QStringLiteral("status"), status);
        if (!body.isEmpty())
            f.insert(QStringLiteral("body"), body);
        m_server->fault(f);
    }
    const QString en = QStringLiteral("en");
    std::optional<bool> ok;
    // noServer and deadLogin share the login call; only their base URL differs.
    if (operation == QLatin1String("login") || operation == QLatin1String("noServer") ||
        operation == QLatin1String("deadLogin"))
        ok = awaitTask(c.account->session()->login(newEmail(), en, password));
    else if (operation == QLatin1String("realLogin"))
        ok = awaitTask(c.account->session()->login(QStringLiteral("demo@korvan.test"), en,
                                                   QStringLiteral("not-the-password")));
    else if (operation == QLatin1String("register"))
        ok = awaitTask(c.account->session()->registerAccount(newEmail(), en, password, QString()));
    else if (operation == QLatin1String("google"))
        ok = awaitTask(
            c.account->session()->oauthGoogleLogin(QStringLiteral("id-token"), en, QString()));
    else if (operation == QLatin1String("handoff"))
        ok = awaitTask(c.account->session()->loginWithHandoff(QStringLiteral("kho_x")));
    else if (operation == QLatin1String("passLogin"))
        ok = awaitTask(c.account->session()->passphraseLogin(QStringLiteral("1234-5678"), en,
                                                             QStringLiteral("a-b-c")));
    else if (operation == QLatin1String("passSignup"))
        ok = awaitTask(c.account->session()->passphraseSignup(en, QString()))
                 .value_or(std::nullopt)
                 .has_value();
    QVERIFY(ok.has_value());
    QVERIFY(!*ok);
    // The failure code is kept on the session as loginError. busy must be cleared again and no
    // session must exist.
    QCOMPARE(c.account->session()->loginError(), code);
    QVERIFY(!c.account->session()->busy());
    QVERIFY(!c.account->session()->signedIn());

    // The spy starts after the failure, so it counts only emissions from clearing.
    QSignalSpy changed(c.account->session(), &AccountSession::loginErrorChanged);
    c.account->session()->clearLoginError();
    QVERIFY(c.account->session()->loginError().isEmpty());
    // Clearing an error that is already empty emits nothing, so the count stays at 1.
    c.account->session()->clearLoginError();
    QCOMPARE(changed.size(), 1);
}

void TestAccountProvider::failingSecureWritesKeepTheSessionInMemory()
{
    Client c(m_server->base());
    // Writes fail from the very start, so the sign-in, the token storage and the data key creation
    // all meet failing writes.
    c.secure.setFailWrites(true);
    QVERIFY(signIn(c));
    QVERIFY(c.account->session()->signedIn());
    QVERIFY(c.account->config()->document().has_value());
    // Nothing at all reached secure storage, yet the session and the document are held.
    QVERIFY(c.secure.entries().isEmpty());
    // Without a data key nothing of the document is written in the clear.
    QVERIFY(!c.prefs.contains(QStringLiteral("korvan.account.config_cache")));
    // The in-memory token still serves callers.
    QCOMPARE(c.account->session()->accessToken(), c.account->session()->tokens()->accessToken);
}

void TestAccountProvider::concurrentCallsShareOneRefresh()
{
    Client c(m_server->base());
    QVERIFY(signIn(c));
    const QString before = c.account->session()->tokens()->accessToken;
    // Moves the manual clock 870 000 ms ahead, into what nearExpiry's comment calls the refresh
    // margin, so the next authorised call refreshes first.
    c.nearExpiry();
    // Holding the refresh for 200 ms keeps it open while the second and third calls arrive.
    m_server->fault(delayFault(QStringLiteral("/api/v1/auth/refresh"), 200));
    const int refreshesBefore = c.network.count(QStringLiteral("/v1/auth/refresh"));

    // Each token handed to the request lambda is recorded, to show that all three calls used the
    // refreshed token.
    QStringList used;
    auto call = [&c, &used]() -> QCoro::Task<MeResponse> {
        const std::function<QCoro::Task<MeResponse>(QString)> call_1 = [&c, &used](QString token) {
            used.append(token);
            return c.account->session()->service()->getMe(token);
        };
        MeResponse me = co_await c.account->session()->withAccessToken<MeResponse>(call_1);
        co_return me;
    };
    // QCoro tasks start running at once, so all three calls begin before any is awaited and meet
    // the same pending refresh.
    auto a = call();
    auto b = call();
    auto d = call();
    QVERIFY(awaitTask(std::move(a)).has_value());
    QVERIFY(awaitTask(std::move(b)).has_value());
    QVERIFY(awaitTask(std::move(d)).has_value());
    // Three calls share a single refresh request.
    QCOMPARE(c.network.count(QStringLiteral("/v1/auth/refresh")) - refreshesBefore, 1);
    QCOMPARE(used.size(), 3);
    for (const QString &token : used)
        QCOMPARE(token, c.account->session()->tokens()->accessToken);
    // The token really changed, and the new one was also written to secure storage.
    QVERIFY(before != c.account->session()->tokens()->accessToken);
    QCOMPARE(c.secure.entries().value(QStringLiteral("korvan.account.access_token")),
             c.account->session()->tokens()->accessToken);
}

void TestAccountProvider::unauthorizedCallIsRefreshedAndRetriedOnce()
{
    Client c(m_server->base());
    QVERIFY(signIn(c));
    const auto getMe = [&c](QString token) {
        return c.account->session()->service()->getMe(token);
    };

    // One 401 on GET /api/v1/me. withAccessToken is expected to refresh once and retry, and the
    // retry succeeds.
    m_server->fault(statusFault(QStringLiteral("/api/v1/me"), 401, {}, 1, QStringLiteral("GET")));
    int refreshes = c.network.count(QStringLiteral("/v1/auth/refresh"));
    const auto me = awaitTask(c.account->session()->withAccessToken<MeResponse>(getMe));
    QVERIFY(me.has_value());
    QCOMPARE(c.network.count(QStringLiteral("/v1/auth/refresh")) - refreshes, 1);

    // Two 401s: the retry fails as well, and the second 401 must reach the caller. The message is
    // "HTTP 401: " followed by the body, so {"e":1} gives HTTP 401: {"e":1}.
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
    // Still exactly one refresh: a call is retried only once.
    QCOMPARE(c.network.count(QStringLiteral("/v1/auth/refresh")) - refreshes, 1);

    // Without a session there is nothing to call with.
    QVERIFY(awaitTask(c.account->session()->logout()));
    // Without a session, withAccessToken throws AuthException with code not_logged_in and status
    // 401, without calling the lambda's request.
    try {
        awaitTask(c.account->session()->withAccessToken<MeResponse>(getMe));
        QFAIL("not signed in");
    } catch (const AuthException &error) {
        QCOMPARE(error.code(), QStringLiteral("not_logged_in"));
        QCOMPARE(error.statusCode(), 401);
    }
}

void TestAccountProvider::rejectedRefreshRetriesTheStoredToken()
{
    Client c(m_server->base());
    QString email;
    QVERIFY(signIn(c, &email));
    // Another sign-in of the same installation stored a newer session meanwhile.
    QJsonObject other;
    // A login sent straight to the dev server with the same email, password and device fields. It
    // gives a second, newer token pair that the Client has never seen.
    const QJsonObject body{{QStringLiteral("email"), email},
                           {QStringLiteral("password"), password},
                           {QStringLiteral("device_label"), QStringLiteral("Windows")},
                           {QStringLiteral("language"), QStringLiteral("en")},
                           {QStringLiteral("device_id"), QStringLiteral("machine-account-tests")},
                           {QStringLiteral("platform"), QStringLiteral("windows")},
                           {QStringLiteral("hw_id_kind"), QStringLiteral("machine_guid")}};
    QCOMPARE(m_server->call("POST", QStringLiteral("/v1/auth/login"), body, {}, &other), 200);
    // The newer pair is written into secure storage behind the session's back, the way another
    // sign-in of the same installation would leave it.
    c.secure.setEntry(QStringLiteral("korvan.account.refresh_token"),
                      other.value(QStringLiteral("refresh_token")).toString());
    c.secure.setEntry(QStringLiteral("korvan.account.access_token"),
                      other.value(QStringLiteral("access_token")).toString());

    // One rejection of the refresh. With the clock near expiry, the call refreshes first, gets the
    // 401, then reads storage, finds the newer refresh token and refreshes again. That makes the
    // two refresh requests counted below.
    m_server->fault(statusFault(QStringLiteral("/api/v1/auth/refresh"), 401));
    c.nearExpiry();
    const int refreshes = c.network.count(QStringLiteral("/v1/auth/refresh"));
    const auto me = awaitTask(c.account->session()->withAccessToken<MeResponse>(
        [&c](QString token) { return c.account->session()->service()->getMe(token); }));
    QVERIFY(me.has_value());
    QCOMPARE(c.network.count(QStringLiteral("/v1/auth/refresh")) - refreshes, 2);
    QVERIFY(c.account->session()->signedIn());
}

void TestAccountProvider::rejectionsNeedTwoGenuineCycles90sApart()
{
    Client c(m_server->base());
    QVERIFY(signIn(c));
    // Fifty rejections, enough for every refresh in this test to be refused.
    m_server->fault(statusFault(QStringLiteral("/api/v1/auth/refresh"), 401, {}, 50));
    c.nearExpiry();

    // While the core reconnects, rejections do not count at all.
    c.connectionState = QStringLiteral("reconnecting");
    QVERIFY(awaitTask(c.account->profile()->refresh()));
    // The two are 100 s apart, more than the 90 s window. If they counted, this pair alone would
    // end the session.
    c.clock.advance(100'000);
    QVERIFY(awaitTask(c.account->profile()->refresh()));
    QVERIFY(c.account->session()->signedIn());

    c.connectionState = QStringLiteral("connected");
    // The first genuine rejection, at time T, is absorbed.
    QVERIFY(awaitTask(c.account->profile()->refresh())); // first genuine: absorbed
    c.clock.advance(30'000);
    // The config refresh at T+30 s is also rejected and absorbed: it falls inside 90 s of the
    // first, so it is not a second cycle. The document stays loaded.
    QVERIFY(awaitTask(c.account->config()->refresh())); // 30 s later: absorbed
    QVERIFY(c.account->session()->signedIn());
    QVERIFY(c.account->config()->loaded());
    c.clock.advance(65'000);
    // The spy starts before the decisive refresh, to catch the signed-in change it causes.
    QSignalSpy changed(c.account->session(), &AccountSession::signedInChanged);
    // At T+30+65 = T+95 s, a rejection 90 s or more after the first ends the session.
    QVERIFY(awaitTask(c.account->profile()->refresh())); // 95 s after the first
    QVERIFY(!c.account->session()->signedIn());
    QVERIFY(!changed.isEmpty());
    // Signing out this way also removes the stored access token.
    QVERIFY(!c.secure.entries().contains(QStringLiteral("korvan.account.access_token")));
}

void TestAccountProvider::refreshFinishingAfterLogoutIsDropped()
{
    Client c(m_server->base());
    QVERIFY(signIn(c));
    c.nearExpiry();
    // The refresh is held for 300 ms so that the logout below happens while it is open.
    m_server->fault(delayFault(QStringLiteral("/api/v1/auth/refresh"), 300));
    // The server does not hear of the logout, so the refresh itself succeeds late.
    m_server->fault(statusFault(QStringLiteral("/api/v1/auth/logout"), 500));
    const int refreshes = c.network.count(QStringLiteral("/v1/auth/refresh"));

    QString failure;
    bool finished = false;
    // The coroutine records the AuthException code instead of letting it escape, and sets finished
    // whether the call succeeded or failed.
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
    // The task runs at once until it waits on the held refresh, so it is unfinished when the
    // logout starts.
    auto pending = pendingCall();
    QVERIFY(!finished);
    // The user signs out while the refresh is on its way.
    QVERIFY(awaitTask(c.account->session()->logout()));
    // The refresh succeeds on the server but lands after the logout. The call must fail with
    // not_logged_in, and neither token may come back in memory or in storage.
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
void TestAccountProvider::logoutDuringRefreshRecoveryLeavesNoToken()
{
    Client c(m_server->base());
    QVERIFY(signIn(c));
    QVERIFY(!c.account->session()->accessToken().isEmpty());
    c.nearExpiry();
    // A single refresh rejection sends the session into its recovery path, which reads secure
    // storage again.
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
    // Storage is held before the call starts, so the recovery's read stays unanswered.
    c.secure.hold();
    auto pending = pendingCall();
    // Storage has read the tokens and is slow to say so.
    QVERIFY(QTest::qWaitFor([&] { return c.secure.waiting() > 0; }, 5000));
    QCOMPARE(c.secure.calls().last().op, QByteArray("read"));
    // The logout task is not awaited yet. The token must be empty right away, before storage lets
    // the logout finish.
    auto out = c.account->session()->logout();
    QVERIFY(c.account->session()->accessToken().isEmpty());
    // Releasing storage lets the recovery's read and the logout's storage calls complete, in
    // whatever order they resume.
    c.secure.release();
    QVERIFY(awaitTask(std::move(out)));
    QVERIFY(awaitTask(std::move(pending)));
    QVERIFY(finished);
    QCOMPARE(failure, QStringLiteral("not_logged_in"));
    QVERIFY(!c.account->session()->signedIn());
    QVERIFY2(c.account->session()->accessToken().isEmpty(), "a token outlived the sign-out");
}

void TestAccountProvider::notModifiedWithoutDocumentAsksInFull()
{
    Client c(m_server->base());
    QVERIFY(signIn(c));
    // A start without a cached document, but with an ETag left over.
    c.prefs.remove(QStringLiteral("korvan.account.config_cache"));
    c.prefs.setText(QStringLiteral("korvan.account.config_etag"), QStringLiteral("\"stale\""));
    // The new holder uses the same counting network, so the counts below continue from the earlier
    // ones.
    c.account = std::make_unique<Account>(QStringList(), &c.prefs, &c.secure, &c.ids, &c.sealer,
                                          &c.clock, [&] {
                                              AccountSettings s;
                                              s.defaultApiBaseUrl = m_server->base();
                                              s.network = &c.network;
                                              s.sessionFileDirectory = c.env.root();
                                              return s;
                                          }());
    QVERIFY(awaitTask(c.account->load()));
    // Without a document, load drops the leftover ETag.
    QVERIFY(!c.account->config()->document());
    QVERIFY(!c.account->config()->etag());

    // A single forced 304 with an empty body field, on a client that holds no document.
    m_server->fault(statusFault(QStringLiteral("/api/v1/me/config"), 304, QString(""), 1));
    const int before = c.network.count(QStringLiteral("/v1/me/config"));
    QVERIFY(awaitTask(c.account->config()->refresh()));
    // Two requests: the forced 304, then a full ask. mid(before) keeps only these two, and neither
    // carries If-None-Match.
    QCOMPARE(c.network.count(QStringLiteral("/v1/me/config")) - before, 2);
    for (const auto &seen : c.network.matching(QStringLiteral("/v1/me/config")).mid(before))
        QVERIFY(!seen.request.hasRawHeader("If-None-Match"));
    QVERIFY(c.account->config()->document().has_value());
    QVERIFY(c.account->config()->loaded());

    // With a document held, the ETag is sent and a 304 keeps document and ETag.
    const auto etag = c.account->config()->etag();
    QVERIFY(etag.has_value());
    QVERIFY(awaitTask(c.account->config()->refresh()));
    const auto last = c.network.matching(QStringLiteral("/v1/me/config")).last();
    QCOMPARE(last.request.rawHeader("If-None-Match"), etag->toUtf8());
    QCOMPARE(c.account->config()->etag(), etag);
}

void TestAccountProvider::answerWithoutEtagRemovesTheStoredOne()
{
    Client c(m_server->base());
    QVERIFY(signIn(c));
    // Signing in stored an ETag in preferences.
    QVERIFY(c.prefs.contains(QStringLiteral("korvan.account.config_etag")));
    // A forced 200 with this body. Per the test name, it carries no ETag, so both the held ETag
    // and the stored one must go.
    m_server->fault(statusFault(QStringLiteral("/api/v1/me/config"), 200,
                                QStringLiteral(R"({"nodes":[],"policy_disabled":true})")));
    QVERIFY(awaitTask(c.account->config()->refresh()));
    QCOMPARE(c.account->config()->document()->value(QStringLiteral("policy_disabled")).toBool(),
             true);
    QVERIFY(!c.account->config()->etag());
    QVERIFY(!c.prefs.contains(QStringLiteral("korvan.account.config_etag")));
    // The last pushed overlay reports disabled, as the body's policy_disabled is true, and carries
    // the text "[]".
    QCOMPARE(c.overlays.last().first, true);
    QCOMPARE(c.overlays.last().second, QStringLiteral("[]"));
}

void TestAccountProvider::invalidCachedDocumentDropsTheEtag()
{
    Client c(m_server->base());
    QVERIFY(signIn(c));
    const QJsonObject document = *c.account->config()->document();
    struct Case {
        const char *name;
        QString cache;
    };
    // Used as the damaged-seal case below.
    const QString sealedGarbage = QStringLiteral("ks1:AAAA");
    // The real document in clear JSON, to test that a clear copy is still accepted.
    const QString clear = QString::fromUtf8(QJsonDocument(document).toJson());
    const Case cases[] = {{"not json", QStringLiteral("{nope")},
                          {"not an object", QStringLiteral("[1,2]")},
                          {"damaged seal", sealedGarbage},
                          {"clear copy", clear}};
    // Each case writes a cache and the ETag "e1", then builds a separate holder on the same
    // stores. c.account stays alive beside it, and again is destroyed at the end of each pass.
    for (const Case &k : cases) {
        c.prefs.setText(QStringLiteral("korvan.account.config_cache"), k.cache);
        c.prefs.setText(QStringLiteral("korvan.account.config_etag"), QStringLiteral("\"e1\""));
        Account again(QStringList(), &c.prefs, &c.secure, &c.ids, &c.sealer, &c.clock, [&] {
            AccountSettings s;
            s.defaultApiBaseUrl = m_server->base();
            s.sessionFileDirectory = c.env.root();
            return s;
        }());
        QVERIFY(awaitTask(again.load()));
        // A clear copy is read, keeps its ETag, and is rewritten sealed in preferences.
        if (k.cache == clear) {
            // Read once and sealed in place.
            QCOMPARE(*again.config()->document(), document);
            QCOMPARE(again.config()->etagText(), QStringLiteral("\"e1\""));
            QVERIFY(
                DataSealer::isSealed(*c.prefs.text(QStringLiteral("korvan.account.config_cache"))));
        } else {
            // Unparsable text, a non-object and a seal that does not open all leave no document,
            // and the ETag goes with it.
            QVERIFY2(!again.config()->document(), k.name);
            QVERIFY2(!again.config()->etag(), k.name);
        }
    }
}

void TestAccountProvider::olderConfigAnswerNeverLandsLast()
{
    Client c(m_server->base());
    QVERIFY(signIn(c));
    // ensure(false), not the forced form, loads the countries so that one can be picked.
    QVERIFY(awaitTask(c.account->locations()->ensure(false)));
    const auto countries = *c.account->locations()->countries();
    QVERIFY(!countries.isEmpty());
    // The nodes of the document for the automatic selection, kept to show later that the country
    // choice changes them.
    const QJsonValue automaticNodes =
        c.account->config()->document()->value(QStringLiteral("nodes"));

    // The refresh for "automatic" is slow; the user picks a country meanwhile.
    m_server->fault(delayFault(QStringLiteral("/api/v1/me/config"), 400));
    bool slowDone = false;
    auto slowCall = [&]() -> QCoro::Task<void> {
        co_await c.account->config()->refresh();
        slowDone = true;
    };
    auto slow = slowCall();
    LocationSelection chosen;
    chosen.country = countries.first().code;
    // A new selection starts a further config request. The checks below confirm that the last one
    // carries the chosen country.
    c.account->locations()->setSelection(chosen);
    QVERIFY(awaitTask(std::move(slow)));
    QVERIFY(slowDone);
    // Waits until at least two config requests have been counted: the slow one and the one for the
    // selection.
    QTRY_VERIFY(c.network.count(QStringLiteral("/v1/me/config")) >= 2);

    const auto lastRequest = c.network.matching(QStringLiteral("/v1/me/config")).last();
    QCOMPARE(QUrlQuery(lastRequest.url).queryItemValue(QStringLiteral("country")), *chosen.country);
    QJsonObject expected;
    // The document the server gives for that country, fetched directly with the session's token,
    // is the expected final state.
    QCOMPARE(m_server->call("GET", QStringLiteral("/v1/me/config?country=") + *chosen.country, {},
                            c.account->session()->tokens()->accessToken, &expected),
             200);
    // The documents carry their issue time: compare what the selection decides.
    const QString nodes = QStringLiteral("nodes");
    // The country has to change nodes. Otherwise the final comparison could not tell the stale
    // answer from the new one.
    QVERIFY(expected.value(nodes) != automaticNodes);
    // The newer answer may still be on its way; a stale one landing last would never match.
    QTRY_COMPARE_WITH_TIMEOUT(c.account->config()->document()->value(nodes), expected.value(nodes),
                              5000);
}

void TestAccountProvider::streamReconnectScheduleAndEvents()
{
    using namespace std::chrono_literals;
    // A 10 ms minimum and an 80 ms maximum backoff make eight reconnects finish quickly.
    Client c(m_server->base(), 10ms, 80ms);
    QVERIFY(signIn(c));
    // The server answers and closes at once, eight times; then the stream stays open.
    m_server->fault(statusFault(QStringLiteral("/api/v1/me/config/stream"), 200, QString(), 8));
    // The spy is set up before startStream so that no retry signal is missed.
    QSignalSpy retries(c.account->config(), &AccountConfig::streamRetryScheduled);
    c.account->config()->startStream();
    QTRY_COMPARE_WITH_TIMEOUT(retries.size(), 8, 10000);
    QList<qint64> waits;
    for (const auto &r : retries)
        waits.append(r.at(0).toLongLong());
    // The delay doubles from the minimum and stops at the maximum: 10, 20, 40, 80, then 80 four
    // more times, one entry per closed stream.
    QCOMPARE(waits, (QList<qint64>{10, 20, 40, 80, 80, 80, 80, 80}));

    // The ninth opening stays; a configuration change arrives as an event.
    QTRY_VERIFY_WITH_TIMEOUT(c.account->config()->streamActive(), 5000);
    QTest::qWait(200);
    const int configs = c.network.count(QStringLiteral("/v1/me/config"));
    // An admin call bumps this account's configuration on the server, which is expected to answer
    // 204 and send an event on the open stream.
    QCOMPARE(m_server->admin("POST", QStringLiteral("/accounts/%1/config/bump")
                                         .arg(c.account->profile()->me()->accountId)),
             204);
    // The event makes the client fetch its configuration, so the config count grows.
    QTRY_VERIFY_WITH_TIMEOUT(c.network.count(QStringLiteral("/v1/me/config")) > configs, 5000);
    // Once a stream has stayed open, the backoff is back at the minimum.
    QCOMPARE(c.account->config()->streamBackoffMs(), 10);
    const auto streams = c.network.matching(QStringLiteral("/v1/me/config/stream"));
    // The stream request asks for text/event-stream.
    QCOMPARE(streams.last().request.rawHeader("Accept"), QByteArray("text/event-stream"));

    // After stopStream, nothing opens a stream again within 150 ms, which is longer than the 80 ms
    // maximum backoff.
    c.account->config()->stopStream();
    QVERIFY(!c.account->config()->streamActive());
    const int opened = c.network.count(QStringLiteral("/v1/me/config/stream"));
    QTest::qWait(150);
    QCOMPARE(c.network.count(QStringLiteral("/v1/me/config/stream")), opened);
}

void TestAccountProvider::transportFailoverAndLimits()
{
    CountingNetwork network;
    // A free local port is taken and then closed, so connections to dead are refused.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const QString dead = QStringLiteral("http://127.0.0.1:%1/api").arg(closed.serverPort());
    closed.close();

    AccountServiceOptions options;
    options.network = &network;
    // The primary is dead, and the fronts are the server, a blank entry and dead again. The
    // candidates come out as {dead, server}: the blank is dropped and the duplicate of dead is not
    // repeated.
    AccountService failover(dead, {m_server->base(), QStringLiteral(" "), dead}, options);
    QCOMPARE(failover.failover()->candidates(), (QStringList{dead, m_server->base()}));
    QVERIFY(awaitTask(failover.getLocations()));
    // After dead fails and the server answers, index 1 becomes preferred.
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
    // Only one request went out: the 503 was taken as the answer.
    QCOMPARE(network.seen.size() - before, 1);

    // The header limit (shortened) with its exact text.
    options.headerLimit = std::chrono::milliseconds(150);
    AccountService impatient(m_server->base(), {}, options);
    // A 1000 ms delay exceeds the 150 ms header limit.
    m_server->fault(delayFault(QStringLiteral("/api/v1/locations"), 1000));
    try {
        awaitTask(impatient.getLocations());
        QFAIL("the header limit must raise");
    } catch (const HttpClientError &error) {
        QCOMPARE(error.message(),
                 QStringLiteral("request timed out after 15s — check network / DNS"));
        // Inside the catch, current_exception is the HttpClientError. For a login it is classified
        // as network_error.
        QCOMPARE(classifyTransportError(std::current_exception(), QStringLiteral("login")),
                 QStringLiteral("network_error"));
    }
}

void TestAccountProvider::locationsAndSelection()
{
    Client c(m_server->base());
    QVERIFY(awaitTask(c.account->load()));
    // A 200 ms delay on locations keeps requests open while both forced ensures are started.
    m_server->fault(delayFault(QStringLiteral("/api/v1/locations"), 200));
    // Both ensure(true) tasks start before either is awaited. Together with load's request, the
    // count stays at 2 or below, which shows the second forced call shared the first.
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
    // findPathByHost finds the country, city and server for a host. An unknown host gives an empty
    // optional.
    const auto path = c.account->locations()->findPathByHost(server.host);
    QVERIFY(path.has_value());
    QCOMPARE(path->server.id, server.id);
    QCOMPARE(path->country.code, country.code);
    QVERIFY(!c.account->locations()->findPathByHost(QStringLiteral("nowhere.invalid")));

    // signIn loads again on this client, then registers.
    QVERIFY(signIn(c));
    LocationSelection chosen;
    chosen.country = country.code;
    chosen.city = city.name;
    c.account->locations()->setSelection(chosen);
    // Changing the selection drops the ETag, so the next config ask is a full one.
    QVERIFY(!c.account->config()->etag());
    // The selection is stored as compact JSON under its preference key.
    QCOMPARE(*c.prefs.text(QStringLiteral("korvan.account.location_selection")),
             QString::fromUtf8(QJsonDocument(chosen.toJson()).toJson(QJsonDocument::Compact)));
    // An empty map clears the selection and removes the stored preference.
    c.account->locations()->setSelection(QVariantMap());
    QVERIFY(!c.prefs.contains(QStringLiteral("korvan.account.location_selection")));

    // Wrappers: lists and actions, and their failure behaviour.
    const auto devices = awaitTask(c.account->devices()->listDevices());
    QVERIFY(devices && devices->size() == 1);
    m_server->fault(statusFault(QStringLiteral("/api/v1/me/devices"), 500));
    // listDevices passes a 500 on to the caller as ApiException.
    QVERIFY_THROWS_EXCEPTION(ApiException, awaitTask(c.account->devices()->listDevices()));
    m_server->fault(statusFault(QStringLiteral("/api/v1/me/sessions"), 500));
    // listSessions swallows a 500 and answers with an empty list.
    QCOMPARE(awaitTask(c.account->devices()->listSessions())->size(), 0);
    // An id is one path segment, whatever it holds.
    QCOMPARE(*awaitTask(c.account->devices()->deleteDevice(QStringLiteral("../sessions"))), false);
    // The DELETE shows up among the requests that contain "sessions", because its encoded URL
    // holds that text.
    const auto deleted = c.network.matching(QStringLiteral("sessions")).last();
    QCOMPARE(deleted.method, QByteArray("DELETE"));
    QVERIFY(deleted.url.toEncoded().endsWith("/v1/me/devices/..%2Fsessions"));
    // The sessions are still there, and the one-shot 500 fault on sessions was used up above.
    QVERIFY(awaitTask(c.account->devices()->listSessions())->size() >= 1);
}

void TestAccountProvider::swallowedFailuresAreLogged_data()
{
    // Each row pairs a wrapper call with the path to fail and the exact log line expected for it.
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
void TestAccountProvider::swallowedFailuresAreLogged()
{
    QFETCH(QString, call);
    QFETCH(QString, path);
    QFETCH(QString, line);
    Client c(m_server->base());
    QVERIFY(signIn(c));
    // The marker body-7f3a must not show up in any captured output.
    const QString body = QStringLiteral(R"({"error":"body-7f3a"})");
    m_server->fault(statusFault(path, 500, body));
    const QString month = QStringLiteral("month");

    // Capture starts before the call, so whatever the failure writes to stdout is caught.
    StdoutCapture out;
    bool answered = false;
    // Each branch asks whether the failure came back as an ordinary answer: false for the action
    // calls, an empty list for the lists, a finished task for getUsage. For the two refreshes, it
    // means the refresh returned and the earlier record or document is still held.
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
    // The client log is flushed before the capture finishes, so buffered lines are included.
    clientLogFlush();
    const QString text = QString::fromUtf8(out.finish());
    QVERIFY2(answered, "the failure reached the caller as an answer");
    QVERIFY2(text.contains(line), qPrintable(text.right(300)));
    // Exactly one [account] line for the one failure.
    QCOMPARE(text.count(QStringLiteral("[account] ")), 1);
    QVERIFY(!text.contains(QStringLiteral("body-7f3a")));
    QVERIFY(c.account->session()->signedIn());
}

void TestAccountProvider::errorReportsNeedASession()
{
    Client c(m_server->base());
    QVERIFY(awaitTask(c.account->load()));
    // The reporter gets a network of its own, so its requests are counted apart from the
    // account's.
    CountingNetwork network;
    ClientErrorReporter reporter(c.account->session(), std::make_shared<UserAgentClient>(&network));
    // Without a session, the report ends and sends nothing.
    QVERIFY(awaitTask(reporter.report(QStringLiteral("start failed"))));
    QCOMPARE(network.seen.size(), 0);

    QVERIFY(signIn(c));
    // With a session, one POST goes to client-errors, with the bearer header of the current access
    // token. The first request seen on this network is the report.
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
void TestAccountProvider::serverUrlChangeEndsCallsInFlight()
{
    LoopbackHttp other;
    // A second local server that answers locations with an empty country list.
    other.answer("/api/v1/locations", {200, {}, R"({"countries":[]})"});
    Client c(m_server->base(), std::chrono::seconds(1), std::chrono::seconds(30), ownNetwork,
             deadFront());
    // Up to five locations requests are held for 3 s each, longer than the 2000 ms wait used for
    // the held call below.
    m_server->fault(delayFault(QStringLiteral("/api/v1/locations"), 3000, 5));
    QVERIFY(awaitTask(c.account->load())); // its locations request is now held

    bool failed = false;
    auto heldCall = [&]() -> QCoro::Task<void> {
        try {
            // A forced ensure that the delay holds on the dev server.
            const QList<LocationCountry> list = co_await c.account->locations()->ensure(true);
            Q_UNUSED(list);
        } catch (const HttpClientError &) {
            failed = true;
        }
    };
    auto held = heldCall();
    // A new server URL replaces the service, and with it the network manager the held request was
    // using.
    QVERIFY(awaitTask(c.account->session()->setServerUrl(other.base())));
    // The held call has to end within 2 s, well before its 3 s delay, and it ends with
    // HttpClientError.
    QVERIFY2(awaitTask(std::move(held), 2000), "the held call did not end");
    QVERIFY(failed);

    // The new service asks the other server exactly once, and its empty country list comes back.
    const auto fresh = awaitTask(c.account->locations()->ensure(true));
    QVERIFY(fresh && fresh->isEmpty());
    QCOMPARE(other.received().size(), 1);
    QCOMPARE(other.received().first().path, QByteArray("/api/v1/locations"));
}

// The holder goes with requests open: they end at once, and nothing touches what went.
void TestAccountProvider::holderGoneMidRequest()
{
    Client c(m_server->base(), std::chrono::seconds(1), std::chrono::seconds(30), ownNetwork,
             deadFront());
    QVERIFY(signIn(c));
    // Both paths are delayed by 3 s, so both requests are still open when the holder goes.
    m_server->fault(delayFault(QStringLiteral("/api/v1/me"), 3000, 3));
    m_server->fault(delayFault(QStringLiteral("/api/v1/me/devices"), 3000, 3));
    bool meEnded = false;
    bool devicesFailed = false;
    // profile refresh is expected to return quietly, so meCall does not catch.
    auto meCall = [&]() -> QCoro::Task<void> {
        co_await c.account->profile()->refresh();
        meEnded = true;
    };
    // listDevices is expected to throw once the holder goes, so any exception marks it as failed.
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
    // Destroying the holder while both requests are open must end both, within 2 s each.
    c.account.reset();
    QVERIFY2(awaitTask(std::move(me), 2000), "refreshMe did not end");
    QVERIFY2(awaitTask(std::move(devices), 2000), "listDevices did not end");
    QVERIFY(meEnded);
    QVERIFY(devicesFailed);
}

void TestAccountProvider::holderGoneWhileStorageAnswers_data()
{
    QTest::addColumn<QString>("call");
    QTest::newRow("load") << "load";
    QTest::newRow("QR start") << "qrStart";
}

// Secure storage answers after the holder went: what resumes must not touch the holder.
void TestAccountProvider::holderGoneWhileStorageAnswers()
{
    QFETCH(QString, call);
    Client c(m_server->base());
    // The installation's id comes from secure storage here.
    DeviceIdService cookieIds(&c.secure, DeviceInfoSource{});
    AccountSettings settings;
    settings.defaultApiBaseUrl = m_server->base();
    settings.sessionFileDirectory = c.env.root();
    // This holder is separate from c.account, which keeps running beside it.
    auto holder = std::make_unique<Account>(QStringList(), &c.prefs, &c.secure, &cookieIds,
                                            &c.sealer, &c.clock, settings);
    // qrStart needs a loaded holder. The load happens before storage is held, so it is not part of
    // what is tested.
    if (call == QLatin1String("qrStart"))
        QVERIFY(awaitTask(holder->load()));
    c.secure.hold();
    std::optional<QCoro::Task<void>> running;
    if (call == QLatin1String("load")) {
        running = holder->load();
    } else {
        // A captureless lambda is invoked at once with the raw pointer as a parameter. The
        // parameter lives in the coroutine frame, while the temporary lambda is gone after the
        // call. Any exception is swallowed so that the task always ends.
        running = [](Account *p) -> QCoro::Task<void> {
            try {
                const QrLoginStart start = co_await p->qrLogin()->qrStart();
                Q_UNUSED(start);
            } catch (...) {
            }
        }(holder.get());
    }
    // The started task is now waiting on storage.
    QVERIFY(c.secure.waiting() > 0);
    // The holder goes while storage is held. What resumes after the release must not touch it, and
    // the task must still end.
    holder.reset();
    c.secure.release();
    QVERIFY(awaitTask(std::move(*running)));
}

// A keyring that never answers: the start ends at the limit without a session and deletes
// nothing; a sign-in then lives in memory, and a sign-out still ends the session.
void TestAccountProvider::hungKeyringNeverHoldsTheHolder()
{
    // A 100 ms limit on secure storage, so a held keyring is given up on quickly.
    Client c(m_server->base(), std::chrono::seconds(1), std::chrono::seconds(30),
             [](AccountSettings &s) { s.secureStorageLimit = std::chrono::milliseconds(100); });
    // Tokens are stored before the hold. Reading them stays unanswered, and the limit must not
    // treat the timeout as "no tokens" and delete them.
    c.secure.setEntry(QString::fromLatin1(SessionStore::accessKey), QStringLiteral("a-kept"));
    c.secure.setEntry(QString::fromLatin1(SessionStore::refreshKey), QStringLiteral("r-kept"));
    c.secure.hold();

    // load ends within 3 s despite the held keyring, marks the session as loaded and holds no
    // session.
    QVERIFY2(awaitTask(c.account->load(), 3000), "the start waited for the keyring");
    QVERIFY(c.account->session()->loaded());
    QVERIFY(!c.account->session()->signedIn());
    // At least one read was attempted, nothing was removed, and the stored refresh token is
    // unchanged.
    QVERIFY(c.secure.count("read") >= 1);
    QCOMPARE(c.secure.count("remove"), 0);
    QCOMPARE(c.secure.entries().value(QString::fromLatin1(SessionStore::refreshKey)),
             QStringLiteral("r-kept"));

    // The keyring is still held, so the new session lives in memory, and a document is fetched for
    // it.
    const auto ok = awaitTask(
        c.account->session()->registerAccount(newEmail(), QStringLiteral("en"), password, {}),
        10000);
    QVERIFY(ok && *ok);
    QVERIFY(c.account->session()->signedIn());
    QVERIFY(c.account->config()->document().has_value());
    // logout has to end within 3 s and clear the session, even though the keyring has not
    // answered.
    QVERIFY2(awaitTask(c.account->session()->logout(), 3000),
             "the sign-out waited for the keyring");
    QVERIFY(!c.account->session()->signedIn());
    QVERIFY(c.account->session()->accessToken().isEmpty());
    // The keyring answers at last: the data key's late waiters finish before the sealer goes.
    c.secure.release();
    // Once released, the data key turns up within 5 s, and posted events are sent while c and its
    // sealer still exist.
    QVERIFY(QTest::qWaitFor([&] { return c.sealer.hasKey(); }, 5000));
    QCoreApplication::sendPostedEvents();
}

void TestAccountProvider::secretsNeverReachTheLogs()
{
    // static because the message handler is a plain function pointer. A captureless lambda cannot
    // reach a local variable.
    static QStringList messages;
    messages.clear();
    // The previous handler is kept and put back before the output is read.
    const auto previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &m) { messages.append(m); });
    const QString passphrase = QStringLiteral("blue-moon-fern-gate-lamp");
    QStringList secrets{password, passphrase};
    // Gives an empty string when no document is held, so a missing document is caught by the size
    // check below.
    const auto psk = [](const Client &c) {
        return c.account->config()
            ->document()
            .value_or(QJsonObject())
            .value(QStringLiteral("tunnel"))
            .toObject()
            .value(QStringLiteral("psk"))
            .toString();
    };
    // Captures stdout across the whole block, including the destruction of c at its closing brace.
    StdoutCapture out;
    {
        Client c(m_server->base());
        // Failing writes make the storage failure paths log as well, so their lines are searched
        // too.
        c.secure.setFailWrites(true); // the failure lines too
        QVERIFY(signIn(c));
        // The first token pair and the document's psk.
        secrets << c.account->session()->tokens()->accessToken
                << c.account->session()->tokens()->refreshToken << psk(c);
        // Near expiry, the profile refresh gets a new token pair, and both new tokens are added.
        c.nearExpiry();
        QVERIFY(awaitTask(c.account->profile()->refresh()));
        secrets << c.account->session()->tokens()->accessToken
                << c.account->session()->tokens()->refreshToken;
        // A forced 500 on login adds a failure line. The logout after it ends this session.
        m_server->fault(statusFault(QStringLiteral("/api/v1/auth/login"), 500));
        QVERIFY(
            !*awaitTask(c.account->session()->login(newEmail(), QStringLiteral("en"), password)));
        QVERIFY(awaitTask(c.account->session()->logout()));

        // The passphrase account: a refused attempt, then a sign-in with its own document.
        const QString number = QStringLiteral("DEMO-KRVN");
        const QString en = QStringLiteral("en");
        // The first passphrase login is refused by the fault. The second signs in and gives a
        // third token pair and its own psk.
        m_server->fault(statusFault(QStringLiteral("/api/v1/auth/passphrase/login"), 500));
        QVERIFY(!*awaitTask(c.account->session()->passphraseLogin(number, en, passphrase), 10000));
        QVERIFY(*awaitTask(c.account->session()->passphraseLogin(number, en, passphrase), 10000));
        secrets << c.account->session()->tokens()->accessToken
                << c.account->session()->tokens()->refreshToken << psk(c);
        QVERIFY(awaitTask(c.account->session()->logout()));
    }
    // Put back before the log file is read, so no more messages are added to the list.
    qInstallMessageHandler(previous);
    clientLogFlush();
    messages.append(QString::fromUtf8(out.finish()));
    // The client log file, when it has a path and opens, is searched like the other outputs.
    if (const auto path = clientLogPath()) {
        QFile log(*path);
        if (log.open(QIODevice::ReadOnly))
            messages.append(QString::fromUtf8(log.readAll()));
    }
    // 10 = password and passphrase (2) + first pair and psk (3) + refreshed pair (2) + passphrase
    // pair and psk (3).
    QCOMPARE(secrets.size(), 10);
    // Each secret must be at least 8 characters. An empty or very short string would be found in
    // unrelated text.
    for (const QString &s : std::as_const(secrets))
        QVERIFY2(s.size() >= 8, "every secret looked for is a real one");
    QVERIFY(!messages.isEmpty());
    for (const QString &m : std::as_const(messages))
        for (const QString &s : std::as_const(secrets))
            QVERIFY2(!m.contains(s), qPrintable(QStringLiteral("secret in: ") + m.left(80)));
}

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestAccountProvider)
#include "tst_accountprovider.moc"
