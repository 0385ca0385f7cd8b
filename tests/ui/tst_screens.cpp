#include "app/connectformat.h"
#include "app/startup.h"
#include "app/themeprovider.h"
#include "l10n/localization.h"
#include "platform/preferences.h"
#include "support/testenvironment.h"
#include "uidriver.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <cmath>

Q_IMPORT_QML_PLUGIN(KorvanPlugin)

// The screens and widgets as files and as live components.
class TestScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void loginValidation_data();
    void loginValidation();
    void powerButtonIsNamedByItsAction_data();
    void powerButtonIsNamedByItsAction();
    void loadingIndicatorIsNamedForWhatItShows();
    void chevronsPointAlongTheReadingDirection_data();
    void chevronsPointAlongTheReadingDirection();
    void killSwitchBannerFitsItsTexts_data();
    void killSwitchBannerFitsItsTexts();
    void keyboardFocusShowsTheRing_data();
    void keyboardFocusShowsTheRing();
    void busyButtonShowsItsSpinner_data();
    void busyButtonShowsItsSpinner();
    void focusDoesNotLookChosen_data();
    void focusDoesNotLookChosen();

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
    m_theme =
        std::make_unique<ThemeProvider>(m_prefs.get(), ThemeProvider::BrightnessReader{},
                                        ThemeProvider::TitleBarSetter{}, std::chrono::hours(1));
    ThemeProvider::setInstance(m_theme.get());
    m_localization = std::make_unique<Localization>(Localization::embeddedCatalogues());
    m_localization->useLanguage(QStringLiteral("en"));
}

