#include "l10n/applocalizations.h"
#include "l10n/localization.h"
#include "support/testenvironment.h"

#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QtQml/qqml.h>
#include <QtQml/qqmlextensionplugin.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(KorvanPlugin)
void qml_register_types_Korvan();

// The catalogue mechanism on the test catalogues (the shipped English plus small Russian,
// Chinese, Farsi and Kazakh ones).
class TestLocalization : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The module's C++ types, without importing it (and loading all its QML) from a component.
    void initTestCase() { qml_register_types_Korvan(); }
    void resolvesLanguage_data();
    void resolvesLanguage();
    void pluralCategories_data();
    void pluralCategories();
    void parameters_data();
    void parameters();
    void countryNames_data();
    void countryNames();
    void shippedPluralForms_data();
    void shippedPluralForms();
    void rewardDaysInEnglish_data();
    void rewardDaysInEnglish();
    void shippedFarsiKeepsLatinDigits();
    void switchesAtRunTime();
    void missingCatalogueFallsBackToEnglish();

private:
    // The log lines of a language change go to a private folder.
    TestEnvironment m_environment;
};

static const QString kCatalogues = QStringLiteral(":/test-i18n");

void TestLocalization::resolvesLanguage_data()
{
    QTest::addColumn<QString>("requested");
    QTest::addColumn<QStringList>("preferred");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Taiwan") << QString() << QStringList{"zh_TW"} << "zh";
    QTest::newRow("Traditional, Hong Kong") << QString() << QStringList{"zh_Hant_HK"} << "zh";
    QTest::newRow("BCP 47 form") << QString() << QStringList{"zh-Hant-TW"} << "zh";
    QTest::newRow("British English") << QString() << QStringList{"en_GB"} << "en";
    QTest::newRow("unsupported") << QString() << QStringList{"de"} << "en";
    QTest::newRow("nothing preferred") << QString() << QStringList{} << "en";
    QTest::newRow("first supported in the user's order")
        << QString() << QStringList{"de-DE", "kk-KZ", "ru-RU", "en-US"} << "kk";
    QTest::newRow("Farsi of Iran") << QString() << QStringList{"fa-IR"} << "fa";
    QTest::newRow("upper case") << QString() << QStringList{"RU"} << "ru";
    QTest::newRow("C and deprecated codes skipped")
        << QString() << QStringList{"C", "iw", "ru"} << "ru";
    QTest::newRow("choice wins over the system") << "fa" << QStringList{"ru"} << "fa";
    QTest::newRow("choice with region") << "zh_TW" << QStringList{"ru"} << "zh";
    QTest::newRow("unsupported choice") << "de" << QStringList{"ru"} << "en";
}

void TestLocalization::resolvesLanguage()
{
    QFETCH(QString, requested);
    QFETCH(QStringList, preferred);
    QFETCH(QString, expected);
    QCOMPARE(Localization::resolveLanguage(requested, preferred), expected);
}

void TestLocalization::pluralCategories_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    QTest::newRow("en one") << "en" << 1 << "1 device";
    QTest::newRow("en zero") << "en" << 0 << "0 devices";
    QTest::newRow("en two") << "en" << 2 << "2 devices";
    QTest::newRow("ru one 1") << "ru" << 1 << "1 устройство";
    QTest::newRow("ru one 21") << "ru" << 21 << "21 устройство";
    QTest::newRow("ru few 3") << "ru" << 3 << "3 устройства";
    QTest::newRow("ru few 22") << "ru" << 22 << "22 устройства";
    QTest::newRow("ru many 5") << "ru" << 5 << "5 устройств";
    QTest::newRow("ru many 11") << "ru" << 11 << "11 устройств";
    QTest::newRow("ru many 12") << "ru" << 12 << "12 устройств";
    QTest::newRow("ru many 0") << "ru" << 0 << "0 устройств";
    QTest::newRow("zh single") << "zh" << 1 << "1 台设备";
    QTest::newRow("zh single 5") << "zh" << 5 << "5 台设备";
    QTest::newRow("fa one") << "fa" << 1 << "1 دستگاه";
    QTest::newRow("fa other") << "fa" << 1234 << "1234 دستگاه";
    QTest::newRow("kk one") << "kk" << 1 << "1 құрылғы";
    QTest::newRow("kk other") << "kk" << 7 << "7 құрылғы";
}

void TestLocalization::pluralCategories()
{
    QFETCH(QString, language);
    QFETCH(int, count);
    QFETCH(QString, expected);
    Localization localization(kCatalogues);
    localization.useLanguage(language);
    QCOMPARE(localization.language(), language);
    QCOMPARE(AppLocalizations::deviceCountLabel(count), expected);
}

