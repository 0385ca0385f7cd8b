#include "app/loginformat.h"
#include "l10n/localization.h"

#include <QTest>

// The login screen's rules: the failure table, the forms' checks and what they send.
class TestLoginFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void errorTable_data();
    void errorTable();
    void errorTextFollowsLanguage();
    void signInLanguage_data();
    void signInLanguage();
    void formChecks_data();
    void formChecks();
    void handoffToken_data();
    void handoffToken();
};

void TestLoginFormat::errorTable_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("english");
    QTest::newRow("no failure") << QString() << QString() << QString();
    QTest::newRow("invalid_credentials") << "invalid_credentials"
                                         << "errInvalidCredentials"
                                         << "Wrong email or password.";
    QTest::newRow("device_limit_reached")
        << "device_limit_reached"
        << "errDeviceLimit"
        << "This device already has an account. Sign in to it instead.";
    QTest::newRow("handoff_expired")
        << "handoff_expired"
        << "errHandoffExpired"
        << "This code has expired or was already used. Ask the bot for a new one.";
    QTest::newRow("email_taken") << "email_taken"
                                 << "emailAlreadyRegistered"
                                 << "This email is already registered";
    QTest::newRow("weak_password") << "weak_password"
                                   << "passwordTooWeak"
                                   << "Password must be at least 8 characters";
    QTest::newRow("server_url_missing") << "server_url_missing"
                                        << "errServerUnreachable"
                                        << "Server not reachable — check your connection.";
    QTest::newRow("network_error") << "network_error"
                                   << "errNetworkError"
                                   << "Can't reach the server. Check your connection.";
    QTest::newRow("server_error") << "server_error"
                                  << "errServerError"
                                  << "Server error. Please try again in a moment.";
    QTest::newRow("unexpected_error") << "unexpected_error"
                                      << "errUnexpectedError"
                                      << "Something went wrong. Please try again.";
    QTest::newRow("unknown code") << "account_frozen"
                                  << "errLoginFailedGeneric"
                                  << "Login failed: account_frozen";
    // Codes are matched exactly; a placeholder in a code is shown as typed.
    QTest::newRow("other case") << "Invalid_Credentials"
                                << "errLoginFailedGeneric"
                                << "Login failed: Invalid_Credentials";
    QTest::newRow("placeholder in the code") << "odd_%1"
                                             << "errLoginFailedGeneric"
                                             << "Login failed: odd_%1";
}

void TestLoginFormat::errorTable()
{
    QFETCH(QString, code);
    QTEST(LoginFormat::errorKey(code), "key");
    Localization localization(Localization::embeddedCatalogues());
    localization.useLanguage(QStringLiteral("en"));
    QTEST(LoginFormat::errorText(code), "english");
}

void TestLoginFormat::errorTextFollowsLanguage()
{
    Localization localization(Localization::embeddedCatalogues());
    localization.useLanguage(QStringLiteral("en"));
    const QString english = LoginFormat::errorText(QStringLiteral("network_error"));
    localization.useLanguage(QStringLiteral("ru"));
    const QString russian = LoginFormat::errorText(QStringLiteral("network_error"));
    QVERIFY(!russian.isEmpty());
    QVERIFY(russian != english);
    QVERIFY(LoginFormat::errorText(QStringLiteral("account_frozen"))
                .contains(QStringLiteral("account_frozen")));
}

void TestLoginFormat::signInLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("sent");
    QTest::newRow("en") << "en"
                        << "en";
    QTest::newRow("fa") << "fa"
                        << "fa";
    QTest::newRow("upper case") << "RU"
                                << "ru";
    // The service knows no Kazakh; it then picks its own default.
    QTest::newRow("kk") << "kk" << QString();
    QTest::newRow("region is not a language") << "zh_CN" << QString();
    QTest::newRow("none") << QString() << QString();
}

void TestLoginFormat::signInLanguage()
{
    QFETCH(QString, language);
    QTEST(LoginFormat::signInLanguage(language), "sent");
}

void TestLoginFormat::formChecks_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("signUp");
    QTest::addColumn<QString>("emailProblem");
    QTest::addColumn<QString>("passwordProblem");
    const QString none;
    QTest::newRow("sound sign-in") << "a@b"
                                   << "x" << false << none << none;
    QTest::newRow("empty fields") << QString() << QString() << false << "lgEmailInvalid"
                                  << "lgFieldRequired";
    QTest::newRow("blanks only") << "   "
                                 << "   " << false << "lgEmailInvalid" << none;
    QTest::newRow("no at-sign") << "user.example.com"
                                << "secret" << false << "lgEmailInvalid" << none;
    // The server decides the rest of an address.
    QTest::newRow("only an at-sign") << " @ "
                                     << "secret" << false << none << none;
    QTest::newRow("sign-up, 7 characters") << "a@b"
                                           << "1234567" << true << none << "passwordTooWeak";
    QTest::newRow("sign-up, 8 characters") << "a@b"
                                           << "12345678" << true << none << none;
    QTest::newRow("sign-in, short is fine") << "a@b"
                                            << "1" << false << none << none;
    QTest::newRow("sign-up, empty") << "a@b" << QString() << true << none << "lgFieldRequired";
}

void TestLoginFormat::formChecks()
{
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(bool, signUp);
    QTEST(LoginFormat::emailProblemKey(email), "emailProblem");
    QTEST(LoginFormat::passwordProblemKey(password, signUp), "passwordProblem");
    QCOMPARE(LoginFormat::inviteCode(QStringLiteral("  krvn-42ab ")), QStringLiteral("KRVN-42AB"));
}

void TestLoginFormat::handoffToken_data()
{
    QTest::addColumn<QString>("scanned");
    QTest::addColumn<QString>("token");
    QTest::newRow("link") << "korvan-handoff://h-123"
                          << "h-123";
    QTest::newRow("bare token") << " h-123\n"
                                << "h-123";
    QTest::newRow("blanks around the link") << "  korvan-handoff://h-123  "
                                            << "h-123";
    QTest::newRow("scheme and blanks only") << "korvan-handoff://   " << QString();
    // Only the first occurrence goes.
    QTest::newRow("scheme twice") << "korvan-handoff://korvan-handoff://x"
                                  << "korvan-handoff://x";
    QTest::newRow("nothing scanned") << QString() << QString();
}

void TestLoginFormat::handoffToken()
{
    QFETCH(QString, scanned);
    QTEST(LoginFormat::handoffToken(scanned), "token");
}

QTEST_MAIN(TestLoginFormat)
#include "tst_loginformat.moc"
