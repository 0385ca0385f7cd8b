// Signing in against the dev server: the account and its sealed cache, failure codes, secure
// storage that fails or hangs, and secrets kept out of the logs.
#include "accountfixture.h"

class TestSession : public AccountTest {
    Q_OBJECT
private Q_SLOTS:
    void signInLoadsAccountAndSealsTheCache();
    void signInFailureCodes_data();
    void signInFailureCodes();
    void failingSecureWritesKeepTheSessionInMemory();
    void hungKeyringNeverHoldsTheHolder();
    void secretsNeverReachTheLogs();
};

void TestSession::signInLoadsAccountAndSealsTheCache()
{
    QString email;
    {
        Client c(m_server->base());
        QVERIFY(signIn(c, &email));
        QVERIFY(c.account->session()->signedIn());
        QVERIFY(!c.account->session()->busy());
        QCOMPARE(c.account->profile()->me()->email, email);
        QVERIFY(c.account->config()->document().has_value());
        QVERIFY(c.account->config()->loaded());
        QVERIFY(c.account->config()->etag().has_value());
        QCOMPARE(c.overlays.size(), 1);
        QCOMPARE(c.account->session()->accessToken(), c.account->session()->tokens()->accessToken);
        QCOMPARE(c.secure.entries().value(QStringLiteral("korvan.account.access_token")),
                 c.account->session()->tokens()->accessToken);
        QVERIFY(c.sealer.hasKey());
        const QString cache =
            c.prefs.text(QStringLiteral("korvan.account.config_cache")).value_or(QString());
        QVERIFY2(DataSealer::isSealed(cache), qPrintable(cache.left(60)));
        // Sealed text is random: look for the clear key and the secret, not three letters.
        const QString psk = c.account->config()
                                ->document()
                                ->value(QStringLiteral("tunnel"))
                                .toObject()
                                .value(QStringLiteral("psk"))
                                .toString();
        QVERIFY(psk.size() >= 8);
        QVERIFY(!cache.contains(QStringLiteral("\"psk\"")));
        QVERIFY(!cache.contains(psk));

        // A second start reads everything back.
        const QString access = c.account->session()->tokens()->accessToken;
        const QJsonObject document = *c.account->config()->document();
        c.account = std::make_unique<Account>(QStringList(), &c.prefs, &c.secure, &c.ids, &c.sealer,
                                              &c.clock, [&] {
                                                  AccountSettings s;
                                                  s.defaultApiBaseUrl = m_server->base();
                                                  s.sessionFileDirectory = c.env.root();
                                                  return s;
                                              }());
        QVERIFY(awaitTask(c.account->load()));
        QVERIFY(c.account->session()->loaded());
        QCOMPARE(c.account->session()->tokens()->accessToken, access);
        QCOMPARE(*c.account->config()->document(), document);
        QCOMPARE(c.account->profile()->me()->email, email);

        // Logout wipes everything locally at once.
        QVERIFY(awaitTask(c.account->session()->logout()));
        QVERIFY(!c.account->session()->signedIn());
        QVERIFY(c.secure.entries().isEmpty() ||
                !c.secure.entries().contains(QStringLiteral("korvan.account.refresh_token")));
        QVERIFY(!c.prefs.contains(QStringLiteral("korvan.account.config_cache")));
        QVERIFY(c.account->session()->accessToken().isEmpty());
    }
}

void TestSession::signInFailureCodes_data()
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
    QTest::newRow("register 400 password")
        << "register" << reg << status << 400 << R"({"error":"PassWord too short"})"
        << "weak_password";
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
    QTest::newRow("unexpected status")
        << "login" << login << status << 500 << none << "server_error";
    QTest::newRow("not json") << "login" << login << "not_json" << 200 << none << "server_error";
    QTest::newRow("missing token")
        << "passSignup" << passSignup << status << 200 << R"({"access_token":"a"})"
        << "unexpected_error";
    QTest::newRow("unreachable") << "deadLogin" << QString() << QString() << 0 << none
                                 << "network_error";
    QTest::newRow("genuine wrong password")
        << "realLogin" << QString() << QString() << 0 << none << "invalid_credentials";
    QTest::newRow("no server url")
        << "noServer" << QString() << QString() << 0 << none << "server_url_missing";
}

void TestSession::signInFailureCodes()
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
    if (operation == QLatin1String("deadLogin")) {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        base = QStringLiteral("http://127.0.0.1:%1/api").arg(closed.serverPort());
    }
    Client c(base);
    QVERIFY(awaitTask(c.account->load()));
    if (!path.isEmpty()) {
        QJsonObject f{{QStringLiteral("kind"), kind}, {QStringLiteral("path"), path}};
        if (status)
            f.insert(QStringLiteral("status"), status);
        if (!body.isEmpty())
            f.insert(QStringLiteral("body"), body);
        m_server->fault(f);
    }
    const QString en = QStringLiteral("en");
    std::optional<bool> ok;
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
    QCOMPARE(c.account->session()->loginError(), code);
    QVERIFY(!c.account->session()->busy());
    QVERIFY(!c.account->session()->signedIn());

    QSignalSpy changed(c.account->session(), &AccountSession::loginErrorChanged);
    c.account->session()->clearLoginError();
    QVERIFY(c.account->session()->loginError().isEmpty());
    c.account->session()->clearLoginError();
    QCOMPARE(changed.size(), 1);
}