void TestLocalization::parameters_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");
    QTest::newRow("en step") << "en"
                             << "wizardStep"
                             << "Step 2 of 5";
    QTest::newRow("ru step") << "ru"
                             << "wizardStep"
                             << "Шаг 2 из 5";
    QTest::newRow("zh step wrapped") << "zh"
                                     << "wizardStep"
                                     << "第 2 步，共 5 步";
    QTest::newRow("kk step, numbers first") << "kk"
                                            << "wizardStep"
                                            << "5 қадамның 2-қадамы";
    QTest::newRow("en ticket") << "en"
                               << "ticket"
                               << "Ticket #1234567 created. Replies arrive in your account email.";
    // Latin digits and no grouping under Farsi as well.
    QTest::newRow("fa ticket") << "fa"
                               << "ticket"
                               << "تیکت #1234567 ثبت شد.";
    QTest::newRow("text arguments unchanged")
        << "en"
        << "passphrase"
        << "Korvan — anonymous account\n\nAccount number: %2\nPassphrase: p%1ss\n\nKeep this file "
           "safe. There is no recovery if you lose either value. Sign in via 'Sign in by "
           "passphrase' on the login screen.";
    QTest::newRow("methods joined") << "en"
                                    << "methods"
                                    << "Linked: Email, Passphrase";
}

void TestLocalization::parameters()
{
    QFETCH(QString, language);
    QFETCH(QString, message);
    QFETCH(QString, expected);
    Localization localization(kCatalogues);
    localization.useLanguage(language);
    QString actual;
    if (message == QLatin1String("wizardStep"))
        actual = AppLocalizations::wizardStep(2, 5);
    else if (message == QLatin1String("ticket"))
        actual = AppLocalizations::supportSuccessBodyWithNumber(1234567);
    else if (message == QLatin1String("passphrase"))
        actual =
            AppLocalizations::passphraseFileBody(QStringLiteral("%2"), QStringLiteral("p%1ss"));
    else if (message == QLatin1String("methods"))
        actual = AppLocalizations::accLinkedMethods(
            {QStringLiteral("Email"), QStringLiteral("Passphrase")});
    QCOMPARE(actual, expected);
}

void TestLocalization::countryNames_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    QTest::newRow("upper") << "en"
                           << "DE"
                           << "Germany";
    QTest::newRow("lower") << "en"
                           << "gb"
                           << "United Kingdom";
    QTest::newRow("mixed") << "en"
                           << "aE"
                           << "UAE";
    QTest::newRow("translated") << "ru"
                                << "de"
                                << "Германия";
    QTest::newRow("unknown code") << "en"
                                  << "xk"
                                  << "XK";
    QTest::newRow("longer code") << "en"
                                 << "deu"
                                 << "DEU";
    QTest::newRow("one letter") << "en"
                                << "d"
                                << "D";
    QTest::newRow("empty") << "en"
                           << ""
                           << "";
}

void TestLocalization::countryNames()
{
    QFETCH(QString, language);
    QFETCH(QString, code);
    QFETCH(QString, expected);
    Localization localization(kCatalogues);
    localization.useLanguage(language);
    QCOMPARE(AppLocalizations::countryDisplayName(code), expected);
}

// The shipped catalogues, whatever their wording: two counts share a wording exactly when they
// fall in the same plural category of the language, for each of the plural messages.
void TestLocalization::shippedPluralForms_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("sameWording");
    struct Row {
        const char *language;
        int first, second;
        bool sameWording;
        const char *category;
    };
    const Row rows[] = {
        {"en", 1, 2, false, "1/2"},       {"en", 0, 2, true, "0/2"},
        {"ru", 1, 21, true, "1/21 one"},  {"ru", 1, 3, false, "1/3"},
        {"ru", 3, 22, true, "3/22 few"},  {"ru", 3, 5, false, "3/5"},
        {"ru", 5, 11, true, "5/11 many"}, {"ru", 1, 11, false, "1/11"},
        {"zh", 1, 5, true, "1/5"},        {"fa", 1, 5, true, "1/5"},
        {"kk", 1, 5, true, "1/5"},
    };
    for (const char *message : {"deviceCountLabel", "referralRewardDays"}) {
        for (const Row &row : rows) {
            QTest::addRow("%s %s %s", message, row.language, row.category)
                << QString::fromLatin1(message) << QString::fromLatin1(row.language) << row.first
                << row.second << row.sameWording;
        }
    }
}

static QString countText(const QString &message, int count)
{
    return message == QLatin1String("referralRewardDays")
               ? AppLocalizations::referralRewardDays(count)
               : AppLocalizations::deviceCountLabel(count);
}

void TestLocalization::shippedPluralForms()
{
    QFETCH(QString, message);
    QFETCH(QString, language);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(bool, sameWording);
    Localization localization(Localization::embeddedCatalogues());
    localization.useLanguage(language);
    QCOMPARE(localization.language(), language);
    const QString a = countText(message, first);
    const QString b = countText(message, second);
    QVERIFY2(a.contains(QString::number(first)), qPrintable(a));
    QVERIFY2(b.contains(QString::number(second)), qPrintable(b));
    const QString wordingA = QString(a).replace(QString::number(first), QStringLiteral("#"));
    const QString wordingB = QString(b).replace(QString::number(second), QStringLiteral("#"));
    QCOMPARE(wordingA == wordingB, sameWording);
}

