#include "app/startup.h"
#include "app/themeprovider.h"
#include "platform/preferences.h"
#include "support/testenvironment.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(KorvanPlugin)

// The design tokens as QML sees them, in both themes.
class TestTheme : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tokensFollowTheMode();
};

void TestTheme::tokensFollowTheMode()
{
    TestEnvironment env;
    Preferences prefs(env.preferencesFile());
    ThemeProvider provider(&prefs, {}, {}, std::chrono::hours(1));
    ThemeProvider::setInstance(&provider);

    QQmlEngine engine;
    Startup::addModuleImportPath(engine);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Korvan
        QtObject {
            property color background: Theme.windowBackground
            property color onPrimary: Theme.primaryForeground
            property color container: Theme.primaryContainer
            property bool wide: Theme.isWideLayout(1024, 700)
            property bool narrow: Theme.isWideLayout(800, 500)
        })",
                      QUrl());
    std::unique_ptr<QObject> tokens(component.create());
    QVERIFY2(tokens, qPrintable(component.errorString()));

    // The palette animates to the new mode over 200 ms.
    provider.setMode(ThemeProvider::Light);
    QTRY_COMPARE(tokens->property("background").value<QColor>(), QColor(QStringLiteral("#F5F5F7")));
    QCOMPARE(tokens->property("onPrimary").value<QColor>(), QColor(Qt::white));
    // The accent at 10 % in light mode.
    const QColor container = tokens->property("container").value<QColor>();
    QCOMPARE(container.rgb(), QColor(QStringLiteral("#00E676")).rgb());
    QCOMPARE(qRound(container.alphaF() * 100), 10);

    provider.setMode(ThemeProvider::Dark);
    // Nothing jumps: before the event loop runs, the old colour still shows.
    QCOMPARE(tokens->property("background").value<QColor>(), QColor(QStringLiteral("#F5F5F7")));
    QTRY_COMPARE(tokens->property("background").value<QColor>(), QColor(QStringLiteral("#12121F")));
    QCOMPARE(tokens->property("onPrimary").value<QColor>(), QColor(QStringLiteral("#12121F")));
    QCOMPARE(tokens->property("container").value<QColor>(), QColor(QStringLiteral("#0D2818")));

    QCOMPARE(tokens->property("wide").toBool(), true);
    QCOMPARE(tokens->property("narrow").toBool(), false);
}

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
