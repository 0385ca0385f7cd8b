#include "app/startup.h"
#include "app/themeprovider.h"
#include "platform/preferences.h"
#include "support/testenvironment.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <QtQml/qqmlextensionplugin.h>
#include <cmath>

Q_IMPORT_QML_PLUGIN(KorvanPlugin)

// The design tokens as QML sees them, in both themes.
class TestTheme : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tokensFollowTheMode();
    void textMeetsContrast_data();
    void textMeetsContrast();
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
    // Dark ink on the bright accent: white on it would not read.
    QCOMPARE(tokens->property("onPrimary").value<QColor>(), QColor(QStringLiteral("#12121F")));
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

namespace {

// WCAG 2 relative luminance and contrast ratio.
double luminance(const QColor &c)
{
    auto channel = [](double x) {
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `top` with its alpha over an opaque `below`.
QColor over(const QColor &top, const QColor &below)
{
    const double a = top.alphaF();
    return QColor::fromRgbF(float(below.redF() + (top.redF() - below.redF()) * a),
                            float(below.greenF() + (top.greenF() - below.greenF()) * a),
                            float(below.blueF() + (top.blueF() - below.blueF()) * a));
}

} // namespace

void TestTheme::textMeetsContrast_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("light") << int(ThemeProvider::Light);
    QTest::newRow("dark") << int(ThemeProvider::Dark);
}

// Every text colour against every background it is drawn on, each background composited over
// what lies behind it: 4.5:1, or 3:1 for large text (the status line, 20 px bold).
void TestTheme::textMeetsContrast()
{
    QFETCH(int, mode);
    TestEnvironment env;
    Preferences prefs(env.preferencesFile());
    ThemeProvider provider(&prefs, {}, {}, std::chrono::hours(1));
    ThemeProvider::setInstance(&provider);
    provider.setMode(ThemeProvider::ThemeMode(mode));

    QQmlEngine engine;
    Startup::addModuleImportPath(engine);
    QQmlComponent component(&engine);
    // [name, text, background, behind the background, large]
    component.setData(R"(
        import QtQuick
        import Korvan
        QtObject {
            readonly property real darkness: Theme.darkness
            readonly property color win: Theme.windowBackground
            readonly property var pairs: {
                const t = Theme, w = t.windowBackground, c = t.card, s = t.surface
                const list = []
                const on = (name, fg, backgrounds, large) => {
                    for (const b of backgrounds)
                        list.push([name + " on " + b[0], fg, b[1], b[2], large === true])
                }
                const surfaces = [["window", w, w], ["card", c, c], ["surface", s, s],
                                  ["field", t.textFieldFill, t.textFieldFill]]
                const tint = (name, colour, a) => [[name + " tint", t.alpha(colour, a), w],
                                                  [name + " tint on card", t.alpha(colour, a), c]]
                on("text", t.surfaceForeground, surfaces)
                on("muted", t.surfaceVariantForeground, surfaces)
                on("muted", t.surfaceVariantForeground, [["selected", t.selectedFill, w]])
                on("accent", t.primaryText, surfaces.concat(tint("selected", t.primary, 0.12),
                                                             [["chosen", t.chosenFill, c]]))
                on("error", t.errorText, surfaces.concat([["error container", t.errorContainer, w]],
                                                         tint("banner", t.error, 0.16)))
                on("green", t.greenText, surfaces.concat(tint("chip", t.green, 0.16),
                                                         [["chosen", t.chosenFill, c]]))
                on("amber", t.amberText, surfaces.concat(tint("bar", t.amber, 0.16)))
                on("secondary", t.readable(t.secondary), tint("banner", t.secondary, 0.16))
                for (const level of [1, 2, 3])
                    on("ping " + level, t.levelTextColour(level),
                       tint("ping", t.levelColour(level), 0.10))
                for (const state of [TunnelState.Disconnected, TunnelState.Connecting,
                                     TunnelState.Connected, TunnelState.Disconnecting,
                                     TunnelState.Error]) {
                    on("status " + state, t.stateTextColour(state), [["window", w, w]], true)
                }
                // The status bar over the other tabs: its label and its Cancel or Retry.
                const bars = [["amber bar", t.alpha(t.amber, 0.12), w],
                              ["error bar", t.errorContainer, w]]
                on("status bar", t.surfaceForeground, bars)
                on("status bar cancel", t.readable(t.secondary), bars.slice(0, 1))
                on("status bar retry", t.errorText, bars.slice(1))
                on("on primary", t.primaryForeground, [["primary", t.primary, w]])
                on("on secondary", t.secondaryForeground, [["secondary", t.secondary, w]])
                on("on error", t.errorForeground, [["error", t.error, w]])
                on("on tertiary", t.tertiaryForeground, [["tertiary", t.tertiary, w]])
                on("on primary container", t.primaryContainerForeground,
                   [["primary container", t.primaryContainer, c]])
                on("on secondary container", t.secondaryContainerForeground,
                   [["secondary container", t.secondaryContainer, c]])
                on("on inverse", t.inverseSurfaceForeground, [["inverse", t.inverseSurface, w]])
                on("snack bar", t.snackBarText, [["snack bar", t.snackBarBackground, w]])
                return list
            }
        })",
                      QUrl());
    std::unique_ptr<QObject> tokens(component.create());
    QVERIFY2(tokens, qPrintable(component.errorString()));
    const double settled = mode == ThemeProvider::Dark ? 1 : 0;
    QTRY_COMPARE(tokens->property("darkness").toDouble(), settled);

    const QVariantList pairs = tokens->property("pairs").toList();
    QVERIFY(pairs.size() > 40);
    QStringList failures;
    for (const QVariant &entry : pairs) {
        const QVariantList pair = entry.toList();
        QCOMPARE(pair.size(), 5);
        const QColor background = over(pair[2].value<QColor>(), pair[3].value<QColor>());
        const QColor text = over(pair[1].value<QColor>(), background);
        const double needed = pair[4].toBool() ? 3.0 : 4.5;
        const double ratio = contrast(text, background);
        if (ratio < needed)
            failures << QStringLiteral("%1: %2 on %3 is %4:1")
                            .arg(pair[0].toString(), text.name(), background.name())
                            .arg(ratio, 0, 'f', 2);
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
