#include "app/localeprovider.h"
#include "l10n/localization.h"
#include "platform/preferences.h"
#include "support/testenvironment.h"

#include <QSignalSpy>
#include <QTest>

// The stored language choice and the language names.
class TestLocaleProvider : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadsStoredChoice_data();
    void loadsStoredChoice();
    void choosingStoresAndSystemRemoves();
    void displayNames_data();
    void displayNames();
};

void TestLocaleProvider::loadsStoredChoice_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("locale");
    QTest::newRow("absent follows the system") << QString() << QString();
    QTest::newRow("farsi") << "fa"
                           << "fa";
    // Passed on as it is; the catalogue resolves it like a system language.
    QTest::newRow("outside the five") << "de"
                                      << "de";
}

void TestLocaleProvider::loadsStoredChoice()
{
    QFETCH(QString, stored);
    QFETCH(QString, locale);
    TestEnvironment env;
    {
        Preferences prefs(env.preferencesFile());
        if (!stored.isEmpty())
            prefs.setText(QStringLiteral("locale"), stored);
        prefs.sync();
    }
    Preferences prefs(env.preferencesFile());
    LocaleProvider provider(&prefs);
    QCOMPARE(provider.locale(), locale);
}

void TestLocaleProvider::choosingStoresAndSystemRemoves()
{
    TestEnvironment env;
    Preferences prefs(env.preferencesFile());
    LocaleProvider provider(&prefs);
    QSignalSpy changed(&provider, &LocaleProvider::changed);

    provider.setLocale(QStringLiteral("kk"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(prefs.text(QStringLiteral("locale")), std::optional<QString>(QStringLiteral("kk")));
    QCOMPARE(provider.currentDisplayName(), QStringLiteral("Қазақша"));

    provider.setLocale(QString());
    QCOMPARE(changed.count(), 2);
    QVERIFY(!prefs.text(QStringLiteral("locale")).has_value());
    QCOMPARE(provider.currentDisplayName(), qtTrId("languageSystem"));
}

void TestLocaleProvider::displayNames_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("language");
    // Following the system is said in the language in force; a language's own name never is.
    QTest::newRow("none") << QString() << "System"
                          << "en";
    QTest::newRow("none, in Russian") << QString() << "Системный"
                                      << "ru";
    QTest::newRow("none, in Kazakh") << QString() << "Жүйелік"
                                     << "kk";
    QTest::newRow("en in Russian") << "en"
                                   << "English"
                                   << "ru";
    QTest::newRow("en") << "en"
                        << "English"
                        << "en";
    QTest::newRow("ru") << "ru"
                        << "Русский"
                        << "en";
    QTest::newRow("zh") << "zh"
                        << "中文"
                        << "en";
    QTest::newRow("fa") << "fa"
                        << "فارسی"
                        << "en";
    QTest::newRow("kk") << "kk"
                        << "Қазақша"
                        << "en";
    QTest::newRow("other") << "de"
                           << "de"
                           << "en";
}

void TestLocaleProvider::displayNames()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, language);
    Localization localization(Localization::embeddedCatalogues());
    localization.useLanguage(language);
    QCOMPARE(LocaleProvider::displayName(code), name);
}

QTEST_GUILESS_MAIN(TestLocaleProvider)
#include "tst_localeprovider.moc"
