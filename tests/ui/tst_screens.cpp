#include "app/startup.h"
#include "app/themeprovider.h"
#include "l10n/localization.h"
#include "platform/preferences.h"
#include "support/testenvironment.h"

#include <QDirIterator>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(KorvanPlugin)

// The screens and widgets as files and as live components.
class TestScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void noColourLiterals();
    void loginValidation_data();
    void loginValidation();

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<Preferences> m_prefs;
    std::unique_ptr<ThemeProvider> m_theme;
    std::unique_ptr<Localization> m_localization;
};

void TestScreens::initTestCase()
{
    m_env = std::make_unique<TestEnvironment>();
    m_prefs = std::make_unique<Preferences>(m_env->preferencesFile());
    m_theme = std::make_unique<ThemeProvider>(m_prefs.get(), ThemeProvider::BrightnessReader{},
                                              ThemeProvider::TitleBarSetter{},
                                              std::chrono::hours(1));
    ThemeProvider::setInstance(m_theme.get());
    m_localization = std::make_unique<Localization>(Localization::embeddedCatalogues());
    m_localization->useLanguage(QStringLiteral("en"));
}

// Colours come from the theme; a literal in a screen or widget escapes both palettes.
void TestScreens::noColourLiterals()
{
    const QRegularExpression literal(QStringLiteral("\"#[0-9A-Fa-f]{3,8}\""));
    int files = 0;
    for (const char *dir : {":/qt/qml/Korvan/screens", ":/qt/qml/Korvan/widgets"}) {
        QDirIterator it(QString::fromLatin1(dir), {QStringLiteral("*.qml")});
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            const auto match = literal.match(text);
            QVERIFY2(!match.hasMatch(),
                     qPrintable(file.fileName() + QStringLiteral(": ") + match.captured()));
            ++files;
        }
    }
    QVERIFY(files > 10);
}

void TestScreens::loginValidation_data()
{
    QTest::addColumn<bool>("signUp");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("submits");
    QTest::addColumn<QString>("emailError");
    QTest::addColumn<QString>("passwordError");
    const QString invalid = QStringLiteral("Enter a valid email address");
    const QString required = QStringLiteral("Required");
    const QString weak = QStringLiteral("Password must be at least 8 characters");
    QTest::newRow("sign-in ok") << false << " a@b " << "x" << true << "" << "";
    // Anything with "@" passes; the server decides the rest.
    QTest::newRow("bare at-sign") << false << "@" << "x" << true << "" << "";
    QTest::newRow("no at-sign") << false << "user.example" << "x" << false << invalid << "";
    QTest::newRow("blank email") << false << "   " << "secret" << false << invalid << "";
    QTest::newRow("empty password") << false << "a@b" << "" << false << "" << required;
    QTest::newRow("sign-in short password") << false << "a@b" << "1234567" << true << "" << "";
    QTest::newRow("sign-up 7 characters") << true << "a@b" << "1234567" << false << "" << weak;
    QTest::newRow("sign-up 8 characters") << true << "a@b" << "12345678" << true << "" << "";
    QTest::newRow("sign-up empty password") << true << "a@b" << "" << false << "" << required;
}

void TestScreens::loginValidation()
{
    QFETCH(bool, signUp);
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(bool, submits);
    QFETCH(QString, emailError);
    QFETCH(QString, passwordError);

    QQmlEngine engine;
    Startup::addModuleImportPath(engine);
    QQmlComponent component(&engine);
    component.setData("import Korvan\nLoginForm {}", QUrl());
    std::unique_ptr<QObject> form(component.createWithInitialProperties({{"signUp", signUp}}));
    QVERIFY2(form, qPrintable(component.errorString()));
    auto field = [&](const char *name) {
        return form->findChild<QObject *>(QString::fromLatin1(name));
    };
    QObject *emailField = field(signUp ? "signUpEmail" : "signInEmail");
    QObject *passwordField = field(signUp ? "signUpPassword" : "signInPassword");
    QObject *invite = field("inviteCode");
    QVERIFY(emailField && passwordField && invite);
    emailField->setProperty("text", email);
    passwordField->setProperty("text", password);
    invite->setProperty("text", QStringLiteral(" ab-12 "));

    QSignalSpy submitted(form.get(), SIGNAL(submit(QString, QString, QString)));
    QMetaObject::invokeMethod(form.get(), "trySubmit");
    QCOMPARE(submitted.count(), submits ? 1 : 0);
    QCOMPARE(form->property("emailError").toString(), emailError);
    QCOMPARE(form->property("passwordError").toString(), passwordError);
    if (submits) {
        QCOMPARE(submitted.first().at(0).toString(), email.trimmed());
        QCOMPARE(submitted.first().at(1).toString(), password);
        QCOMPARE(submitted.first().at(2).toString(), QStringLiteral("AB-12"));
    }

    // While a sign-in runs, neither the button nor the keyboard submits.
    form->setProperty("busy", true);
    submitted.clear();
    QMetaObject::invokeMethod(form.get(), "trySubmit");
    QCOMPARE(submitted.count(), 0);
}

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