void TestScreens::cleanup()
{
    m_localization->useLanguage(QStringLiteral("en"));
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
    QTest::newRow("sign-in ok") << false << " a@b "
                                << "x" << true << ""
                                << "";
    // Anything with "@" passes; the server decides the rest.
    QTest::newRow("bare at-sign") << false << "@"
                                  << "x" << true << ""
                                  << "";
    QTest::newRow("no at-sign") << false << "user.example"
                                << "x" << false << invalid << "";
    QTest::newRow("blank email") << false << "   "
                                 << "secret" << false << invalid << "";
    QTest::newRow("empty password") << false << "a@b"
                                    << "" << false << "" << required;
    QTest::newRow("sign-in short password") << false << "a@b"
                                            << "1234567" << true << ""
                                            << "";
    QTest::newRow("sign-up 7 characters") << true << "a@b"
                                          << "1234567" << false << "" << weak;
    QTest::newRow("sign-up 8 characters") << true << "a@b"
                                          << "12345678" << true << ""
                                          << "";
    QTest::newRow("sign-up empty password") << true << "a@b"
                                            << "" << false << "" << required;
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

namespace {

// The accessible name a screen reader hears for the item.
QString accessibleName(QQuickItem *item)
{
    QAccessible::setActive(true);
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(item);
    return node ? node->text(QAccessible::Name) : QString();
}

} // namespace

void TestScreens::powerButtonIsNamedByItsAction_data()
{
    QTest::addColumn<int>("tunnelState");
    QTest::addColumn<bool>("hasConfig");
    QTest::addColumn<QString>("action");
    QTest::newRow("disconnected") << 0 << true << "cnConnect";
    QTest::newRow("connecting") << 1 << true << "cancel";
    QTest::newRow("connected") << 2 << true << "disconnect";
    // A connect waits for the stop, then starts.
    QTest::newRow("disconnecting") << 3 << true << "cnConnect";
    QTest::newRow("error") << 4 << true << "cnConnect";
    QTest::newRow("no configuration") << 0 << false << "cnChooseLocation";
    QTest::newRow("no configuration, error") << 4 << false << "cnChooseLocation";
}

void TestScreens::powerButtonIsNamedByItsAction()
{
    QFETCH(int, tunnelState);
    QFETCH(bool, hasConfig);
    QFETCH(QString, action);
    QQmlEngine engine;
    Startup::addModuleImportPath(engine);
    QQmlComponent component(&engine);
    component.setData("import Korvan\nPowerButton {}", QUrl());
    std::unique_ptr<QObject> button(component.createWithInitialProperties(
        {{"tunnelState", tunnelState}, {"hasConfig", hasConfig}}));
    QVERIFY2(button, qPrintable(component.errorString()));
    QCOMPARE(accessibleName(qobject_cast<QQuickItem *>(button.get())),
             qtTrId(action.toLatin1().constData()));
}

void TestScreens::loadingIndicatorIsNamedForWhatItShows()
{
    QQmlEngine engine;
    Startup::addModuleImportPath(engine);
    QQmlComponent component(&engine);
    component.setData("import Korvan\nLoadingScreen {}", QUrl());
    std::unique_ptr<QObject> screen(component.create());
    QVERIFY2(screen, qPrintable(component.errorString()));
    QQuickItem *indicator = nullptr;
    // The screen's own, not a button's hidden one.
    for (QQuickItem *item : screen->findChildren<QQuickItem *>())
        if (item->inherits("QQuickBusyIndicator") && item->property("visible").toBool())
            indicator = item;
    QVERIFY(indicator);
    QCOMPARE(accessibleName(indicator), qtTrId("loading"));
}

void TestScreens::chevronsPointAlongTheReadingDirection_data()
{
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("left to right") << false;
    QTest::newRow("right to left") << true;
}

// A chevron inside a mirrored layout is drawn turned round, like the layout itself.
void TestScreens::chevronsPointAlongTheReadingDirection()
{
    QFETCH(bool, rightToLeft);
    QQmlEngine engine;
    Startup::addModuleImportPath(engine);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Korvan
        Item {
            property bool mirrored
            LayoutMirroring.enabled: mirrored
            LayoutMirroring.childrenInherit: true
            Tile { width: 300; title: "Tile"; chevron: true }
        })",
                      QUrl());
    std::unique_ptr<QObject> root(
        component.createWithInitialProperties({{"mirrored", rightToLeft}}));
    QVERIFY2(root, qPrintable(component.errorString()));
    QQuickItem *chevron = nullptr;
    for (QQuickItem *item : root->findChildren<QQuickItem *>())
        if (item->property("name").toString() == QStringLiteral("chevron_right"))
            chevron = item;
    QVERIFY(chevron);
    // The transform's effect on the glyph box: its left edge lands on the right when turned.
    const QPointF left = chevron->mapToItem(chevron->parentItem(), QPointF(0, 0));
    const QPointF right = chevron->mapToItem(chevron->parentItem(), QPointF(chevron->width(), 0));
    QCOMPARE(left.x() > right.x(), rightToLeft);
}

void TestScreens::keyboardFocusShowsTheRing_data()
{
    QTest::addColumn<QByteArray>("widget");
    QTest::newRow("filled button") << QByteArray("AppButton { text: \"Go\" }");
    QTest::newRow("outlined button")
        << QByteArray("AppButton { text: \"Go\"; kind: AppButton.Outlined }");
    QTest::newRow("text button") << QByteArray(
        "AppButton { text: \"Go\"; kind: AppButton.TextOnly }");
    QTest::newRow("chip") << QByteArray("Chip { label: \"Change\" }");
    QTest::newRow("icon button") << QByteArray("IconButton { iconName: \"close\" }");
    QTest::newRow("tile") << QByteArray("Tile { width: 300; title: \"Sign out\" }");
    QTest::newRow("power button") << QByteArray("PowerButton {}");
}