// The reward chip of a single day reads in the singular.
void TestLocalization::rewardDaysInEnglish_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one") << 1 << "+1 day";
    QTest::newRow("several") << 30 << "+30 days";
    QTest::newRow("zero") << 0 << "+0 days";
}

void TestLocalization::rewardDaysInEnglish()
{
    QFETCH(int, days);
    QFETCH(QString, expected);
    Localization localization(Localization::embeddedCatalogues());
    localization.useLanguage(QStringLiteral("en"));
    QCOMPARE(AppLocalizations::referralRewardDays(days), expected);
}

void TestLocalization::shippedFarsiKeepsLatinDigits()
{
    Localization localization(Localization::embeddedCatalogues());
    localization.useLanguage(QStringLiteral("fa"));
    QCOMPARE(localization.language(), QStringLiteral("fa"));
    for (const QString &text : {AppLocalizations::supportSuccessBodyWithNumber(1234567),
                                AppLocalizations::deviceCountLabel(1234567),
                                AppLocalizations::referralRewardDays(1234567),
                                AppLocalizations::wizardStep(1234567, 5)}) {
        QVERIFY2(text.contains(QStringLiteral("1234567")), qPrintable(text));
        const bool localDigits = std::any_of(text.begin(), text.end(), [](QChar c) {
            return (c >= QChar(0x0660) && c <= QChar(0x0669)) ||
                   (c >= QChar(0x06F0) && c <= QChar(0x06F9));
        });
        QVERIFY2(!localDigits, qPrintable(text));
    }
}

// What a screen shows follows a change of language at once: plain texts, texts with parameters
// and the layout direction, in the same engine and the same objects.
void TestLocalization::switchesAtRunTime()
{
    // The toolkit's catalogues travel inside the binary.
    QVERIFY(QFile::exists(Localization::embeddedCatalogues() + QStringLiteral("/qt/qtbase_ru.qm")));
    // Started in Russian, as the application starts: language first, then its engine.
    Localization localization(kCatalogues);
    localization.useLanguage(QStringLiteral("ru"));
    QQmlApplicationEngine engine;
    localization.addEngine(&engine);
    // The instance QML gets for the Localization singleton, handed in so that the component does
    // not load the rest of the module.
    auto *singleton =
        engine.singletonInstance<Localization *>(qmlTypeId("Korvan", 1, 0, "Localization"));
    QCOMPARE(singleton, &localization);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        Item {
            required property QtObject l10n
            property string plain: qsTrId("tabServers")
            property string step: l10n.texts.wizardStep(2, 5)
            property string count: l10n.texts.deviceCountLabel(3)
            property bool mirrored: l10n.rightToLeft
        }
    )",
                      QUrl(QStringLiteral("qrc:/switching.qml")));
    std::unique_ptr<QObject> screen(component.createWithInitialProperties(
        {{QStringLiteral("l10n"), QVariant::fromValue<QObject *>(singleton)}}));
    QVERIFY2(screen, qPrintable(component.errorString()));

    struct Expected {
        const char *language, *plain, *step, *count, *toolkitCancel;
        bool mirrored;
    };
    // The toolkit's own texts change with the catalogue (Kazakh has none of them).
    const Expected rows[] = {
        {"ru", "Серверы", "Шаг 2 из 5", "3 устройства", "Отмена", false},
        {"en", "Servers", "Step 2 of 5", "3 devices", "Cancel", false},
        {"fa", "سرورها", "Step 2 of 5", "3 دستگاه", "انصراف", true},
        {"kk", "Серверлер", "5 қадамның 2-қадамы", "3 құрылғы", "Cancel", false},
        {"en", "Servers", "Step 2 of 5", "3 devices", "Cancel", false},
    };
    for (const Expected &row : rows) {
        localization.useLanguage(QString::fromLatin1(row.language));
        QCOMPARE(screen->property("plain").toString(), QString::fromUtf8(row.plain));
        QCOMPARE(screen->property("step").toString(), QString::fromUtf8(row.step));
        QCOMPARE(screen->property("count").toString(), QString::fromUtf8(row.count));
        QCOMPARE(screen->property("mirrored").toBool(), row.mirrored);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                 QString::fromUtf8(row.toolkitCancel));
        QCOMPARE(QGuiApplication::layoutDirection(),
                 row.mirrored ? Qt::RightToLeft : Qt::LeftToRight);
        QCOMPARE(engine.uiLanguage(), QString::fromLatin1(row.language));
    }
}

// A language whose catalogue is not in the build shows English, laid out left to right.
void TestLocalization::missingCatalogueFallsBackToEnglish()
{
    Localization localization(QStringLiteral(":/no-such-catalogues"));
    localization.useLanguage(QStringLiteral("fa"));
    QCOMPARE(localization.language(), QStringLiteral("en"));
    QVERIFY(!localization.rightToLeft());
}

QTEST_MAIN(TestLocalization)
#include "tst_localization.moc"