void TestSession::failingSecureWritesKeepTheSessionInMemory()
{
    Client c(m_server->base());
    c.secure.setFailWrites(true);
    QVERIFY(signIn(c));
    QVERIFY(c.account->session()->signedIn());
    QVERIFY(c.account->config()->document().has_value());
    QVERIFY(c.secure.entries().isEmpty());
    // Without a data key nothing of the document is written in the clear.
    QVERIFY(!c.prefs.contains(QStringLiteral("korvan.account.config_cache")));
    QCOMPARE(c.account->session()->accessToken(), c.account->session()->tokens()->accessToken);
}

// A keyring that never answers: the start ends at the limit and deletes nothing, but a read
// past the limit is not "no session": the holder waits for the keyring until the user goes
// on. A sign-in then lives in memory, and a sign-out still ends the session.
void TestSession::hungKeyringNeverHoldsTheHolder()
{
    Client c(m_server->base(), std::chrono::seconds(1), std::chrono::seconds(30),
             [](AccountSettings &s) { s.secureStorageLimit = std::chrono::milliseconds(100); });
    c.secure.setEntry(QString::fromLatin1(SessionStore::accessKey), QStringLiteral("a-kept"));
    c.secure.setEntry(QString::fromLatin1(SessionStore::refreshKey), QStringLiteral("r-kept"));
    c.secure.hold();

    QVERIFY2(awaitTask(c.account->load(), 3000), "the start waited for the keyring");
    QVERIFY(c.account->session()->keyringWaiting());
    QVERIFY(!c.account->session()->loaded());
    c.account->session()->continueWithoutStoredSession();
    QVERIFY(!c.account->session()->keyringWaiting());
    QVERIFY(c.account->session()->loaded());
    QVERIFY(!c.account->session()->signedIn());
    QVERIFY(c.secure.count("read") >= 1);
    QCOMPARE(c.secure.count("remove"), 0);
    QCOMPARE(c.secure.entries().value(QString::fromLatin1(SessionStore::refreshKey)),
             QStringLiteral("r-kept"));

    const auto ok = awaitTask(
        c.account->session()->registerAccount(newEmail(), QStringLiteral("en"), password, {}),
        10000);
    QVERIFY(ok && *ok);
    QVERIFY(c.account->session()->signedIn());
    QVERIFY(c.account->config()->document().has_value());
    QVERIFY2(awaitTask(c.account->session()->logout(), 3000),
             "the sign-out waited for the keyring");
    QVERIFY(!c.account->session()->signedIn());
    QVERIFY(c.account->session()->accessToken().isEmpty());
    // The keyring answers at last: the data key's late waiters finish before the sealer goes.
    c.secure.release();
    QVERIFY(QTest::qWaitFor([&] { return c.sealer.hasKey(); }, 5000));
    QCoreApplication::sendPostedEvents();
}

void TestSession::secretsNeverReachTheLogs()
{
    static QStringList messages;
    messages.clear();
    const auto previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &m) { messages.append(m); });
    const QString passphrase = QStringLiteral("blue-moon-fern-gate-lamp");
    QStringList secrets{password, passphrase};
    const auto psk = [](const Client &c) {
        return c.account->config()
            ->document()
            .value_or(QJsonObject())
            .value(QStringLiteral("tunnel"))
            .toObject()
            .value(QStringLiteral("psk"))
            .toString();
    };
    StdoutCapture out;
    {
        Client c(m_server->base());
        c.secure.setFailWrites(true); // the failure lines too
        QVERIFY(signIn(c));
        secrets << c.account->session()->tokens()->accessToken
                << c.account->session()->tokens()->refreshToken << psk(c);
        c.nearExpiry();
        QVERIFY(awaitTask(c.account->profile()->refresh()));
        secrets << c.account->session()->tokens()->accessToken
                << c.account->session()->tokens()->refreshToken;
        m_server->fault(statusFault(QStringLiteral("/api/v1/auth/login"), 500));
        QVERIFY(
            !*awaitTask(c.account->session()->login(newEmail(), QStringLiteral("en"), password)));
        QVERIFY(awaitTask(c.account->session()->logout()));

        // The passphrase account: a refused attempt, then a sign-in with its own document.
        const QString number = QStringLiteral("DEMO-KRVN");
        const QString en = QStringLiteral("en");
        m_server->fault(statusFault(QStringLiteral("/api/v1/auth/passphrase/login"), 500));
        QVERIFY(!*awaitTask(c.account->session()->passphraseLogin(number, en, passphrase), 10000));
        QVERIFY(*awaitTask(c.account->session()->passphraseLogin(number, en, passphrase), 10000));
        secrets << c.account->session()->tokens()->accessToken
                << c.account->session()->tokens()->refreshToken << psk(c);
        QVERIFY(awaitTask(c.account->session()->logout()));
    }
    qInstallMessageHandler(previous);
    clientLogFlush();
    messages.append(QString::fromUtf8(out.finish()));
    if (const auto path = clientLogPath()) {
        QFile log(*path);
        if (log.open(QIODevice::ReadOnly))
            messages.append(QString::fromUtf8(log.readAll()));
    }
    QCOMPARE(secrets.size(), 10);
    for (const QString &s : std::as_const(secrets))
        QVERIFY2(s.size() >= 8, "every secret looked for is a real one");
    QVERIFY(!messages.isEmpty());
    for (const QString &m : std::as_const(messages))
        for (const QString &s : std::as_const(secrets))
            QVERIFY2(!m.contains(s), qPrintable(QStringLiteral("secret in: ") + m.left(80)));
}

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