// Tab focus draws a ring of the theme's focus width that was not there before; the mouse's
// focus draws none.
void TestScreens::keyboardFocusShowsTheRing()
{
    QFETCH(QByteArray, widget);
    QQmlEngine engine;
    Startup::addModuleImportPath(engine);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Korvan\nWindow {\n width: 400; height: 300\n"
                      " visible: true\n property int ringWidth: Theme.focusRingWidth\n " +
                          widget + " }",
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QList<QQuickItem *> children = window->contentItem()->childItems();
    QVERIFY(!children.isEmpty());
    QQuickItem *control = children.first();
    const int ringWidth = root->property("ringWidth").toInt();
    QVERIFY(ringWidth > 0);
    auto ringShown = [&] {
        QList<QQuickItem *> items = control->findChildren<QQuickItem *>();
        items.append(control);
        for (QQuickItem *item : std::as_const(items)) {
            if (!item->isVisible() || !item->inherits("QQuickRectangle"))
                continue;
            const auto *border = item->property("border").value<QObject *>();
            if (border && border->property("width").toReal() == ringWidth)
                return true;
        }
        return false;
    };
    QVERIFY(!ringShown());
    control->forceActiveFocus(Qt::MouseFocusReason);
    QVERIFY(control->hasActiveFocus());
    QVERIFY(!ringShown());
    control->setFocus(false);
    control->forceActiveFocus(Qt::TabFocusReason);
    QTRY_VERIFY(ringShown());
}

void TestScreens::busyButtonShowsItsSpinner_data()
{
    QTest::addColumn<QByteArray>("widget");
    QTest::addColumn<int>("mode");
    for (const int mode : {int(ThemeProvider::Light), int(ThemeProvider::Dark)}) {
        const char *theme = mode == ThemeProvider::Light ? "light" : "dark";
        QTest::addRow("filled, %s", theme) << QByteArray("AppButton {") << mode;
        QTest::addRow("filled error, %s", theme)
            << QByteArray("AppButton { tone: Theme.error;") << mode;
        QTest::addRow("outlined, %s", theme)
            << QByteArray("AppButton { kind: AppButton.Outlined;") << mode;
    }
}

// A busy button's spinner stands out from what it is drawn on, as its label would.
void TestScreens::busyButtonShowsItsSpinner()
{
    QFETCH(QByteArray, widget);
    QFETCH(int, mode);
    m_theme->setMode(ThemeProvider::ThemeMode(mode));
    QQmlEngine engine;
    Startup::addModuleImportPath(engine);
    QQmlComponent component(&engine);
    // The accent as the main window sets it.
    component.setData("import QtQuick\nimport QtQuick.Controls.Material\nimport Korvan\n"
                      "Window {\n width: 300; height: 120; visible: true\n"
                      " color: Theme.windowBackground\n Material.accent: Theme.primary\n"
                      " property real darkness: Theme.darkness\n " +
                          widget + " x: 50; y: 36; width: 200; busy: true; text: \"Sign in\" } }",
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_COMPARE(root->property("darkness").toReal(), mode == ThemeProvider::Dark ? 1.0 : 0.0);
    QQuickItem *spinner = nullptr;
    for (QQuickItem *item : root->findChildren<QQuickItem *>())
        if (item->inherits("QQuickBusyIndicator") && item->isVisible())
            spinner = item;
    QVERIFY(spinner);
    const QRect box = spinner->mapRectToScene(spinner->boundingRect()).toAlignedRect();

    // The spinner's strongest pixel against the colour behind it (the button's middle, left of
    // the spinner) must differ as large text must, 3:1. The arc's core takes its full colour
    // wherever the animation is; a spinner in the fill's own colour has no such pixel.
    auto luminance = [](QColor c) {
        auto f = [](double x) {
            return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * f(c.redF()) + 0.7152 * f(c.greenF()) + 0.0722 * f(c.blueF());
    };
    auto strongest = [&] {
        const QImage image = window->grabWindow();
        const qreal dpr = image.devicePixelRatio();
        const QColor behind =
            image.pixelColor(QPoint(int((box.left() - 30) * dpr), int(box.center().y() * dpr)));
        const double lb = luminance(behind);
        double best = 1.0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                const double l = luminance(image.pixelColor(QPoint(int(x * dpr), int(y * dpr))));
                best = std::max(best, (std::max(l, lb) + 0.05) / (std::min(l, lb) + 0.05));
            }
        }
        return best;
    };
    QTRY_VERIFY2(strongest() >= 3.0,
                 qPrintable(QStringLiteral("the spinner reads %1:1").arg(strongest(), 0, 'f', 2)));
}

void TestScreens::focusDoesNotLookChosen_data()
{
    QTest::addColumn<QByteArray>("widget");
    QTest::addColumn<int>("mode");
    for (const int mode : {int(ThemeProvider::Light), int(ThemeProvider::Dark)}) {
        const char *theme = mode == ThemeProvider::Light ? "light" : "dark";
        QTest::addRow("sheet row, %s", theme)
            << QByteArray("RadioRow { width: 300; label: \"Light\"") << mode;
        QTest::addRow("wizard card, %s", theme)
            << QByteArray("ChoiceCard { width: 300; label: \"Always\"; hint: \"On every network\"")
            << mode;
    }
}

namespace {

// Every colour the item draws: fills, borders and texts, each with its alpha.
QList<QColor> drawnColours(QQuickItem *root)
{
    QList<QQuickItem *> items = root->findChildren<QQuickItem *>();
    items.append(root);
    QList<QColor> colours;
    for (QQuickItem *item : std::as_const(items)) {
        if (!item->isVisible() || item->opacity() == 0)
            continue;
        if (item->inherits("QQuickRectangle")) {
            const auto fill = item->property("color").value<QColor>();
            if (fill.alpha() > 0)
                colours << fill;
            const auto *border = item->property("border").value<QObject *>();
            if (border && border->property("width").toReal() > 0)
                colours << border->property("color").value<QColor>();
        } else if (item->inherits("QQuickText")) {
            colours << item->property("color").value<QColor>();
        }
    }
    return colours;
}

// The colours in `with` that `without` lacks.
QList<QColor> added(const QList<QColor> &with, const QList<QColor> &without)
{
    QList<QColor> extra;
    for (const QColor &c : with)
        if (!without.contains(c))
            extra << c;
    return extra;
}

double distance(const QColor &a, const QColor &b)
{
    return std::hypot(a.redF() - b.redF(), a.greenF() - b.greenF(), a.blueF() - b.blueF());
}

} // namespace

// What keyboard focus adds to an option shares no colour with what choosing it adds.
void TestScreens::focusDoesNotLookChosen()
{
    QFETCH(QByteArray, widget);
    QFETCH(int, mode);
    m_theme->setMode(ThemeProvider::ThemeMode(mode));
    QQmlEngine engine;
    Startup::addModuleImportPath(engine);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Korvan\nWindow {\n width: 400; height: 400\n"
                      " visible: true\n property real darkness: Theme.darkness\n Column {\n  " +
                          widget + "; objectName: \"chosen\"; selected: true }\n  " + widget +
                          "; objectName: \"focused\" }\n  " + widget +
                          "; objectName: \"plain\" }\n } }",
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_COMPARE(root->property("darkness").toReal(), mode == ThemeProvider::Dark ? 1.0 : 0.0);
    auto *chosen = root->findChild<QQuickItem *>(QStringLiteral("chosen"));
    auto *focused = root->findChild<QQuickItem *>(QStringLiteral("focused"));
    auto *plain = root->findChild<QQuickItem *>(QStringLiteral("plain"));
    QVERIFY(chosen && focused && plain);
    focused->forceActiveFocus(Qt::TabFocusReason);
    QTRY_VERIFY(focused->property("visualFocus").toBool());

    const QList<QColor> base = drawnColours(plain);
    const QList<QColor> choice = added(drawnColours(chosen), base);
    const QList<QColor> focus = added(drawnColours(focused), base);
    QVERIFY(!choice.isEmpty());
    QVERIFY(!focus.isEmpty());
    for (const QColor &f : focus) {
        for (const QColor &c : choice) {
            // Faint fills may share a hue; what marks focus must not be the choice's colour.
            if (f.alphaF() < 0.5 || c.alphaF() < 0.5)
                continue;
            QVERIFY2(distance(f, c) > 0.3,
                     qPrintable(QStringLiteral("focus draws %1, a choice %2")
                                    .arg(f.name(QColor::HexArgb), c.name(QColor::HexArgb))));
        }
    }
}

void TestScreens::killSwitchBannerFitsItsTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("width");
    for (const int kind : {ConnectFormat::UnarmedBanner, ConnectFormat::ActiveBanner}) {
        for (const char *language : {"en", "ru", "zh", "fa", "kk"}) {
            for (int width : {388, 828}) {
                QTest::addRow("%s-%s-%d",
                              kind == ConnectFormat::UnarmedBanner ? "unarmed" : "active", language,
                              width)
                    << kind << QString::fromLatin1(language) << width;
            }
        }
    }
}

// The unarmed banner: title, text and the core's error each on their own lines, in that order;
// the active one: its text above its buttons. All of it inside the banner, which pushes what
// follows down.
void TestScreens::killSwitchBannerFitsItsTexts()
{
    QFETCH(int, kind);
    QFETCH(QString, language);
    QFETCH(int, width);
    const QString error =
        QStringLiteral("firewall helper not installed: WFP engine refused the filter (0x80320009)");

    QQmlEngine engine;
    Startup::addModuleImportPath(engine);
    m_localization->addEngine(&engine);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import QtQuick.Layouts
        import Korvan
        Window {
            property alias error: banner.killSwitchError
            property alias kind: banner.kind
            visible: true
            color: Theme.windowBackground
            LayoutMirroring.enabled: Localization.rightToLeft
            LayoutMirroring.childrenInherit: true
            ColumnLayout {
                x: 16
                width: parent.width - 32
                spacing: 12
                BannerOverlay {
                    Layout.fillWidth: true
                    KillSwitchWarningBanner {
                        id: banner
                        objectName: "banner"
                        Layout.fillWidth: true
                    }
                }
                Rectangle { objectName: "below"; Layout.fillWidth: true; implicitHeight: 40 }
            }
        })",
                      QUrl());
    std::unique_ptr<QObject> root(
        component.createWithInitialProperties({{"width", width + 32}, {"height", 600}}));
    QVERIFY2(root, qPrintable(component.errorString()));
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // As on the connect screen: the language changes while the banner is hidden; the core's
    // error arrives with the statistics that make it appear, on a window already shown.
    m_localization->useLanguage(language == QStringLiteral("en") ? QStringLiteral("ru")
                                                                 : QStringLiteral("en"));
    QVERIFY(QQuickTest::qWaitForPolish(window));
    m_localization->useLanguage(language);
    QVERIFY(QQuickTest::qWaitForPolish(window));
    root->setProperty("error", error);
    root->setProperty("kind", kind);
    QVERIFY(QQuickTest::qWaitForPolish(window));

    auto *holder = root->findChild<QQuickItem *>(QStringLiteral("banner"));
    auto *below = root->findChild<QQuickItem *>(QStringLiteral("below"));
    QVERIFY(holder && below);
    // The visible banner inside the holder.
    QQuickItem *banner = nullptr;
    for (QQuickItem *child : holder->childItems())
        if (child->isVisible() && child->property("tone").isValid())
            banner = child;
    QVERIFY(banner);

    if (kind == ConnectFormat::UnarmedBanner) {
        const QString problem = UiDriver::layoutProblem(
            banner, {qtTrId("killSwitchUnarmedTitle"), qtTrId("killSwitchUnarmedBody"), error});
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    } else {
        // The buttons may share a line, so each is checked below the text on its own.
        for (const char *button : {"whatDoesItMean", "killSwitchTemporaryDisable"}) {
            const QString problem =
                UiDriver::layoutProblem(banner, {qtTrId("killSwitchActiveBanner"), qtTrId(button)});
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
    }
    // The holder is as tall as the banner, so the next item starts below it.
    const QRectF bannerBox = banner->mapRectToItem(below->parentItem(), banner->boundingRect());
    QVERIFY(bannerBox.bottom() <= below->y());
}

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
